#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TransformTweens.h"

// The store pop-up's frame: it slides in when created. Its back button closes it for good
// in the main menu (so the menu can open a new one) and only hides it anywhere else.
class Store : public engine::Component {
public:
    engine::Ref<engine::TweenPosition> tweenPos;

    void BackBtnClicked();
    void Back_BtnClicked();

protected:
    void Start() override;
};
