/*
 * Applies the skin whose number is stored under "Owned", provided its purchase mark is stored too.
 */
#include "menus/SkinChanger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"

void SkinChanger::SetSelectedSkin() {
    auto* body = GetComponent<CoasterBody>();
    if (!body) return;
    const int chosen = engine::Prefs::GetInt("Owned");
    for (int skin = 1; skin <= 3; ++skin) {
        const bool owned = engine::Prefs::GetString("rc_" + std::to_string(skin)) == "Purchased";
        // With 2 stored, only skin 2 can pass: it needs "rc_2" to be "Purchased" and wears
        // mymaterial[1]. An empty entry changes nothing.
        if (!owned || chosen != skin || static_cast<std::size_t>(skin) > mymaterial.size()) continue;
        if (const CoasterMaterialPtr& look = mymaterial[static_cast<std::size_t>(skin - 1)]) body->Wear(*look);
    }
}
