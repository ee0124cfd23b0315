// Seeded random rides: chains of 3 to 40 pieces of every kind (straights, turns, banks,
// hills, loops, and pieces no cart can ride honestly), with the slider and the brakes
// worked at random. Every step: no number turns into no number, the cart is near the
// piece it names (or has come off and is free), and on track the game accepts, an
// unpowered, unbraked cart never gains more than 1% of its energy.
//
// A handful of seeds run by default; VELOCOR_RANDOM_RIDES=<count> runs that many.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "ride/TrackCurve.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::math::Euler;
using engine::math::LookRotation;

constexpr int kDefaultRides = 24;
constexpr int kMaximumSteps = 1500;  // 30 s of riding
constexpr int kPhaseSteps = 50;      // the slider and brakes change once a second
// The tightest curve of track the game accepts; the Hermite quarter of a radius-8 loop
// bends to about 5.6 at its tightest.
constexpr float kAcceptedRadius = 5.0f;
constexpr float kTopSpeed = 40.0f;
constexpr float kHeightRange = 12.0f;  // hills keep the track this far up or down
// A cart all but at rest reads its energy no finer than the speed gravity gives in a step.
constexpr float kEnergyGrain = 0.5f * (9.81f * 0.02f) * (9.81f * 0.02f);

class Dice {
public:
    explicit Dice(std::uint32_t seed) : generator_(seed) {}
    float Between(float low, float high) {
        return low + (high - low) * static_cast<float>(generator_()) / 4294967296.0f;
    }
    int Below(int count) { return static_cast<int>(generator_() % static_cast<std::uint32_t>(count)); }
    bool Chance(float p) { return Between(0.0f, 1.0f) < p; }

private:
    std::mt19937 generator_;
};

// One piece to lay: its end relative to its start, and its object's scale.
struct PieceShape {
    SimpleTransform end;
    glm::vec3 scale{1.0f};
    bool acceptable = true;  // false: a piece the game refuses, whatever its curve
};

// The pieces of one kind, laid from the height `height` (which they change).
std::vector<PieceShape> RandomPieces(Dice& dice, float& height) {
    const int kind = dice.Below(20);
    if (kind <= 3) return {{SimpleTransform({0, 0, dice.Between(3, 30)}, {1, 0, 0, 0})}};
    if (kind <= 9) {  // a flat or banked turn
        const float radius = dice.Between(8, 30);
        const float angle = dice.Chance(0.5f) ? 45.0f : 90.0f;
        const float side = dice.Chance(0.5f) ? 1.0f : -1.0f;
        const float turn = glm::radians(angle);
        const float roll = dice.Chance(0.5f) ? dice.Between(-30, 30) : 0.0f;
        return {{SimpleTransform({side * radius * (1 - std::cos(turn)), 0, radius * std::sin(turn)},
                                 Euler({0, side * angle, roll}))}};
    }
    if (kind <= 13) {  // a hill up or down, levelling out again
        const float rise = dice.Between(2, 6) * (height + 6 > kHeightRange ? -1.0f : height - 6 < -kHeightRange ? 1.0f
                                                  : dice.Chance(0.5f)                                ? 1.0f
                                                                                                     : -1.0f);
        height += rise;
        return {{SimpleTransform({0, rise, dice.Between(15, 30)}, {1, 0, 0, 0})}};
    }
    if (kind <= 16) {  // a vertical loop of four quarters
        const float radius = dice.Between(8, 16);
        const PieceShape quarter{SimpleTransform({0, radius, radius}, LookRotation({0, 1, 0}, {0, 0, -1}))};
        return {quarter, quarter, quarter, quarter};
    }
    if (kind <= 18) {  // a turn scaled unevenly
        const glm::vec3 scale(dice.Between(0.5f, 2.5f), 1.0f, dice.Between(0.5f, 2.5f));
        return {{SimpleTransform({10, 0, 10}, Euler({0, 90, 0})), scale}};
    }
    switch (dice.Below(4)) {  // pieces no cart can ride honestly
        case 0: return {{SimpleTransform({0, 0, 0}, {1, 0, 0, 0}), glm::vec3(1.0f), false}};        // ends coinciding
        case 1: return {{SimpleTransform({0, 0, 0}, Euler({0, 90, 0})), glm::vec3(1.0f), false}};  // and end turned
        case 2:  // folding back on itself
            return {{SimpleTransform({0, 0, dice.Between(2, 10)}, Euler({0, 180, 0})), glm::vec3(1.0f), false}};
        default: return {{SimpleTransform({0.1f, 0, 0.1f}, Euler({0, 90, 0})), glm::vec3(1.0f), false}};  // radius 0.1
    }
}

