/*
 * Runs a bar that advances by frame count, not by real loading: the scene load starts only when
 * the continue button is clicked.
 */
#include "menus/Loading_.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "menus/MenuSounds.h"
#include "progress/SelectionValues.h"

void Loading_::Start() {
    soundController = SoundController::Find();
    LevelNoHeadingUpdateUI();
}

void Loading_::Update() {
    if (!isProgBarStart || !ProgressBarSlider || ProgressBarSlider->fillAmount() > 1.0f) return;
    ProgressBarSlider->setFillAmount(ProgressBarSlider->fillAmount() + kFillPerFrame);
    if (ProgressBarSlider->fillAmount() < 1.0f) return;
    // Stopping here makes the swap of bar and button happen once per run; enabling the panel sets
    // the flag again. From empty, a run takes about 100 frames, so its length depends on the frame
    // rate.
    isProgBarStart = false;
    SetShown(continueBtn, true);
    SetShown(ProgressBarPanel, false);
}

void Loading_::LevelNoHeadingUpdateUI() {
    if (levelNo) levelNo->setText("level # " + std::to_string(SelectionValues::SelectedLevel));
}

void Loading_::ContinueBtnClicked() {
    ButtonSound(soundController);
    SetShown(continueBtn, false);
    engine::SceneManager::LoadSceneAsync("GamePlay");
}
