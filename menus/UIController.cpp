/*
 * Drives the main menu. Start fills in the cash and score labels, finds the level list and the
 * sound controller, and brings up the banner; after that the button handlers take over. They share
 * soundController, PopUpObj, which holds the one open pop-up, and _productID, which carries the
 * chosen offer from the video request to its reward. Ad steps go through AdsManagerPort::Instance
 * and are skipped while it is null.
 */
#include "menus/UIController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "menus/LevelSelection.h"
#include "menus/MenuSounds.h"
#include "progress/StoreAddresses.h"
#include "play/AdsManagerPort.h"
#include "play/BaseUI.h"
#include "play/SoundController.h"
#include "progress/Constants.h"

UIController* UIController::Find() { return engine::FindObjectOfType<UIController>(); }

// Callers must have checked soundController, which is used here without a test. Its audio source
// may still be missing, and then only the looping is skipped.
void UIController::StartMenuMusic() {
    soundController->MenuMusicPlay();
    if (engine::AudioSource* source = soundController->source()) source->setLoop(true);
}

// Start is what looks up soundController, so on the first enable it is still empty unless assigned
// beforehand, and Start begins the music itself. A later enable restarts it here.
void UIController::OnEnable() {
    if (soundController) StartMenuMusic();
}

void UIController::Start() {
    if (engine::Prefs::GetInt("unlock_all") == 1 && unlockAllBtn) unlockAllBtn->SetActive(false);
    engine::Prefs::SetInt("VideoPlayCounter", 0);
    UpdateTotalCashUI();
    levelSelection = engine::FindObjectOfType<LevelSelection>(true);
    soundController = SoundController::Find();
    TotalScoreUIUpdate();
    engine::Prefs::SetInt("isPlayerDieOnce", 0);
    if (soundController) StartMenuMusic();
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->SetEvent("MainMenu");
        ads->SetCanvas(canvas.get());
        ads->ShowBanner();
        // BaseUI::LeaveForMenu raises this static flag, which outlives the scene change. Clearing
        // it before the dialog is asked for keeps the dialog from coming back on the next visit to
        // the menu.
        if (BaseUI::show) {
            BaseUI::show = false;
            ads->ShowRemoveAdsPopUp();
        }
    }
    engine::Prefs::SetString("RemoveAds", "false");
}

// The moment of quitting, in the 64-bit binary date form: negative, as a local time is.
void UIController::OnApplicationQuit() {
    engine::Prefs::SetString("NowDate", std::to_string(engine::Clock::now().ToBinary()));
}

void UIController::PressedMissionMode(int val) {
    SelectedMissionMode = val;
    PlayTweenAnim(1);
    if (levelSelection) levelSelection->CheckToUpdateLevelsUnlock();
    ButtonSound(soundController);
    // The banner is hidden at once and again two seconds later, which also catches one that
    // appears in between.
    Invoke([this] { HideBanner(); }, 2.0f);
    HideBanner();
}

// Mode 1 plays the tweens with false and any other value with true; PressedMissionMode passes 1.
void UIController::PlayTweenAnim(int animMode) {
    for (const auto& tween : missionModeAnim)
        if (tween) tween->Play(animMode != 1);
}

void UIController::UpdateTotalCashUI() {
    if (totalCash) totalCash->setText(std::to_string(Constants::GetTotalCash()));
}

void UIController::TotalScoreUIUpdate() {
    if (totalScore) totalScore->setText(std::to_string(Constants::GetTotalScore()));
}

void UIController::HideBanner() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->HideBanner();
}

void UIController::ExitBtnClicked() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->SetEvent("ExitButton");
    ButtonSound(soundController);
}

void UIController::SettingBtnClicked() {
    ButtonSound(soundController);
    if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->SetEvent("Settings");
}

void UIController::DailyBonusBtnClicked() { ButtonSound(soundController); }

void UIController::MoreGameBtnClicked() {
    if (moreGames) moreGames->SetActive(true);
}

void UIController::MoreGamesYes() {
    engine::Application::OpenURL(StoreAddresses::kPublisherGames);
    MoreGamesNo();
}

void UIController::MoreGamesNo() {
    if (moreGames) moreGames->SetActive(false);
}

void UIController::FreeCashBtnClicked() {
    ButtonSound(soundController);
    // Nothing here clears PopUpObj: it reads as empty again once the pop-up has been destroyed,
    // and that lets the next one open. A pop-up that is only hidden still blocks both this button
    // and the store's.
    if (!PopUpObj) PopUpShow(freeCash);
}

void UIController::StoreBtnClicked() {
    ButtonSound(soundController);
    if (!PopUpObj) PopUpShow(storeUI);
}

// A scene without that pop-up leaves its template empty: nothing opens.
void UIController::PopUpShow(const engine::Prefab& popUpTemplate) {
    if (!popUpTemplate.build) return;
    PopUpObj = engine::Instantiate(popUpTemplate, &transform());
}

void UIController::RateUsBtn() {
    engine::Application::OpenURL(StoreAddresses::DetailsPageOf(engine::Application::identifier()));
}

void UIController::UnlockAll(const std::string& val) {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    _productID = val;
    // The menu may be gone (another scene loaded) before a later video pays out: the
    // reward is then not given.
    ads->ShowRewardedAd([menu = engine::Ref<UIController>(this)] {
        if (!menu) return false;
        menu->RewardGranted();
        return true;
    });
}

void UIController::RewardGranted() {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    if (_productID == "unlock_all") {
        // The saved flag keeps the button hidden on later visits, because Start checks it; the
        // line below hides it for this one.
        engine::Prefs::SetInt("unlock_all", 1);
        if (unlockAllBtn) unlockAllBtn->SetActive(false);
        ads->SetEvent("UnLock All Purchase Successful");
    }
    if (_productID == "remove_ads") {
        engine::Prefs::SetString("RemoveAds", "true");
        ads->SetEvent("Remove Ads Purchase Successful");
    }
}