// The tightest radius of curvature of the piece's curve in the world.
float TightestRadius(const Track& piece) {
    constexpr int kSamples = 200;
    constexpr float h = 1.0f / kSamples;
    const TrackCurve& curve = piece.Curve();
    float tightest = std::numeric_limits<float>::infinity();
    for (int i = 1; i < kSamples; ++i) {
        const float t = static_cast<float>(i) * h;
        const glm::vec3 before = curve.GetMoment(t - h).pos, here = curve.GetMoment(t).pos,
                        after = curve.GetMoment(t + h).pos;
        const glm::vec3 rate = (after - before) / (2 * h);
        const glm::vec3 bend = (after - 2.0f * here + before) / (h * h);
        const float speed = glm::length(rate);
        const float across = glm::length(glm::cross(rate, bend));
        if (speed < 1e-4f) return 0.0f;  // the curve stops: a cusp
        if (across > 0.0f) tightest = std::min(tightest, speed * speed * speed / across);
    }
    return tightest;
}

// The world polyline of a piece's curve, and the line a cart runs on past its open ends
// where the piece sends it on straight (an end stop holds it short of the end).
struct PieceLines {
    std::vector<glm::vec3> curve;
    std::vector<std::pair<glm::vec3, glm::vec3>> runOns;
};

