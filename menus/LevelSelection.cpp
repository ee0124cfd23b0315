/*
 * Draws the level buttons from the stored progress and passes the tapped level on through
 * UIController::SelectedLevel. A refresh first resets every button and star and then builds up the
 * unlocked ones, so nothing from an earlier state lingers. Choosing a level reveals the objectives
 * and the play button; going back hides both, the objectives after a short delay run as a routine.
 */
#include "menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/ListAccess.h"
#include "menus/MenuSounds.h"
#include "menus/UIController.h"
#include "play/AdsManagerPort.h"
#include "play/SoundController.h"

void LevelSelection::OnEnable() { UnlockAll(); }

void LevelSelection::Start() {
    SetShown(CoasterPanel, false);
    Initialize();
    CheckToUpdateLevelsUnlock();
    uiController = UIController::Find();
    soundController = SoundController::Find();
}

void LevelSelection::ShowLevelFace(int index, int face, bool unlocked) {
    engine::GameObject* level = EntryAt(levelList, index);
    if (!level) return;
    if (auto* button = level->GetComponent<engine::Button>()) button->setInteractable(unlocked);
    auto* image = level->GetComponent<engine::Image>();
    // The button's state is already set by now, so a missing picture or image leaves the old face
    // but still locks or unlocks the level.
    if (!image || face < 0 || face >= static_cast<int>(LevelImgList.size())) return;
    image->setSprite(LevelImgList[static_cast<std::size_t>(face)]);
    if (unlocked) image->SetNativeSize();
}

void LevelSelection::CheckToUpdateLevelsUnlock() {
    Initialize();
    for (int i = 0; i < kLevelCount; ++i) ShowLevelFace(i, kLockedFace, false);
    // Clamping keeps a stored count outside 0 to 10 from running past the ten levels.
    const int unlocked = std::clamp(GetTotalUnlockLevels(), 0, kLevelCount);
    DisableAllStars();
    LocalCounter = 0;
    for (int i = 0; i < unlocked; ++i) {
        ShowLevelFace(i, LocalCounter, true);
        // Faces 0, 1 and 2 repeat along the unlocked levels, so the fourth level shows face 0
        // again; face 3 is kept for locked ones.
        LocalCounter = (LocalCounter + 1) % 3;
        if (i >= static_cast<int>(levelwiseStars.size())) continue;
        // Levels count from 1 in the progress calls but from 0 in the lists, hence i + 1. A level
        // with five stars would still show three.
        const int stars = std::min(GetTotalStarsInEachLevel(i + 1), kShownStars);
        for (int k = 0; k < stars; ++k) SetShown(levelwiseStars[static_cast<std::size_t>(i)].totalStar, k, true);
    }
}

void LevelSelection::DisableAllStars() {
    for (const Stars& level : levelwiseStars)
        for (int k = 0; k < kShownStars; ++k) SetShown(level.totalStar, k, false);
}

void LevelSelection::LevelsClick(int val) {
    LevelObjectiveDescription(val);
    UIController::SelectedLevel = val;
    SetShown(playBtn, true);
    ButtonSound(soundController);
}

// Hiding and showing again restarts what the items do when they appear.
void LevelSelection::LevelObjectiveDescription(int /*val*/) {
    for (int i = 0; i < 3; ++i) SetShown(totalObjectivesList, i, false);
    for (int i = 0; i < 3; ++i) SetShown(totalObjectivesList, i, true);
}

void LevelSelection::PlayBtnClicked() {
    ButtonSound(soundController);
    SetShown(CoasterPanel, true);
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->ShowInterstitial(false);
        ads->SetEvent("LoadingGamePlay");
    }
}

void LevelSelection::BackBtnClicked() {
    // The routine hides the objectives only after its delay, while the lines below take effect
    // during this click.
    StartRoutine(WaitForDelay(0));
    if (LevelUIPanel) {
        const glm::vec3 at = LevelUIPanel->transform().localPosition();
        // Only the height is kept: x is set to 440 and z to 0, whatever they were.
        LevelUIPanel->transform().setLocalPosition({440.0f, at.y, 0.0f});
    }
    if (uiController) uiController->PlayTweenAnim(2);
    SetShown(playBtn, false);
    ButtonSound(soundController);
}

engine::Routine LevelSelection::WaitForDelay(int val) {
    co_await engine::WaitForSeconds(kObjectivesHideDelay);
    // Any value but 0 ends the routine with the objectives still showing.
    if (val != 0) co_return;
    for (const auto& item : totalObjectivesList) SetShown(item, false);
}
