/*
 * Fills in a pop-up's texts and handles its two buttons, each of which sets the time scale back to
 * 1. Whether the main button also destroys the pop-up depends on the back button being active at
 * the time of the click.
 */
#include "menus/GenericPopUpp.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "menus/MenuSounds.h"
#include "menus/VehicleSelection.h"
#include "play/UIManager.h"

void GenericPopUpp::Start() {
    uiManager = UIManager::Find();
    vehicleSelection = engine::FindObjectOfType<VehicleSelection>(true);
    soundController = SoundController::Find();
}

void GenericPopUpp::InitPopUp(const std::string& setTitle, const std::string& setMsg, const std::string& setBtnText) {
    if (title) title->setText(setTitle);
    if (msg) msg->setText(setMsg);
    if (btnText) btnText->setText(setBtnText);
}

void GenericPopUpp::ButtonCLicked() {
    ButtonSound(soundController);
    // Returning here skips the Destroy below, so the pop-up stays on screen until its back button
    // is pressed.
    if (backBtn && backBtn->activeSelf()) {
        uiManager = UIManager::Find();
        engine::Time::setTimeScale(1.0f);
        return;
    }
    engine::GameObject::Destroy(gameObject());
    engine::Time::setTimeScale(1.0f);
    // Where no vehicle panel was found at Start, the reference is empty and closing the pop-up
    // brings nothing back.
    if (vehicleSelection) SetShown(vehicleSelection->vehicleSelection_UI, true);
}

void GenericPopUpp::BackButtonCLicked() {
    ButtonSound(soundController);
    uiManager = UIManager::Find();
    if (uiManager) engine::Log::Info("The pop-up closes over the HUD");
    engine::GameObject::Destroy(gameObject());
    engine::Time::setTimeScale(1.0f);
}
