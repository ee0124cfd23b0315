/*
 * Each frame turns the arrow towards the marker at localCounter, and moves that counter on when a
 * marker's trigger is entered.
 */
#include "play/ArrowPointer.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "play/LevelManager.h"

void ArrowPointer::Start() {
    levelManager = engine::FindObjectOfType<LevelManager>();
    arrowPointer = engine::GameObject::FindWithTag("Arrow");
}

void ArrowPointer::Update() {
    if (!arrowPointer || localCounter < 0 || localCounter >= static_cast<int>(ArrowtargetList.size())) return;
    const engine::Ref<engine::GameObject>& marker = ArrowtargetList[localCounter];
    if (!marker) return;
    engine::Transform& arrow = arrowPointer->transform();
    const glm::vec3 toMarker = marker->transform().position() - arrow.position();
    // Standing on the marker there is no direction to point in; the arrow keeps its own.
    if (glm::dot(toMarker, toMarker) > 1e-12f) arrow.setRotation(engine::math::LookRotation(toMarker));
}

void ArrowPointer::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("GreenPointer")) return;
    // At the last marker the counter stays and the marker is not destroyed, so the arrow keeps its
    // target: with 3 markers it stops at 2. The cast comes before the subtraction because an empty
    // list's unsigned size minus 1 would wrap to a huge number.
    if (localCounter >= static_cast<int>(ArrowtargetList.size()) - 1) return;
    ++localCounter;
    engine::GameObject::Destroy(other.gameObject());
}
