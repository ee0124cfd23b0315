#pragma once

#include "engine/core/Ref.h"
#include "play/SoundController.h"

// The button click of the menus' panels: heard only while an audio controller exists.
inline void ButtonSound(const engine::Ref<SoundController>& soundController) {
    if (soundController) soundController->ButtonSoundPlay();
}
