#include "menus/SkinChanger.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"

engine::MaterialPtr ChosenSkinLook(const std::vector<engine::MaterialPtr>& looks) {
    const int chosen = engine::Prefs::GetInt("Owned");
    if (chosen < 1 || static_cast<std::size_t>(chosen) > looks.size()) return nullptr;
    if (engine::Prefs::GetString("rc_" + std::to_string(chosen)) != "Purchased") return nullptr;
    return looks[static_cast<std::size_t>(chosen - 1)];
}

void SkinChanger::SetSelectedSkin() {
    auto* body = GetComponent<engine::MeshRenderer>();
    if (!body) return;
    // The body gets its own copy: a colour painted on it later must not repaint the skin on
    // every other coaster.
    if (const engine::MaterialPtr look = ChosenSkinLook(mymaterial))
        body->setSharedMaterial(std::make_shared<engine::Material>(*look));
}
