// Curve queries the cart runs every physics step (GetFraction, GetPointAt, and the two
// in turn), and the frame query and interval walk the mesh builder runs, on the kinds of
// piece a ride is made of.
#include <algorithm>
#include <array>
#include <cstddef>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Math.h"
#include "ride/TrackCurve.h"

namespace {

using Velocor::Track::CurveType;
using Velocor::Track::SimpleTransform;
using Velocor::Track::TrackCurve;

// A climbing right-hand turn that ends banked 30 degrees into the turn.
TrackCurve BankedTurn(CurveType type) {
    return TrackCurve(type, SimpleTransform({10, 2, 10}, engine::math::Euler({0, 90, 330})), TrackCurve::sqrt2,
                      TrackCurve::sqrt2);
}

// The first half of a loop: up through the vertical, ending upside down.
TrackCurve HalfLoop(CurveType type) {
    return TrackCurve(type, SimpleTransform({0, 12, 0}, engine::math::AngleAxis(180, engine::math::Vector3::right)),
                      TrackCurve::sqrt2, TrackCurve::sqrt2);
}

constexpr std::size_t kQueries = 64;

// Points a cart would ask about: along the piece, a little off the rails.
std::array<glm::vec3, kQueries> QueryPoints(const TrackCurve& curve) {
    std::array<glm::vec3, kQueries> points;
    for (std::size_t i = 0; i < kQueries; ++i) {
        const SimpleTransform pose = curve.GetPointAt(static_cast<float>(i) / (kQueries - 1));
        points[i] = pose.position + pose.up() * 0.4f + pose.right() * 0.1f;
    }
    return points;
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(engine::bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Times `query` on the curve at points near it, one after another.
template <class MakePiece, class Query>
void TimeQueriesNearTheCurve(benchmark::State& state, MakePiece makePiece, CurveType type, Query query) {
    const TrackCurve curve = makePiece(type);
    const std::array<glm::vec3, kQueries> points = QueryPoints(curve);
    std::size_t i = 0;
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        query(curve, points[i]);
        i = (i + 1) % kQueries;
    }
    ReportAllocations(state, before);
}

template <class MakePiece>
void BM_GetFraction(benchmark::State& state, MakePiece makePiece, CurveType type) {
    TimeQueriesNearTheCurve(state, makePiece, type, [](const TrackCurve& curve, const glm::vec3& point) {
        benchmark::DoNotOptimize(curve.GetFraction(point));
    });
}

// The cart's pair each physics step: the parameter nearest to where it is heading, then
// the pose there.
template <class MakePiece>
void BM_FractionThenPose(benchmark::State& state, MakePiece makePiece, CurveType type) {
    TimeQueriesNearTheCurve(state, makePiece, type, [](const TrackCurve& curve, const glm::vec3& point) {
        const float fraction = std::clamp(curve.GetFraction(point), 0.0f, 1.0f);
        benchmark::DoNotOptimize(curve.GetPointAt(fraction));
    });
}

// One pose query (GetPointAt, or GetFrameAt for the mesh builder) at parameters along the piece.
template <auto Query, class MakePiece>
void PoseQueries(benchmark::State& state, MakePiece makePiece, CurveType type) {
    const TrackCurve curve = makePiece(type);
    std::array<float, kQueries> fractions;
    for (std::size_t i = 0; i < kQueries; ++i) fractions[i] = static_cast<float>(i) / (kQueries - 1);
    std::size_t i = 0;
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize((curve.*Query)(fractions[i]));
        i = (i + 1) % kQueries;
    }
    ReportAllocations(state, before);
}

template <class MakePiece>
void BM_GetPointAt(benchmark::State& state, MakePiece makePiece, CurveType type) {
    PoseQueries<&TrackCurve::GetPointAt>(state, makePiece, type);
}

template <class MakePiece>
void BM_GetFrameAt(benchmark::State& state, MakePiece makePiece, CurveType type) {
    PoseQueries<&TrackCurve::GetFrameAt>(state, makePiece, type);
}

// Time per pose of a tie-spaced walk along the piece.
template <class MakePiece>
void BM_GetIntervals(benchmark::State& state, MakePiece makePiece, CurveType type) {
    const TrackCurve curve = makePiece(type);
    std::size_t poses = 0;
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        for (const SimpleTransform& pose : curve.GetIntervals(0.25f, 0.5f)) {
            benchmark::DoNotOptimize(pose);
            ++poses;
        }
    }
    state.counters["allocs_per_walk"] = benchmark::Counter(
        static_cast<double>(engine::bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["poses_per_walk"] = benchmark::Counter(static_cast<double>(poses), benchmark::Counter::kAvgIterations);
    state.counters["time_per_pose"] =
        benchmark::Counter(static_cast<double>(poses), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_GetFraction, banked_turn, BankedTurn, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_GetFraction, half_loop, HalfLoop, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_FractionThenPose, banked_turn_v2, BankedTurn, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_FractionThenPose, banked_turn_hermite, BankedTurn, CurveType::Hermite);
BENCHMARK_CAPTURE(BM_GetPointAt, banked_turn_v2, BankedTurn, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_GetPointAt, half_loop_v2, HalfLoop, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_GetPointAt, banked_turn_hermite, BankedTurn, CurveType::Hermite);
BENCHMARK_CAPTURE(BM_GetFrameAt, banked_turn_v2, BankedTurn, CurveType::HermiteV2);
BENCHMARK_CAPTURE(BM_GetFrameAt, banked_turn_hermite, BankedTurn, CurveType::Hermite);
BENCHMARK_CAPTURE(BM_GetIntervals, banked_turn, BankedTurn, CurveType::HermiteV2);

}  // namespace
