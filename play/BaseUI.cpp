/*
 * Gives panels that stop the ride their common behaviour. Enabling one sets the time scale to 0,
 * and Replay, Home, Next and Resume each set it back to 1 and restore the global audio. The first
 * three change scene through a routine that shows the loading screen and waits, while Resume just
 * hides the panel.
 */
#include "play/BaseUI.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "play/AdsManagerPort.h"
#include "play/LevelEvent.h"
#include "play/SoundController.h"
#include "play/UIManager.h"
#include "progress/SelectionValues.h"

namespace {

void RestoreGlobalAudio() {
    engine::AudioListener::setVolume(1.0f);
    engine::AudioListener::setPause(false);
}

}  // namespace

void BaseUI::OnEnable() { engine::Time::setTimeScale(0.0f); }

void BaseUI::Start() { soundController = SoundController::Find(); }

void BaseUI::SendLevelEvents(std::string_view event) {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    const std::string plain(event);
    ads->SetEvent(plain);
    // The event goes out a second time with the level in it: for "Replay" the name is built from
    // "Replay_Level_0", "Replay_Level_" and the selected level.
    ads->SetEvent(LevelEvent(plain + "_Level_0", plain + "_Level_", SelectionValues::SelectedLevel));
}

void BaseUI::ButtonSoundAndLoopingMusic() {
    if (!soundController) return;
    soundController->ButtonSoundPlay();
    if (engine::AudioSource* source = soundController->source()) source->setLoop(enabled());
}

engine::Routine BaseUI::LoadAfterTwoSeconds(bool reload) {
    if (loadingScreen) loadingScreen->SetActive(true);
    // A realtime wait does not depend on the time scale, so the load still comes if the game is
    // stopped meanwhile.
    co_await engine::WaitForSecondsRealtime(2.0f);
    if (reload)
        engine::SceneManager::ReloadActiveScene();
    else
        engine::SceneManager::LoadScene("MainMenu");
}

void BaseUI::Replay() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->ShowInterstitial(false);
    ButtonSoundAndLoopingMusic();
    engine::Time::setTimeScale(1.0f);
    StartRoutine(LoadAfterTwoSeconds(true));
    RestoreGlobalAudio();
    SendLevelEvents("Replay");
}

void BaseUI::LeaveForMenu() {
    ButtonSoundAndLoopingMusic();
    // UIController::Start reads this flag and then offers to remove ads; levels 0, 2 and 4 raise
    // it, 1 and 3 do not.
    if (SelectionValues::SelectedLevel % 2 == 0) show = true;
    engine::Time::setTimeScale(1.0f);
    RestoreGlobalAudio();
    StartRoutine(LoadAfterTwoSeconds(false));
    if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->ShowInterstitial(false);
}

void BaseUI::Home() {
    LeaveForMenu();
    // A ride left while paused is reported as aborted.
    SendLevelEvents(UIManager::isPause ? "AbortGameplay" : "Home");
}

void BaseUI::Next() {
    LeaveForMenu();
    SendLevelEvents("Next");
}

void BaseUI::Resume() {
    UIManager::isPause = false;
    if (soundController) soundController->ButtonSoundPlay();
    RestoreGlobalAudio();
    engine::Time::setTimeScale(1.0f);
    gameObject().SetActive(false);
}

void BaseUI::VehicleSettingsClicked() {
    if (UIManager* hud = UIManager::Find())
        if (hud->vehicleContrlsPanel) hud->vehicleContrlsPanel->SetActive(true);
}
