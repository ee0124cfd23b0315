/*
 * Start prepares the ride and launches the countdown routine, which gives the player the buttons
 * and the music when it ends. From then on the driving buttons only write numbers into Prefs keys,
 * and other buttons go through a short delayed routine. The advertising port and the sound
 * controller are optional, and each use is skipped without them.
 */
#include "play/UIManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "play/AdsManagerPort.h"
#include "play/LevelEvent.h"
#include "play/PlayerController.h"
#include "play/SoundController.h"
#include "play/SwitchObject.h"
#include "progress/Constants.h"
#include "progress/SelectionValues.h"

using engine::Prefs;

namespace {

void ShowCount(const engine::Ref<engine::Text>& label, const char* text) {
    if (label) label->setText(text);
}

}  // namespace

UIManager* UIManager::Find() { return engine::FindObjectOfType<UIManager>(); }

void UIManager::OnEnable() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->SetEvent("GamePlayMission" + std::to_string(SelectionValues::SelectedMissionMode) + "Level" +
                      std::to_string(SelectionValues::SelectedLevel));
        ads->SetCanvas(canvas.get());
    }
    // The stored value 1 means muted. It silences the listener, so effects go quiet along with the
    // music.
    if (Prefs::GetInt("music") == 1) engine::AudioListener::setVolume(0.0f);
}

void UIManager::Start() {
    ex = 0;
    fr = 0;
    Init();
    playerController = engine::FindObjectOfType<PlayerController>();
    // Must come before VehicleControlsActiveStatus, whose countdown plays its ticks through this
    // controller.
    soundController = SoundController::Find();
    if (soundController) soundController->StopMusicCheck();
    VehicleControlsActiveStatus();
    // ShowGameOver stores 0 when a ride fails, and that 0 clears the flag here when the next ride
    // starts.
    if (Prefs::GetInt("isPlayerDieOnce") == 0) isPlayerDieOnce = false;
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->ShowBanner();
        ads->SetEvent("Start");
        ads->SetEvent(LevelEvent("Start_Level_0", "Start_Level_", SelectionValues::SelectedLevel));
    }
}

// The "Forward" key stands for all four: if it exists, none is written and the stored values stay.
void UIManager::Init() {
    if (Prefs::HasKey("Forward")) return;
    for (const char* key : {"Forward", "Reverse", "Steer", "Handbrake"}) Prefs::SetFloat(key, 0.0f);
}

// The key becomes 1 as soon as the panel is shown, so later calls skip the panel while it keeps
// that value. The countdown starts either way.
void UIManager::VehicleControlsActiveStatus() {
    if (Prefs::GetInt("VehicleControls") == 0) {
        SetActive(vehicleContrlsPanel, true);
        Prefs::SetInt("VehicleControls", 1);
    }
    StartRoutine(GameStratingTimer());
}

// The buttons stay hidden for 0.2 s plus four counts of 0.6 s, 2.6 s in all, and come back as the
// music starts.
engine::Routine UIManager::GameStratingTimer() {
    SetActive(BtnsPanel, false);
    co_await engine::WaitForSeconds(0.2f);
    for (const char* count : {"3", "2", "1"}) {
        if (soundController) soundController->TimeCounter();
        ShowCount(StartTimer, count);
        co_await engine::WaitForSeconds(0.6f);
    }
    if (soundController) soundController->FinalTimerCounter();
    ShowCount(StartTimer, "GO");
    co_await engine::WaitForSeconds(0.6f);
    if (soundController) soundController->IngameMusicPlay();
    ShowCount(StartTimer, "");
    SetActive(BtnsPanel, true);
    if (SelectionValues::SelectedLevel == 1) SetActive(Tip1, true);
}

// Without a player controller the click does nothing and the panel stays open.
void UIManager::ControlSelectionBtnClicked(const std::string& controlName) {
    if (!playerController) return;
    playerController->controlType = controlName;
    SetActive(vehicleContrlsPanel, false);
    ActiveControlsEnable(controlName);
    Constants::SetVehicleControl(controlName);
    VehicleControlsActiveStatus();
}

// The choice of control changes nothing in the ride: the speed slider drives the cart
// whatever is chosen.
void UIManager::ActiveControlsEnable(const std::string& /*controlName*/) {}

void UIManager::Tip_1() { SetActive(Tip1, false); }
void UIManager::Tip_2() { SetActive(Tip2, false); }

void UIManager::PointerForwardDown() { Prefs::SetFloat("Forward", 1.0f); }
void UIManager::PointerForwardUp() { Prefs::SetFloat("Forward", 0.0f); }
void UIManager::PointerReverseDown() { Prefs::SetFloat("Reverse", 1.0f); }
void UIManager::PointerReverseUp() { Prefs::SetFloat("Reverse", 0.0f); }
// Both steering directions share one key, 1 for right and -1 for left, so the latest press or
// release decides its value.
void UIManager::PointerRightDown() { Prefs::SetFloat("Steer", 1.0f); }
void UIManager::PointerRightUp() { Prefs::SetFloat("Steer", 0.0f); }
void UIManager::PointerLeftDown() { Prefs::SetFloat("Steer", -1.0f); }
void UIManager::PointerLeftUp() { Prefs::SetFloat("Steer", 0.0f); }

// Braking also drops the throttle. Releasing the brake doesn't restore it: "Forward" stays 0 until
// its button is pressed again.
void UIManager::PointerHandbrakeDown() {
    Prefs::SetFloat("Handbrake", 1.0f);
    Prefs::SetFloat("Forward", 0.0f);
}

void UIManager::PointerHandbrakeUp() { Prefs::SetFloat("Handbrake", 0.0f); }

void UIManager::BtnPressed(const std::string& btnName) { StartRoutine(Delay(btnName)); }

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine UIManager::Delay(std::string actionName) {
    if (soundController) soundController->ButtonSoundPlay();
    co_await engine::WaitForSeconds(0.2f);
    // Names other than "PauseBtn" get the click sound and nothing more.
    if (actionName != "PauseBtn") co_return;
    // While this is set, SpeedSliderKeys leaves the speed slider alone.
    isPause = true;
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->ShowInterstitial(false);
        ads->SetEvent("Pause");
        ads->SetEvent(LevelEvent("Pause_Level_0", "Pause_Level_", SelectionValues::SelectedLevel));
    }
    SetActive(pausePanel, true);
}

// The default of -1 tells a missing key from a stored 0, so a first failure is written too and
// later calls find 0 and skip the write.
void UIManager::ShowGameOver() {
    SetActive(gameOverPanel, true);
    SetActive(BtnsPanel, false);
    // The timer calls this every frame once it has run out: the store is written once.
    if (Prefs::GetInt("isPlayerDieOnce", -1) != 0) Prefs::SetInt("isPlayerDieOnce", 0);
    isPlayerDieOnce = true;
}
