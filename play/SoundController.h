#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// The one audio controller of the whole game. The first one created survives every scene
// load; any later copy removes itself. Music plays on the object's audio source (a new
// tune replaces the old one and starts from its beginning) and obeys the music switch;
// effects are one-shots on the same source, over the music, and obey the sound switch.
class SoundController : public engine::Component {
public:
    engine::AudioClipPtr menu_music_clip;
    engine::AudioClipPtr ingame_music_clip;
    engine::AudioClipPtr btn_sound_clip;
    engine::AudioClipPtr In_Game_Siren;
    engine::AudioClipPtr level_complete;
    engine::AudioClipPtr game_over;
    engine::AudioClipPtr Excited_Sound;
    engine::AudioClipPtr Fear_Sound;
    engine::AudioClipPtr timerCounter;
    engine::AudioClipPtr finalTimeCounter;
    engine::AudioClipPtr carCrash;
    engine::AudioClipPtr starsCollect;

    // Whether the surviving controller has been created in this run of the game.
    static inline bool objCreated = false;

    void MenuMusicPlay();
    void IngameMusicPlay();
    void StopMusicCheck();
    void IngamePoliceSiren();
    void LevelCompleteSound();
    void GameOverSound();

    void ButtonSoundPlay();
    void FearSound();
    void ExcitedSound();
    void TimeCounter();
    void FinalTimerCounter();
    void StarsSoundPlay();
    void CarCrashSoundPlay();

    // The controller's own audio source (null on a copy that removed itself).
    engine::AudioSource* source() const { return source_; }

    // What a fresh start of the game does to the process-wide flag.
    static void ResetForGameStart() { objCreated = false; }

    // The controller of the loaded scenes, or null: callers skip their sound without one.
    static SoundController* Find();

protected:
    void Awake() override;

private:
    void PlayMusic(const engine::AudioClipPtr& clip);
    void PlayEffect(const engine::AudioClipPtr& clip);

    engine::AudioSource* source_ = nullptr;
};
