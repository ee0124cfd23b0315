#pragma once

#include <ostream>
#include <string_view>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {

// Writes what reaches the game of a windowed run as a scenario that replays it headless:
// the clock and the settings store at the launch, `start`, then each frame's keys going
// down and up, the mouse's left button and motion at canvas coordinates, and the frame's
// real length. The launch's first frames run at the headless driver's length, the way
// `start` runs them on replay, so the replay reaches the same state.
//
// Game pads, fingers and the mouse's other buttons are not written.
class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out);

    // The lines a replay begins with: the local clock, every setting, and `start` at the
    // scene named (the game's first scene when empty).
    void WriteLaunch(std::string_view scene = {});
    // One of the window's events, in a window of that size.
    void Hear(const SDL_Event& event, glm::ivec2 windowSize);
    // The length the frame the window measured runs, written down.
    float TakeFrame(float measuredSeconds);

private:
    void WritePointer(const char* phase, int x, int y, glm::ivec2 windowSize);

    std::ostream& out_;
    int framesTaken_ = 0;
};

}  // namespace engine
