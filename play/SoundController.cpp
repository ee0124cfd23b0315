/*
 * Plays the game's music and effects through one AudioSource that is kept across scene loads. The
 * first controller to wake claims the source; later ones destroy themselves and get none, which is
 * how Find tells them apart. Music replaces the source's clip, while effects go out as one-shots,
 * and each kind follows its own setting in Constants.
 */
#include "play/SoundController.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "progress/Constants.h"

void SoundController::Awake() {
    if (objCreated) {
        engine::GameObject::Destroy(gameObject());
    } else {
        engine::GameObject::DontDestroyOnLoad(gameObject());
        objCreated = true;
        source_ = gameObject().GetComponent<engine::AudioSource>();
    }
    // The end screens pause and silence the game; any controller being created sets both
    // back, a copy that removes itself included.
    engine::AudioListener::setPause(false);
    engine::AudioListener::setVolume(1.0f);
}

SoundController* SoundController::Find() {
    std::vector<SoundController*> controllers;
    engine::FindObjectsOfType(controllers);
    for (SoundController* controller : controllers)
        if (controller->source_) return controller;
    // Callers must be ready for null, which is the answer until a controller has woken with a
    // source.
    return nullptr;
}

void SoundController::PlayMusic(const engine::AudioClipPtr& clip) {
    // Without an AudioSource on the object, music requests do nothing.
    if (!source_) return;
    source_->setClip(clip);
    source_->Play();
}

void SoundController::PlayEffect(const engine::AudioClipPtr& clip) {
    if (source_ && clip && Constants::isSoundOn()) source_->PlayOneShot(clip, 1.0f);
}

void SoundController::MenuMusicPlay() {
    if (Constants::isMusicOn()) PlayMusic(menu_music_clip);
}

void SoundController::IngameMusicPlay() {
    if (Constants::isMusicOn()) PlayMusic(ingame_music_clip);
}

// Brings playback in line with the music setting: on restarts the menu music, whatever was playing
// before, and off stops the source.
void SoundController::StopMusicCheck() {
    if (Constants::isMusicOn())
        MenuMusicPlay();
    else if (source_)
        source_->Stop();
}

// Unlike the other clips, the siren plays whatever the music setting says.
void SoundController::IngamePoliceSiren() { PlayMusic(In_Game_Siren); }

void SoundController::LevelCompleteSound() {
    if (Constants::isMusicOn()) PlayMusic(level_complete);
}

void SoundController::GameOverSound() {
    if (Constants::isMusicOn()) PlayMusic(game_over);
}

void SoundController::ButtonSoundPlay() { PlayEffect(btn_sound_clip); }
void SoundController::FearSound() { PlayEffect(Fear_Sound); }
void SoundController::ExcitedSound() { PlayEffect(Excited_Sound); }
void SoundController::TimeCounter() { PlayEffect(timerCounter); }
void SoundController::FinalTimerCounter() { PlayEffect(finalTimeCounter); }
void SoundController::StarsSoundPlay() { PlayEffect(starsCollect); }
void SoundController::CarCrashSoundPlay() { PlayEffect(carCrash); }
