/*
 * Adds a click listener that sets a panel's active state, labelled with the panel's name and the
 * call, and does nothing once the panel is gone.
 */
#include "scenes/MenuWiring.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace menuwiring {

void AlsoSetsActive(engine::Button& button, engine::GameObject& panel, bool active) {
    button.onClick.AddListener(panel.name() + (active ? ".SetActive(true)" : ".SetActive(false)"),
                               [target = engine::Ref<engine::GameObject>(panel), active] {
                                   if (target) target->SetActive(active);
                               });
}

}  // namespace menuwiring
