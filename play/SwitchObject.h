#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Switches a designer-linked object on or off; a link left empty (or to an object that
// is gone) is skipped, as every step of level play skips what the scene does not have.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
