#pragma once

#include <array>
#include <vector>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

// The coasters the vehicle panel sells, the colours their bodies are painted in and the
// skins of the skin store, as the menu shows them and the ride's cart wears them.
inline constexpr std::array<const char*, 5> kCoasterNames = {"Classic", "Thunder", "Comet", "Viper", "Titan"};
inline constexpr std::array<const char*, 5> kCoasterColourNames = {"Red", "Blue", "Green", "Yellow", "Black"};
inline constexpr std::array<const char*, 3> kCoasterSkinNames = {"Wooden", "Chrome", "Neon"};

// Coaster `coaster`'s own body ("<name>Body", in its first colour, texture "<name>Red"); a
// new material each time, since a colour bought later repaints it.
engine::MaterialPtr CoasterBodyMaterial(int coaster);
// The colours ("Red" with main texture "CoasterRed", ...) and the skins ("SkinWooden", ...).
std::vector<engine::MaterialPtr> CoasterColourMaterials();
std::vector<engine::MaterialPtr> CoasterSkinMaterials();

// Paints the cart's coaster body, its child "Body" (made when it has none), as chosen in the
// menu: the coaster "SelectedVehicle" in its colour "SelectedVehicleColor", or the skin owned
// and chosen in the store. A stored number that names no coaster or colour is refused with
// a log line and the first one is worn. Answers the body's renderer.
engine::MeshRenderer& WearChosenCoaster(engine::GameObject& cart);
