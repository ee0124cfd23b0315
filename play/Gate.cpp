/*
 * Passes both trigger events to Swing, which ignores colliders not tagged "Player" and skips empty
 * leaf references.
 */
#include "play/Gate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TransformTweens.h"

void Gate::OnTriggerEnter(engine::Collider& other) { Swing(other, true); }

void Gate::OnTriggerExit(engine::Collider& other) { Swing(other, false); }

void Gate::Swing(const engine::Collider& other, bool open) {
    if (!other.gameObject().CompareTag("Player")) return;
    for (const engine::Ref<engine::TweenRotation>& leaf : gate) {
        if (!leaf) continue;
        // Enabled before playing, so a leaf whose tween was switched off still moves.
        leaf->setEnabled(true);
        leaf->Play(open);
    }
}
