#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UIManager;

// Escape (or a pad's B) as back or pause on the gameplay HUD: with the ride controls
// shown it presses the pause button; with the pause panel open it presses Resume; on
// another of the HUD's panels it presses that panel's "Close" or "Back" button when it
// has one, and otherwise does nothing. Each is a press as the player's finger makes it,
// so a button that cannot be pressed is not.
class BackOrPause : public engine::Component {
public:
    engine::Ref<UIManager> hud;

protected:
    void Update() override;

private:
    // The HUD's first open panel (the end panels, pause, the controls choice, the tips);
    // null when none is.
    engine::GameObject* OpenPanel() const;
    static engine::Button* BackButtonOf(engine::GameObject& panel, bool isPausePanel);
};
