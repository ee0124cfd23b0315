#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"

class SoundController;

// The game's sounds, made in code (see engine::Synth): the same samples on every run.
// Every clip is named as the audio controller's field it belongs in.
class GameSounds {
public:
    static constexpr float kMenuMusicSeconds = 8.0f;     // four bars at 120 beats a minute
    static constexpr float kIngameMusicSeconds = 6.4f;   // four bars at 150 beats a minute
    static constexpr float kSirenSeconds = 2.0f;         // two wails
    static constexpr float kCartRollingSeconds = 2.0f;

    // Fills every clip field of the controller.
    static void GiveClipsTo(SoundController& controller);
    // The clip of one of the controller's fields ("menu_music_clip", "carCrash"...);
    // null for a name that is none of them.
    static engine::AudioClipPtr Make(std::string_view fieldName);
    // The cart's running noise, a loop at the pitch of a cart at its reference speed;
    // the cart's sound raises and lowers the pitch with the speed.
    static engine::AudioClipPtr CartRolling();
};
