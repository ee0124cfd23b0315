#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace engine {

// Named input axes and buttons, as the game reads them ("Mouse X", "Vertical",
// "Fire1"). Drivers feed it: the headless driver and the scenario runner set axes and
// press and release buttons; the window driver translates device events.
//
// Frames: a press or release becomes visible to the next frame that begins (a press
// between frames is seen by the frame that follows it; one made during a frame, by the
// frame after). GetButtonDown and GetButtonUp are true throughout that one frame, in
// its physics steps as well as in Update, and false again from the frame after. Each
// change is stamped with the engine's frame number, so no driver has to clear anything
// per frame; a press and release between the same two frames still shows as both.
class Input {
public:
    // The axis' current value; 0 for an axis no driver has set.
    static float GetAxis(std::string_view axis);
    // Held down in this frame.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    // Driver side. An axis keeps its value until the driver sets it again, so a driver
    // of motion axes ("Mouse X") sets them every frame, 0 when nothing moved.
    static void SetAxis(std::string_view axis, float value);
    // Pressing a held button or releasing a free one changes nothing.
    static void PressButton(std::string_view button);
    static void ReleaseButton(std::string_view button);
    // Keys by name ("A", "N", "Escape"), with the same frames as the buttons.
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static void PressKey(std::string_view key);
    static void ReleaseKey(std::string_view key);

    // The pointer's buttons (0 the primary one, or a touch) and its place in screen
    // pixels, origin at the lower-left corner; the same frames as the buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static glm::vec2 mousePosition();
    static void setMousePosition(glm::vec2 screenPoint);

    // The fingers on the screen in this frame, in the order they went down; the same
    // frames as the buttons (see TouchTracker for a tap shorter than a frame). GetTouch
    // of an index outside 0..touchCount()-1 is refused with a warning and reads as a
    // cancelled touch.
    static int touchCount();
    static Touch GetTouch(int index);
    // Driver side: finger events in screen pixels, by the device's finger id.
    static void TouchDown(int fingerId, glm::vec2 screenPoint);
    static void TouchMove(int fingerId, glm::vec2 screenPoint);
    static void TouchUp(int fingerId, glm::vec2 screenPoint);
    static void TouchCancel(int fingerId);

    // Forgets every axis, button, key, touch and the pointer; for a fresh engine (frame
    // numbers start over).
    static void Reset();
};

}  // namespace engine
