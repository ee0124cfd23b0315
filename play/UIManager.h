#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "progress/RideCounters.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PlayerController;
class SoundController;

// The gameplay HUD: it zeroes the ride's points, offers the controls panel on the very
// first ride, counts "3", "2", "1", "GO" down before showing the ride controls, owns the
// tips, the excitement and fear bars and pop-ups, the pause button and the driving
// buttons, and holds the panels the ride's end shows. The ride counters (ex, fr, isPause,
// isPlayerDieOnce) are the process-wide values it takes from RideCounters.
class UIManager : public engine::Component, public RideCounters {
public:
    engine::Ref<engine::GameObject> vehicleContrlsPanel;
    engine::Ref<engine::GameObject> Tip1;
    engine::Ref<engine::GameObject> Tip2;
    engine::Ref<engine::GameObject> Tip3;
    engine::Ref<engine::GameObject> Tip4;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> levelClearPanel;
    engine::Ref<PlayerController> playerController;
    engine::Ref<SoundController> soundController;
    engine::Ref<engine::GameObject> BtnsPanel;
    engine::Ref<engine::Text> StartTimer;
    engine::Ref<engine::Image> StatepanelExcited;
    engine::Ref<engine::Image> StatepanelFear;
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::GameObject> Scoree;
    engine::Ref<engine::GameObject> Scoree_negitive;
    engine::Ref<engine::GameObject> canvas;

    void Init();
    void VehicleControlsActiveStatus();
    engine::Routine GameStratingTimer();

    void ControlSelectionBtnClicked(const std::string& controlName);
    void ActiveControlsEnable(const std::string& controlName);
    void Tip_1();
    void Tip_2();
    void Tip_3() {}
    void Tip_4() {}
    void Controls(bool /*l*/, bool /*r*/, bool /*f*/, bool /*rv*/, bool /*h*/, bool /*s*/) {}
    void PointerForwardDown();
    void PointerForwardUp();
    void PointerReverseDown();
    void PointerReverseUp();
    void PointerRightDown();
    void PointerRightUp();
    void PointerLeftDown();
    void PointerLeftUp();
    void PointerHandbrakeDown();
    void PointerHandbrakeUp();
    void BtnPressed(const std::string& btnName);

    // The HUD of the loaded scenes, or null.
    static UIManager* Find();
    // A ride has ended in failure: the game-over panel shows, the controls go, and the
    // death-free star is lost for this run (the timer, crashes and hurdles all end so).
    void ShowGameOver();

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Delay(std::string actionName);
};
