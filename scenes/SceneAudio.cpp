#include "scenes/SceneAudio.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "play/SoundController.h"

SoundController& AddSoundController() {
    engine::GameObject& object = engine::GameObject::Create("SoundController");
    object.AddComponent<engine::AudioSource>();
    SoundController& sound = object.AddComponent<SoundController>();
    const auto clip = [](const char* name, float seconds) {
        return std::make_shared<engine::AudioClip>(name, seconds);
    };
    sound.menu_music_clip = clip("menu_music_clip", 16.0f);
    sound.ingame_music_clip = clip("ingame_music_clip", 16.0f);
    sound.btn_sound_clip = clip("btn_sound_clip", 0.1f);
    sound.In_Game_Siren = clip("In_Game_Siren", 4.0f);
    sound.level_complete = clip("level_complete", 3.0f);
    sound.game_over = clip("game_over", 3.0f);
    sound.Excited_Sound = clip("Excited_Sound", 1.0f);
    sound.Fear_Sound = clip("Fear_Sound", 1.0f);
    sound.timerCounter = clip("timerCounter", 0.2f);
    sound.finalTimeCounter = clip("finalTimeCounter", 0.4f);
    sound.carCrash = clip("carCrash", 1.0f);
    sound.starsCollect = clip("starsCollect", 0.5f);
    return sound;
}
