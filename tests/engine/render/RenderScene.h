#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Picture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

// Small scenes for the renderer's tests: meshes wound the engine's way (corners
// clockwise as seen from the front), objects that show them, and colour comparisons.
namespace rendertest {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;

// Appends a square of the given size whose front faces along `normal`, centred at
// normal × offset.
inline void AddSquare(Mesh& mesh, const glm::vec3& normal, float offset, float size) {
    engine::MeshList<glm::vec3> vertices = mesh.vertices(), normals = mesh.normals();
    engine::MeshList<glm::vec2> uv = mesh.uv();
    engine::MeshList<std::uint32_t> triangles = mesh.triangles();
    // Seen from the front the viewer looks along -normal; right = up × forward in the
    // engine's left-handed space.
    const glm::vec3 forward = -normal;
    const glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::cross(up, forward);
    const glm::vec3 centre = normal * offset;
    const float h = size * 0.5f;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Top left, top right, bottom right, bottom left.
    for (const auto& [x, y] : {std::pair{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
        vertices.push_back(centre + right * (x * h) + up * (y * h));
        normals.push_back(normal);
        uv.push_back({(x + 1) * 0.5f, (y + 1) * 0.5f});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUVs(uv);
    mesh.SetTriangles(triangles);
}

inline MeshPtr MakeCube(float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    for (const glm::vec3& n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                               glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        AddSquare(*mesh, n, size * 0.5f, size);
    return mesh;
}

// A square facing the default camera (its front looks along -Z).
inline MeshPtr MakeQuad(float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    AddSquare(*mesh, {0, 0, -1}, 0.0f, size);
    return mesh;
}

inline MaterialPtr MakeMaterial(const Color& color, Material::Shader shader = Material::Shader::Unlit,
                                bool translucent = false) {
    auto material = std::make_shared<Material>(shader);
    material->setColor(color);
    material->setTranslucent(translucent);
    return material;
}

inline engine::MeshRenderer& MakeObject(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material,
                                        const glm::vec3& position) {
    GameObject& object = GameObject::Create(name);
    object.transform().setPosition(position);
    object.AddComponent<engine::MeshFilter>().setSharedMesh(mesh);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(material);
    return renderer;
}

// A camera at the origin looking along +Z with a flat background.
inline engine::Camera& MakeCamera(const Color& background = {0.1f, 0.2f, 0.3f}) {
    GameObject& object = GameObject::Create("Main Camera");
    object.setTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.setBackgroundColor(background);
    return camera;
}

inline engine::Light& MakeLight(const glm::quat& rotation, float intensity, const Color& color = Color::White()) {
    GameObject& object = GameObject::Create("Sun");
    object.transform().setRotation(rotation);
    auto& light = object.AddComponent<engine::Light>();
    light.setIntensity(intensity);
    light.setColor(color);
    return light;
}

// Within one step of 8-bit quantisation, and a little for the rasteriser's rounding.
constexpr float kColorTolerance = 1.5f / 255.0f;

inline ::testing::AssertionResult NearColor(const Color& actual, const Color& expected,
                                            float tolerance = kColorTolerance) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

// Straight alpha blending of `over` onto an opaque `under`.
inline Color Blend(const Color& over, const Color& under) {
    const float a = over.a;
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a)};
}

}  // namespace rendertest
