#include "scenes/CartLooks.h"

#include <cstdint>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "menus/SkinChanger.h"

namespace {

constexpr glm::vec3 kBodySize{1.0f, 0.6f, 1.6f};

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr std::array<Rgb, kCoasterColourNames.size()> kColourPixels = {
    {{200, 30, 30}, {30, 70, 200}, {30, 160, 60}, {230, 200, 30}, {25, 25, 25}}};
constexpr std::array<Rgb, kCoasterSkinNames.size()> kSkinPixels = {{{140, 95, 50}, {190, 195, 205}, {240, 40, 220}}};

// A one-pixel picture: the bodies are painted in flat colours.
engine::TexturePtr Paint(std::string name, Rgb colour) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::move(name);
    const std::array<std::uint8_t, 4> pixel = {colour.r, colour.g, colour.b, 255};
    texture->SetPixels(1, 1, pixel);
    return texture;
}

engine::MaterialPtr Look(std::string name, engine::TexturePtr texture) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->setMainTexture(std::move(texture));
    return material;
}

// The stored choice under `key`, or 0 (with a log line) when it names none of `count`.
int StoredChoice(const char* key, std::size_t count) {
    const int chosen = engine::Prefs::GetInt(key);
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < count) return chosen;
    engine::Log::warning("The cart wears the first choice: " + std::string(key) + " holds " +
                         std::to_string(chosen) + ", which names none of the " + std::to_string(count));
    return 0;
}

void AddFace(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals, std::vector<std::uint32_t>& triangles,
             glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    // u × v points along the normal, so the corners below run clockwise seen from outside.
    const glm::vec3 half = kBodySize * 0.5f;
    const glm::vec3 centre = normal * half;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1)}) {
        vertices.push_back(centre + (u * corner.x + v * corner.y) * half);
        normals.push_back(normal);
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 3u, 1u}) triangles.push_back(first + i);
}

}  // namespace

engine::MaterialPtr CoasterBodyMaterial(int coaster) {
    const std::string name = kCoasterNames[static_cast<std::size_t>(coaster)];
    return Look(name + "Body", Paint(name + kCoasterColourNames[0], kColourPixels[0]));
}

std::vector<engine::MaterialPtr> CoasterColourMaterials() {
    std::vector<engine::MaterialPtr> colours;
    for (std::size_t i = 0; i < kCoasterColourNames.size(); ++i) {
        const std::string texture = std::string("Coaster") + kCoasterColourNames[i];
        colours.push_back(Look(kCoasterColourNames[i], Paint(texture, kColourPixels[i])));
    }
    return colours;
}

std::vector<engine::MaterialPtr> CoasterSkinMaterials() {
    std::vector<engine::MaterialPtr> skins;
    for (std::size_t i = 0; i < kCoasterSkinNames.size(); ++i) {
        const std::string name = std::string("Skin") + kCoasterSkinNames[i];
        skins.push_back(Look(name, Paint(name, kSkinPixels[i])));
    }
    return skins;
}

engine::MeshPtr CoasterBodyMesh() {
    std::vector<glm::vec3> vertices, normals;
    std::vector<std::uint32_t> triangles;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    AddFace(vertices, normals, triangles, x, y, z);
    AddFace(vertices, normals, triangles, -x, z, y);
    AddFace(vertices, normals, triangles, y, z, x);
    AddFace(vertices, normals, triangles, -y, x, z);
    AddFace(vertices, normals, triangles, z, x, y);
    AddFace(vertices, normals, triangles, -z, y, x);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "CoasterBody";
    mesh->SwapVertices(vertices);
    mesh->SwapNormals(normals);
    mesh->SwapTriangles(triangles);
    return mesh;
}

engine::MeshRenderer& DressCart(engine::GameObject& cart) {
    engine::GameObject& body = engine::GameObject::Create("vehicleBody", &cart.transform());
    body.AddComponent<engine::MeshFilter>().setSharedMesh(CoasterBodyMesh());
    engine::MeshRenderer& renderer = body.AddComponent<engine::MeshRenderer>();
    if (const engine::MaterialPtr skin = ChosenSkinLook(CoasterSkinMaterials())) {
        renderer.setSharedMaterial(skin);
        return renderer;
    }
    engine::MaterialPtr material = CoasterBodyMaterial(StoredChoice("SelectedVehicle", kCoasterNames.size()));
    const int colour = StoredChoice("SelectedVehicleColor", kCoasterColourNames.size());
    material->setMainTexture(CoasterColourMaterials()[static_cast<std::size_t>(colour)]->mainTexture());
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}