class RandomRide : public CartRig, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {}

    void Lay(Dice& dice) {
        const int wanted = 3 + dice.Below(38);
        float height = 0.0f;
        SimpleTransform next;
        while (static_cast<int>(chain_.size()) < wanted) {
            for (const PieceShape& shape : RandomPieces(dice, height)) {
                Track& piece = AddPiece(next, shape.end, "piece " + std::to_string(chain_.size()));
                piece.transform().setLocalScale(shape.scale);
                if (!chain_.empty()) chain_.back()->SnapTogether(piece, false, true);
                next = piece.TrackAbsoluteEnd();
                chain_.push_back(&piece);
                accepted_ = accepted_ && shape.acceptable;
            }
        }
        const EndOfLineBehavior ends[] = {EndOfLineBehavior::FallOffTrack, EndOfLineBehavior::ContinueStraight,
                                          EndOfLineBehavior::EndStop};
        chain_.front()->outOfTrack = ends[dice.Below(3)];
        chain_.back()->outOfTrack = ends[dice.Below(3)];
        for (const Track* piece : chain_) {
            accepted_ = accepted_ && TightestRadius(*piece) >= kAcceptedRadius;
            // A piece whose end was repaired when its curve was built no longer meets the next.
            if (const Track* after = piece->NextTrack())
                accepted_ = accepted_ && Track::IsAligned(piece->TrackAbsoluteEnd(), after->TrackAbsoluteStart());
            lowest_ = std::min(lowest_, piece->transform().position().y);
            lines_.push_back(LinesOf(*piece));
        }
    }

    PieceLines LinesOf(const Track& piece) const {
        PieceLines lines;
        const SimpleTransform frame(piece.transform());
        for (int i = 0; i <= 200; ++i) lines.curve.push_back(frame * piece.Curve().GetMoment(i / 200.0f).pos);
        if (piece.outOfTrack == EndOfLineBehavior::ContinueStraight) {
            constexpr float kFar = 2000.0f;
            const SimpleTransform end = frame * piece.Curve().GetPointAt(1.0f);
            if (!piece.NextTrack()) lines.runOns.push_back({end.position, end.position + end.forward() * kFar});
            const SimpleTransform start = frame * piece.Curve().GetPointAt(0.0f);
            if (!piece.PrevTrack()) lines.runOns.push_back({start.position, start.position - start.forward() * kFar});
        }
        return lines;
    }

    // From the cart to the piece it names and that piece's neighbours.
    float DistanceFromItsPiece() const {
        const glm::vec3 at = cartObject().transform().position();
        float nearest = std::numeric_limits<float>::infinity();
        const Track* piece = cart().CurrentTrack();
        for (const Track* near : std::initializer_list<const Track*> {piece, piece->NextTrack(), piece->PrevTrack()}) {
            const auto found = std::find(chain_.begin(), chain_.end(), near);
            if (found == chain_.end()) continue;
            const PieceLines& lines = lines_[static_cast<std::size_t>(found - chain_.begin())];
            for (std::size_t i = 1; i < lines.curve.size(); ++i)
                nearest = std::min(nearest, TrackCurve::DistanceFromSegment(at, lines.curve[i - 1], lines.curve[i]));
            for (const auto& [from, to] : lines.runOns)
                nearest = std::min(nearest, TrackCurve::DistanceFromSegment(at, from, to));
        }
        return nearest;
    }

    // Per unit mass: the cart's body has mass 1 unless a phase says otherwise.
    float Energy() const {
        const float speed = glm::length(cartBody().velocity());
        return 0.5f * speed * speed + kGravity * cartObject().transform().position().y;
    }

    // The slider moved, the brakes held, or everything let go.
    void NewPhase(Dice& dice) {
        const int kind = dice.Below(10);
        coasting_ = kind < 4;
        const float target = dice.Between(0, kTopSpeed);
        const float force = dice.Between(20, 300);
        for (Track* piece : chain_) {
            if (coasting_) {
                piece->acceleration->maxForce = 0.0f;
                piece->brakes->maxForce = 0.0f;
            } else if (kind < 8) {
                *piece->acceleration = {target, force, ActDirection::Both};
                *piece->brakes = {target, force, ActDirection::Both};
            } else {
                piece->acceleration->maxForce = 0.0f;
                *piece->brakes = {0.0f, force, ActDirection::Both};
            }
        }
        coastStart_ = Energy();
    }

    std::vector<Track*> chain_;
    std::vector<PieceLines> lines_;
    bool accepted_ = true;
    float lowest_ = 0.0f;
    bool coasting_ = false;
    float coastStart_ = 0.0f;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_P(RandomRide, HoldsTogether) {
    Dice dice(GetParam());
    Lay(dice);
    std::ostringstream ride;
    ride << "seed " << GetParam() << ", " << chain_.size() << " pieces, " << (accepted_ ? "accepted" : "not accepted");
    SCOPED_TRACE(ride.str());
    const bool reversed = dice.Chance(0.25f);
    if (reversed)
        AddCart(*chain_.back(), 0.95f, true);
    else
        AddCart(*chain_.front(), 0.05f);
    cartBody().setVelocity(cartObject().transform().forward() * dice.Between(0, 25));

    float lowestSeen = lowest_;
    for (int i = 0; i < kMaximumSteps; ++i) {
        if (i % kPhaseSteps == 0) NewPhase(dice);
        Step();
        const glm::vec3 position = cartObject().transform().position();
        const glm::vec3 velocity = cartBody().velocity();
        ASSERT_TRUE(Finite(position) && Finite(velocity)) << "step " << i;
        if (!cart().CurrentTrack()) {
            ASSERT_FALSE(cart().guide) << "let go, but still guided at step " << i;
            break;
        }
        const float held = cart().clearingDistance + glm::length(velocity) * kStep + 0.05f;
        ASSERT_LE(DistanceFromItsPiece(), held) << "floating at step " << i;
        lowestSeen = std::min(lowestSeen, position.y);
        // An end stop is a limit the cart may be driven into a little; it pushes the cart
        // back out, which is the stop's work, not the track's.
        if (cart().endJoint) coastStart_ = std::max(coastStart_, Energy());
        if (accepted_ && coasting_ && glm::length(velocity) <= kTopSpeed) {
            const float above = coastStart_ - kGravity * lowestSeen;
            ASSERT_LE(Energy() - coastStart_, 0.01f * above + kEnergyGrain)
                << "energy gained at step " << i << " on " << cart().CurrentTrack()->gameObject().name() << " at speed "
                << glm::length(velocity) << ", height " << position.y << ", from " << coastStart_;
        }
    }
}

std::vector<std::uint32_t> Seeds() {
    int count = kDefaultRides;
    if (const char* wanted = std::getenv("VELOCOR_RANDOM_RIDES")) count = std::max(1, std::atoi(wanted));
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < count; ++i) seeds.push_back(static_cast<std::uint32_t>(i + 1));
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRide, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace Velocor::Track
