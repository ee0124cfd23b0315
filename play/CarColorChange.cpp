/*
 * Paints a traffic car once at start and disables its wheel tweens DisableTime seconds later, even
 * when the list held no colour to pick.
 */
#include "play/CarColorChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TransformTweens.h"

void CarColorChange::Start() {
    ApplyRandomCarColor();
    Invoke([this] { FinishedPoint(); }, DisableTime);
}

void CarColorChange::ApplyRandomCarColor() {
    if (CarColorList.empty()) {
        engine::Log::Error("A traffic car needs at least one colour in its list", &gameObject());
        return;
    }
    // The index stays inside the list only if Range leaves out its upper bound: three colours give
    // 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(CarColorList.size()));
    if (bodyMesh) bodyMesh->setSharedMaterial(CarColorList[static_cast<std::size_t>(pick)]);
}

void CarColorChange::FinishedPoint() {
    for (const engine::Ref<engine::TweenRotation>& tween : tweenRotaionList)
        if (tween) tween->setEnabled(false);
}
