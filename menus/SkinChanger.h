#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "menus/CoasterBody.h"

// Dresses the coaster body it sits on in the chosen skin when it starts; with no skin
// chosen the body keeps its designed look.
class SkinChanger : public engine::Component {
public:
    std::vector<CoasterMaterialPtr> mymaterial;  // the looks of skins 1 to 3

    void SetSelectedSkin();

protected:
    void Start() override { SetSelectedSkin(); }
};
