// Rebuilding a track piece's rail, cap and tie geometry: the default piece a level is
// laid out of, and the largest piece the generator builds (300 rail segments, 800 ties).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "ride/Track.h"
#include "ride/TrackMeshGenerator.h"

namespace {

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;
using Velocor::Track::TrackMeshGenerator;

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    void Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
    }
    std::uint32_t Next() const { return static_cast<std::uint32_t>(positions.size()); }

    engine::MeshPtr Build() const {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

constexpr int kRailSides = 8;

// Two octagonal rails a metre apart, one unit long, flat-shaded (8 quads each), with
// octagonal end faces as caps: 96 vertices.
engine::MeshPtr RailSection() {
    constexpr float radius = 0.06f;
    MeshData rail;
    for (float x : {-0.5f, 0.5f}) {
        std::array<glm::vec3, kRailSides> ring;
        for (int i = 0; i < kRailSides; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRailSides;
            ring[static_cast<std::size_t>(i)] = {x + radius * std::cos(angle), radius * std::sin(angle), 0.0f};
        }
        for (std::size_t i = 0; i < kRailSides; ++i) {
            const glm::vec3 a = ring[i], b = ring[(i + 1) % kRailSides];
            const glm::vec3 normal = glm::normalize(glm::vec3((a.x + b.x) * 0.5f - x, (a.y + b.y) * 0.5f, 0.0f));
            const std::uint32_t first = rail.Next();
            rail.Add(a + glm::vec3(0, 0, -0.5f), normal, {0, 0});
            rail.Add(b + glm::vec3(0, 0, -0.5f), normal, {1, 0});
            rail.Add(b + glm::vec3(0, 0, 0.5f), normal, {1, 1});
            rail.Add(a + glm::vec3(0, 0, 0.5f), normal, {0, 1});
            for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) rail.indices.push_back(first + k);
        }
        for (float z : {-0.5f, 0.5f}) {
            const std::uint32_t first = rail.Next();
            for (const glm::vec3& corner : ring) rail.Add(corner + glm::vec3(0, 0, z), {0, 0, z < 0 ? -1.0f : 1.0f}, {0, 0});
            for (std::uint32_t k = 1; k + 1 < kRailSides; ++k) {
                rail.indices.push_back(first);
                rail.indices.push_back(first + (z < 0 ? k + 1 : k));
                rail.indices.push_back(first + (z < 0 ? k : k + 1));
            }
        }
    }
    return rail.Build();
}

// A sleeper box under both rails: 6 faces, 24 vertices.
engine::MeshPtr TieBox() {
    constexpr float x = 0.65f, top = -0.06f, bottom = -0.14f, z = 0.1f;
    const std::array<std::array<glm::vec3, 4>, 6> faces{{
        {{{x, bottom, -z}, {x, top, -z}, {x, top, z}, {x, bottom, z}}},
        {{{-x, bottom, z}, {-x, top, z}, {-x, top, -z}, {-x, bottom, -z}}},
        {{{-x, top, -z}, {-x, top, z}, {x, top, z}, {x, top, -z}}},
        {{{-x, bottom, z}, {-x, bottom, -z}, {x, bottom, -z}, {x, bottom, z}}},
        {{{-x, bottom, -z}, {-x, top, -z}, {x, top, -z}, {x, bottom, -z}}},
        {{{x, bottom, z}, {x, top, z}, {-x, top, z}, {-x, bottom, z}}},
    }};
    MeshData tie;
    for (const auto& face : faces) {
        const glm::vec3 normal = glm::normalize(glm::cross(face[1] - face[0], face[2] - face[0]));
        const std::uint32_t first = tie.Next();
        for (const glm::vec3& corner : face) tie.Add(corner, normal, {0, 0});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) tie.indices.push_back(first + k);
    }
    return tie.Build();
}

// One engine with one piece; the piece's curve is built before timing starts.
struct PieceScene {
    PieceScene() {
        engine::Log::setEcho(false);
        piece.railMesh = RailSection();
        piece.tieMesh = TieBox();
    }

    engine::Engine engine;
    Track& piece = engine::GameObject::Create("piece").AddComponent<Track>();
};

// A climbing right-hand turn, banked into the turn, about 45 units long.
void MakeLargestPiece(Track& piece) {
    piece.SetTrackEnd(SimpleTransform({25, 4, 30}, engine::math::Euler({0, 90, 330})));
    piece.resolution = 100.0f;  // capped at 300 segments
    piece.tieInterval = 0.01f;  // capped at 800 ties
}

void ReportPerGeneration(benchmark::State& state, std::size_t allocationsBefore, int vertexCount) {
    state.counters["allocs_per_generation"] = benchmark::Counter(
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = static_cast<double>(vertexCount);
}

// A piece regenerated by the generator it keeps, into the mesh it keeps.
template <void (*Shape)(Track&)>
void BM_Regenerate(benchmark::State& state) {
    PieceScene scene;
    Shape(scene.piece);
    TrackMeshGenerator generator;
    engine::Mesh mesh;
    // The generator hands its lists to the mesh and gets the mesh's previous ones back:
    // after two generations both sets have their size.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        generator.SetMeshes(scene.piece.railMesh, scene.piece.tieMesh);
        generator.GenerateMesh(mesh, scene.piece);
    }

    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        generator.SetMeshes(scene.piece.railMesh, scene.piece.tieMesh);
        generator.GenerateMesh(mesh, scene.piece);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    ReportPerGeneration(state, before, mesh.vertexCount());
}

// A piece built by a new generator into a new mesh: the rail source is split and every
// output list allocated once per stage.
template <void (*Shape)(Track&)>
void BM_FirstGeneration(benchmark::State& state) {
    PieceScene scene;
    Shape(scene.piece);
    scene.piece.Curve();
    int vertexCount = 0;

    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        TrackMeshGenerator generator;
        engine::Mesh mesh;
        generator.SetMeshes(scene.piece.railMesh, scene.piece.tieMesh);
        generator.GenerateMesh(mesh, scene.piece);
        vertexCount = mesh.vertexCount();
    }
    ReportPerGeneration(state, before, vertexCount);
}

void DefaultPiece(Track&) {}

BENCHMARK(BM_Regenerate<DefaultPiece>)->Name("BM_Regenerate/default_piece");
BENCHMARK(BM_Regenerate<MakeLargestPiece>)->Name("BM_Regenerate/300_segments_800_ties");
BENCHMARK(BM_FirstGeneration<DefaultPiece>)->Name("BM_FirstGeneration/default_piece");
BENCHMARK(BM_FirstGeneration<MakeLargestPiece>)->Name("BM_FirstGeneration/300_segments_800_ties");

}  // namespace
