/*
 * Carries one press from the screen to a UI element or, failing that, to the world. Down searches
 * the canvases from the top and remembers the Selectable it finds; Drag and Up then talk to that
 * element wherever the pointer has gone. All calls share a single state, and the search itself
 * keeps nothing, so ElementAt can ask at any time what a press would reach.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

struct PointerState {
    bool down = false;
    // Empty while no element holds the press, which includes a press that went to the world or was
    // swallowed by a backdrop, even though down is true then.
    Ref<Selectable> pressed;
    Pointer::WorldPicker worldPicker;
};

PointerState& state() {
    static PointerState s;
    return s;
}

// What a press at one point of a canvas meets.
struct Catch {
    bool caught = false;            // something there took the press
    Selectable* element = nullptr;  // null when a backdrop swallowed it
};

bool CatchesPointer(const GameObject& object) {
    for (const auto& component : object.components()) {
        // Disabled components are skipped one by one, so a disabled Selectable with an enabled
        // raycast-target Graphic beside it still catches the pointer.
        if (!component->enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget())
            return true;
        if (dynamic_cast<const Selectable*>(component.get())) return true;
    }
    return false;
}

// The nearest enabled Selectable on the object or above it, up to the canvas' object.
Selectable* OwningSelectable(const GameObject& object, const GameObject& canvasObject) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* selectable = t->gameObject().GetComponent<Selectable>(); selectable && selectable->enabled())
            return selectable;
        // Tested after the lookup, so that a Selectable on the canvas' own object still counts.
        if (&t->gameObject() == &canvasObject) break;
    }
    return nullptr;
}

// Top-most first: later children (and their subtrees) before earlier ones, each
// subtree before its own root.
Catch CatchIn(const GameObject& object, const GameObject& canvasObject, glm::vec2 canvasPoint) {
    if (!object.activeInHierarchy()) return {};
    const auto& children = object.transform().children();
    // Children are searched before the object's own rectangle is tested, so a child that sticks
    // out of its parent can still be hit there.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Catch c = CatchIn((*it)->gameObject(), canvasObject, canvasPoint); c.caught) return c;
    if (!CatchesPointer(object) || !RectTransform::CanvasRectOf(object).Contains(canvasPoint)) return {};
    Selectable* owner = OwningSelectable(object, canvasObject);
    // Returning nothing here lets the search go on with earlier siblings, the parent and then
    // lower canvases.
    if (owner && !owner->interactable()) return {};  // lets the press through
    return {true, owner};
}

// The root canvases of the loaded scenes, top-most first.
std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases;
    FindObjectsOfType(canvases);
    // Nested canvases are dropped because the search of their outermost canvas already walks
    // through them.
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled() || Canvas::Of(c->gameObject()) != c; });
    std::reverse(canvases.begin(), canvases.end());  // later in the hierarchy on top
    // The sort must be stable to keep the reversed sequence among equals: A(0), B(1), C(0) in the
    // hierarchy becomes C, B, A and then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() > b->sortOrder(); });
    return canvases;
}

Catch CatchAt(glm::vec2 screenPoint) {
    for (Canvas* canvas : CanvasesTopFirst()) {
        const GameObject& root = canvas->gameObject();
        // The point is converted for each canvas, since their scale factors can differ.
        if (Catch c = CatchIn(root, root, canvas->ScreenToCanvas(screenPoint)); c.caught) return c;
    }
    return {};
}

glm::vec2 CanvasPointFor(const Selectable& element, glm::vec2 screenPoint) {
    const Canvas* canvas = Canvas::Of(element.gameObject());
    return canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
}

void PressWorld(glm::vec2 screenPoint) {
    if (!state().worldPicker) return;
    GameObject* picked = state().worldPicker(screenPoint);
    if (!picked) return;
    std::vector<Component*> components;
    picked->GetComponents(components);
    // Held as Refs and checked again before each call, because an earlier OnMouseDown may destroy
    // or disable a component later in the list.
    std::vector<Ref<Component>> handlers(components.begin(), components.end());
    for (const Ref<Component>& handler : handlers) {
        Component* component = handler.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<MouseDownHandler*>(component)) listener->OnMouseDown();
    }
}

}  // namespace

void Pointer::Down(glm::vec2 screenPoint) {
    PointerState& s = state();
    // A second Down without an Up first ends the earlier press, so the element holding it still
    // gets its release.
    if (s.down) Up(screenPoint);
    s.down = true;
    const Catch c = CatchAt(screenPoint);
    if (!c.caught) {
        PressWorld(screenPoint);
        return;
    }
    if (!c.element) return;
    // Recorded before PointerDown runs, so listeners that ask for pressed() already see this
    // element.
    s.pressed = c.element;
    c.element->PointerDown(CanvasPointFor(*c.element, screenPoint));
}

void Pointer::Drag(glm::vec2 screenPoint) {
    if (Selectable* element = state().pressed.get()) element->PointerDrag(CanvasPointFor(*element, screenPoint));
}

void Pointer::Up(glm::vec2 screenPoint) {
    PointerState& s = state();
    s.down = false;
    Selectable* element = s.pressed.get();
    // The press is forgotten before PointerUp runs listeners, so one that starts a new press does
    // not release this element twice.
    s.pressed.reset();
    // The hit test is made afresh: an element that has been covered or made non-interactable since
    // the press is released without counting as hit.
    if (element) element->PointerUp(CanvasPointFor(*element, screenPoint), ElementAt(screenPoint) == element);
}

void Pointer::Tap(glm::vec2 screenPoint) {
    Down(screenPoint);
    Up(screenPoint);
}

Selectable* Pointer::ElementAt(glm::vec2 screenPoint) { return CatchAt(screenPoint).element; }

Selectable* Pointer::pressed() { return state().pressed.get(); }

bool Pointer::isDown() { return state().down; }

void Pointer::setWorldPicker(WorldPicker picker) { state().worldPicker = std::move(picker); }

void Pointer::Reset() {
    // Only the press is cleared; the world picker stays installed.
    state().down = false;
    state().pressed.reset();
}

}  // namespace engine
