#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class Selectable;

// A component of a world object that wants to hear of a pointer press on the object's
// collider (a switch the player taps in the scene). Inherit it beside Component.
class MouseDownHandler {
public:
    virtual void OnMouseDown() = 0;

protected:
    ~MouseDownHandler() = default;
};

// Routes the one pointer (mouse or a touch) of the game, in screen pixels (origin at
// the lower-left corner). A press goes to the top-most element under the pointer that
// catches it: canvases by sort order (greater on top, the later in the hierarchy at the
// same order), and inside a canvas by draw order, children over their parent and later
// siblings over earlier ones. An element catches the pointer when its object is active
// and it has an enabled raycast-target Graphic or an enabled Selectable whose rectangle
// holds the point. The press goes to the nearest enabled Selectable on that object or
// above it within the canvas; one that is not interactable lets the press through to
// what lies below, while a Graphic with no Selectable (a panel's backdrop) swallows it.
//
// A press that no canvas catches goes to the world: the world picker (installed by the
// driver: a ray through the main camera and a physics raycast) names the object under
// the pointer, and every enabled MouseDownHandler component on it hears OnMouseDown.
//
// Drags and the release go to the element that took the press; it is clicked when the
// release happens over it.
class Pointer {
public:
    using WorldPicker = std::function<GameObject*(glm::vec2 screenPoint)>;

    static void Down(glm::vec2 screenPoint);
    static void Drag(glm::vec2 screenPoint);
    static void Up(glm::vec2 screenPoint);
    // Down and up at one point.
    static void Tap(glm::vec2 screenPoint);

    // The element a press at that point would reach; null when none would (nothing
    // there, or a backdrop swallows it).
    static Selectable* ElementAt(glm::vec2 screenPoint);
    // The element holding the press now, or null.
    static Selectable* pressed();
    static bool isDown();

    static void setWorldPicker(WorldPicker picker);
    // Forgets the press in progress (without releasing anything); for a fresh game.
    static void Reset();
};

}  // namespace engine
