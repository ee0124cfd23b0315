#include "scenes/SceneAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "play/GameSounds.h"
#include "play/SoundController.h"

SoundController& AddSoundController() {
    engine::GameObject& object = engine::GameObject::Create("SoundController");
    object.AddComponent<engine::AudioSource>();
    SoundController& sound = object.AddComponent<SoundController>();
    // Only the first controller of a run survives: a later scene's copy needs no sounds.
    if (!SoundController::objCreated) GameSounds::GiveClipsTo(sound);
    return sound;
}
