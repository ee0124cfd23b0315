// A frame of a level-sized scene drawn offscreen at 1280x720: three hundred lit meshes,
// one in ten translucent, a ground, the sky and a debug line. The meshes are spheres of
// 84, 160 or 336 triangles (25k, 48k or 100k in all) covering the same part of the
// picture, so the runs show what the triangles themselves cost. The time is wall-clock,
// waiting for the GL to finish, since a software rasteriser works on threads of its own.

#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"

namespace {

using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRows = 15;
constexpr int kColumns = 20;

// A sphere of rings × segments quads, its triangles wound clockwise seen from outside.
MeshPtr MakeSphere(float radius, int rings, int segments) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    for (int ring = 0; ring <= rings; ++ring) {
        const float theta = glm::pi<float>() * ring / rings;
        for (int segment = 0; segment <= segments; ++segment) {
            const float phi = glm::two_pi<float>() * segment / segments;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            positions.push_back(n * radius);
            normals.push_back(n);
            uv.push_back({static_cast<float>(segment) / segments, 1.0f - static_cast<float>(ring) / rings});
        }
    }
    const auto at = [segments](int ring, int segment) { return static_cast<std::uint32_t>(ring * (segments + 1) + segment); };
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment) {
            // Going round is rightwards and going down the rings downwards, seen from outside.
            const std::uint32_t topLeft = at(ring, segment), topRight = at(ring, segment + 1);
            const std::uint32_t bottomRight = at(ring + 1, segment + 1), bottomLeft = at(ring + 1, segment);
            triangles.insert(triangles.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Sphere";
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

MeshPtr MakeGround(float size) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Ground";
    const float h = size * 0.5f;
    const glm::vec3 positions[] = {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}};
    const glm::vec3 normals[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return mesh;
}

void AddRenderer(const char* name, const MeshPtr& mesh, const MaterialPtr& material, const glm::vec3& position) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().setPosition(position);
    object.AddComponent<engine::MeshFilter>().setSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().setSharedMaterial(material);
}

// Every mesh its own, as generated track pieces are; one material in ten translucent.
int BuildScene(int rings, int segments) {
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.transform().setPosition({0, 9, -14});
    eye.transform().setRotation(glm::angleAxis(glm::radians(28.0f), glm::vec3(1, 0, 0)));
    eye.AddComponent<engine::Camera>();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::normalize(glm::vec3(1, 1, 0))));
    sun.AddComponent<engine::Light>();
    engine::RenderSettings::setSkybox(engine::MakeDaySky());

    AddRenderer("Ground", MakeGround(200.0f), std::make_shared<Material>(Material::Shader::Lit), {0, -1, 0});
    int triangles = 2;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            auto material = std::make_shared<Material>(Material::Shader::Lit);
            material->setColor({0.3f + 0.03f * column, 0.4f + 0.04f * row, 0.6f, 0.5f});
            material->setTranslucent((row * kColumns + column) % 10 == 0);
            const MeshPtr sphere = MakeSphere(0.8f, rings, segments);
            triangles += static_cast<int>(sphere->triangles().size() / 3);
            AddRenderer("Sphere", sphere, material, {(column - kColumns / 2) * 2.0f, 0, row * 2.0f});
        }
    return triangles;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_RenderFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::RenderSettings::Reset();
    auto offscreen = engine::OffscreenRenderer::Create(kWidth, kHeight);
    if (!offscreen) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const int triangles = BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine.RunFrame(1.0f / 60);
    auto drawFrame = [&] {
        offscreen->renderer().debugLines().Add({-20, 0, 0}, {20, 0, 0}, {1, 1, 0});
        offscreen->Render();
        offscreen->Finish();
    };
    drawFrame();  // uploads every mesh and fills every list once
    drawFrame();

    const std::size_t before = engine::bench::AllocationCount();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) drawFrame();
    const auto allocations = static_cast<double>(engine::bench::AllocationCount() - before);
    const double cpuMilliseconds = (ProcessCpuSeconds() - cpuBefore) * 1000.0;
    state.counters["allocs_per_frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    // The rasteriser's threads count too: the work a machine with fewer cores must share out.
    state.counters["cpu_ms_all_threads"] = benchmark::Counter(cpuMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = triangles;
    state.counters["meshes"] = kRows * kColumns + 1;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"rings", "segments"})
    ->Args({6, 7})
    ->Args({8, 10})
    ->Args({12, 14})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
