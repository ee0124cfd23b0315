#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// The look of the skin that is both owned ("rc_<n>" holds "Purchased") and chosen ("Owned"
// is n), out of the looks of skins 1 to 3; null when there is none.
engine::MaterialPtr ChosenSkinLook(const std::vector<engine::MaterialPtr>& looks);

// Dresses the coaster body it sits on (its mesh renderer) in the chosen skin when it
// starts; with no skin chosen the body keeps its designed look.
class SkinChanger : public engine::Component {
public:
    std::vector<engine::MaterialPtr> mymaterial;  // the looks of skins 1 to 3

    void SetSelectedSkin();

protected:
    void Start() override { SetSelectedSkin(); }
};
