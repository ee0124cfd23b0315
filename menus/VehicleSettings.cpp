/*
 * Saves the answer as the vehicle control setting, where anything other than "tilt" counts as
 * "buttons", and then hides the panel.
 */
#include "menus/VehicleSettings.h"

#include "engine/core/GameObject.h"
#include "menus/MenuSounds.h"
#include "progress/Constants.h"

void VehicleSettings::Start() { soundController = SoundController::Find(); }

void VehicleSettings::ControlSelection(const std::string& val) {
    ButtonSound(soundController);
    Constants::SetVehicleControl(val == "tilt" ? "tilt" : "buttons");
    gameObject().SetActive(false);
}
