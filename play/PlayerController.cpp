/*
 * Turns the vehicle's physics contacts into game events, provided vehicleBody is tagged as the
 * player. Touching a hurdle zeroes the stored controls, starts the game over sound and shows the
 * game over screen a second later. Touching a star removes it, plays its sound and adds to the
 * shared star count.
 */
#include "play/PlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Prefs.h"
#include "play/SoundController.h"
#include "play/UIManager.h"
#include "progress/SelectionValues.h"

bool PlayerController::IsPlayer() const { return vehicleBody && vehicleBody->CompareTag("Player"); }

void PlayerController::Start() { soundController = SoundController::Find(); }

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer() || !collision.gameObject().CompareTag("Hurdles")) return;
    for (const char* key : {"Forward", "Reverse", "Steer", "Handbrake"}) engine::Prefs::SetFloat(key, 0.0f);
    if (soundController) {
        soundController->GameOverSound();
        if (engine::AudioSource* source = soundController->source()) source->setLoop(false);
    }
    Invoke([this] { Delay(); }, 1.0f);
}

void PlayerController::Delay() {
    // Further hurdle hits within the second each queue a Delay of their own; the flag lets just
    // the first one through.
    if (OnceCall) return;
    OnceCall = true;
    if (UIManager* hud = UIManager::Find()) hud->ShowGameOver();
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& star = other.gameObject();
    if (!IsPlayer() || !star.CompareTag("Star")) return;
    if (starParticlesEffect.build) {
        engine::GameObject& effect = engine::Instantiate(starParticlesEffect);
        effect.transform().setPosition(star.transform().position());
    }
    // Destroying the parent takes the star's whole group along; a star without a parent goes
    // alone.
    engine::Transform* group = star.transform().parent();
    engine::GameObject::Destroy(group ? group->gameObject() : star);
    if (soundController) soundController->StarsSoundPlay();
    ++SelectionValues::LevelStar;
}
