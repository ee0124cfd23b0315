/*
 * Starts the menu music, then waits for a press that requests the main menu, swaps the listed
 * objects for a loading text and sets a flag that turns later presses away.
 */
#include "menus/SplashUI.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "play/SoundController.h"

void SplashUI::Start() {
    soundController = SoundController::Find();
    if (soundController) soundController->MenuMusicPlay();
    isSceneClicked = false;
    engine::Application::setScreenNeverSleeps(true);
}

void SplashUI::SceneChange() {
    if (isSceneClicked) return;
    engine::SceneManager::LoadScene("MainMenu");
    HideObjects();
    if (Loading_txt) Loading_txt->setText("Loading...");
    isSceneClicked = true;
}

void SplashUI::HideObjects() {
    for (const auto& object : hideObj) SetShown(object, false);
}
