#include "menus/OptionsUIController.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "menus/MenuSounds.h"
#include "progress/Constants.h"

void OptionsUIController::Start() {
    setBtns();
    soundController = SoundController::Find();
    VehicleControlsUpdateUI();
}

void OptionsUIController::ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const {
    if (image) image->setSprite(on ? btnOn_Img : btnOff_Img);
}

void OptionsUIController::TickControl(bool tilt) const {
    if (tilt_Img) tilt_Img->setSprite(tilt ? checkboxOn : checkboxOff);
    if (button_Img) button_Img->setSprite(tilt ? checkboxOff : checkboxOn);
}

// A switch never stored yet is on, and 0 is written for it.
void OptionsUIController::setBtns() {
    if (!engine::Prefs::HasKey("music")) Constants::setMusic(0);
    ShowSwitch(music_Img, Constants::isMusicOn());
    if (!engine::Prefs::HasKey("sound")) Constants::setSound(0);
    ShowSwitch(sound_Img, Constants::isSoundOn());
}

void OptionsUIController::VehicleControlsUpdateUI() { TickControl(Constants::GetVehicleControl() == "tilt"); }

void OptionsUIController::MusicClicked() {
    if (Constants::isMusicOn()) {
        ShowSwitch(music_Img, false);
        Constants::setMusic(1);
        if (soundController) soundController->StopMusicCheck();
    } else {
        ShowSwitch(music_Img, true);
        Constants::setMusic(0);
        if (soundController) soundController->MenuMusicPlay();
    }
    ButtonSound(soundController);
}

// The click is heard when sound has just come on, not when it has just gone off.
void OptionsUIController::SoundClicked() {
    const bool wasOn = Constants::isSoundOn();
    ShowSwitch(sound_Img, !wasOn);
    Constants::setSound(wasOn ? 1 : 0);
    ButtonSound(soundController);
}

void OptionsUIController::CheckBoxClicked(const std::string& val) {
    const bool tilt = val == "tilt";
    TickControl(tilt);
    Constants::SetVehicleControl(tilt ? "tilt" : "buttons");
    ButtonSound(soundController);
}

// Nothing is cached that closing the panel could free: only the click remains.
void OptionsUIController::BackPressed() { ButtonSound(soundController); }
