#pragma once

#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {

// Turns SDL's device events into the game's input, the way a player's hands reach it:
//  - keys by SDL's names ("A", "N", "Escape", "Left", "Return"); Escape is only a key,
//    the game decides whether it means back or pause;
//  - the mouse: its buttons (0 left, 1 right, 2 middle), its place, the pointer that
//    presses the UI (the left button; SDL's mouse made from a touch presses it too),
//    and the axes "Mouse X" and "Mouse Y" (this frame's motion, 0.1 a pixel, up and
//    right positive);
//  - fingers, into Input's touches, in screen pixels;
//  - game pads: the right trigger as the axis "RightTrigger" (0..1), the A button as
//    the buttons "Fire1" and "Submit", B as the key "Escape";
//  - "Horizontal" and "Vertical" from the arrows, W A S D and a pad's left stick.
// Screen points have their origin at the lower-left corner of a window of the given
// height (SDL counts from the top).
class DeviceInput {
public:
    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Whether the event was one of the devices' (others are the window's business).
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize);
    // After the frame's events: the motion axes and the direction axes.
    void PublishAxes();

private:
    void HandleController(const SDL_Event& event);

    glm::vec2 mouseMotion_{0.0f};
    glm::vec2 leftStick_{0.0f};
    std::vector<SDL_GameController*> controllers_;
};

// The axes the devices drive, from a frame's mouse motion (in screen pixels, up and right
// positive), the keys held now and a pad's left stick.
void PublishDeviceAxes(glm::vec2 mouseMotionPixels, glm::vec2 leftStick);

}  // namespace engine
