/*
 * Makes the flat-coloured materials of the coaster bodies, colours and skins, and puts the
 * player's choice on the cart. Each material is built afresh round its own one-pixel texture, so
 * repainting one leaves the others alone. The pixel tables go by the same index as the name lists
 * in the header. WearChosenCoaster asks for a skin first and turns to the stored coaster and
 * colour only when there is none.
 */
#include "scenes/CartLooks.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "menus/SkinChanger.h"
#include "play/ProceduralMeshes.h"

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
// Entry i paints name i, so both lists must keep one order. The size comes from the names: a name
// added without a pixel here still compiles and is painted black.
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
    // With 5 names, 0 to 4 pass, while -1 and 5 are logged and become 0, so callers can index with
    // the answer unchecked.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < count) return chosen;
    engine::Log::Warning("The cart wears the first choice: " + std::string(key) + " holds " +
                         std::to_string(chosen) + ", which names none of the " + std::to_string(count));
    return 0;
}

}  // namespace

engine::MaterialPtr CoasterBodyMaterial(int coaster) {
    // The index is not checked here: callers must pass 0 to 4, as WearChosenCoaster does by way of
    // StoredChoice.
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

engine::MeshRenderer& WearChosenCoaster(engine::GameObject& cart) {
    engine::Transform* found = cart.transform().Find("Body");
    engine::GameObject& body = found ? found->gameObject() : engine::GameObject::Create("Body", &cart.transform());
    // Child, mesh and renderer are each added only when absent, so dressing the same cart again
    // changes just its material.
    if (!body.GetComponent<engine::MeshFilter>())
        body.AddComponent<engine::MeshFilter>().setSharedMesh(ProceduralMeshes::CoasterBody());
    auto* shown = body.GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer& renderer = shown ? *shown : body.AddComponent<engine::MeshRenderer>();
    // A skin wins outright: the stored coaster and colour are then not even read, so a bad number
    // in them logs nothing.
    if (const engine::MaterialPtr skin = ChosenSkinLook(CoasterSkinMaterials())) {
        renderer.setSharedMaterial(skin);
        return renderer;
    }
    engine::MaterialPtr material = CoasterBodyMaterial(StoredChoice("SelectedVehicle", kCoasterNames.size()));
    const int colour = StoredChoice("SelectedVehicleColor", kCoasterColourNames.size());
    // Only the texture is borrowed from the colour. Coaster 2 in colour 1 wears the material
    // "CometBody" with the texture "CoasterBlue".
    material->setMainTexture(CoasterColourMaterials()[static_cast<std::size_t>(colour)]->mainTexture());
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}
