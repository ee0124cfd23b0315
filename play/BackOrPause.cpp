/*
 * Turns the Escape key into a press on one HUD button. Update looks for an open panel first and
 * presses that panel's way back; only with no panel open does it look for the pause button.
 * Buttons are found by child name or by the operation they carry, and must be pressable to count.
 */
#include "play/BackOrPause.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "play/UIManager.h"

namespace {

constexpr std::string_view kPauseOperation = "UIManager.BtnPressed(PauseBtn)";

engine::Button* PressableChild(engine::GameObject& panel, std::string_view name) {
    engine::Transform* child = panel.transform().Find(name);
    if (!child) return nullptr;
    engine::Button* button = child->gameObject().GetComponent<engine::Button>();
    return button && button->IsPressable() ? button : nullptr;
}

}  // namespace

void BackOrPause::Update() {
    if (!hud || !engine::Input::GetKeyDown("Escape")) return;
    if (engine::GameObject* panel = OpenPanel()) {
        if (engine::Button* back = BackButtonOf(*panel, panel == hud->pausePanel.get())) back->Press();
        // An open panel uses up the key even when it has no button to press, so the ride is not
        // paused behind it.
        return;
    }
    if (engine::Button* pause = engine::Button::FindPressable(kPauseOperation)) pause->Press();
}

engine::GameObject* BackOrPause::OpenPanel() const {
    // The order decides when several are open: an end panel is picked before the pause panel.
    for (const engine::Ref<engine::GameObject>* panel :
         {&hud->levelClearPanel, &hud->gameOverPanel, &hud->pausePanel, &hud->vehicleContrlsPanel, &hud->Tip1,
          &hud->Tip2, &hud->Tip3, &hud->Tip4})
        if (*panel && (*panel)->activeInHierarchy()) return panel->get();
    return nullptr;
}

engine::Button* BackOrPause::BackButtonOf(engine::GameObject& panel, bool isPausePanel) {
    if (isPausePanel) return PressableChild(panel, "Resume");
    for (std::string_view name : {"Close", "Back"})
        if (engine::Button* button = PressableChild(panel, name)) return button;
    return nullptr;
}
