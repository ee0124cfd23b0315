/*
 * Plays the click for both answers, after which only Yes goes on to quit the application.
 */
#include "menus/QuitUIController.h"

#include "engine/platform/Application.h"
#include "menus/MenuSounds.h"

void QuitUIController::Start() { soundController = SoundController::Find(); }

void QuitUIController::YesPressed() {
    ButtonSound(soundController);
    engine::Application::Quit();
}

void QuitUIController::NoPressed() { ButtonSound(soundController); }
