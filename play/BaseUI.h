#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class SoundController;
class UIManager;

// The panels that end or interrupt a ride (pause, game over, level complete) and their
// buttons: replay, home, next, resume and the controls panel. Shown, a panel freezes game
// time; the panels that differ replace the enable or start step.
class BaseUI : public engine::Component {
public:
    engine::Ref<SoundController> soundController;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::GameObject> loadingScreen;
    // Set on leaving an even level by Home or Next; the main menu offers the remove-ads
    // prompt on its next start and clears it.
    static inline bool show = false;

    void Replay();
    void Home();
    void Next();
    void Resume();
    void VehicleSettingsClicked();

protected:
    void OnEnable() override;
    void Start() override;

    // The plain event, then the level's own ("Home", then "Home_Level_03"), when the ads
    // manager exists.
    static void SendLevelEvents(std::string_view event);

private:
    void ButtonSoundAndLoopingMusic();
    void LeaveForMenu();
    engine::Routine LoadAfterTwoSeconds(bool reload);
};
