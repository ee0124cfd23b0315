#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Engine;

// Whether a driver step was carried out, and why not when it was refused.
struct DriverOutcome {
    bool done = true;
    std::string reason;

    explicit operator bool() const { return done; }
    static DriverOutcome Refused(std::string reason) { return {false, std::move(reason)}; }
};

// Runs the game without a window: owns the frame loop of an engine, frame by frame of
// a fixed real length (1/60 s unless told otherwise), and plays the part of the player
// for the scenario runner and the tests. It starts a fresh game's input (axes, buttons,
// keys, the pointer) and routes presses on world colliders through the main camera.
// Each frame the engine runs, then the audio backend advances by the frame's length.
//
// Player steps act between frames, the way input arrives on a device; the frames that
// follow see their effects.
class HeadlessDriver {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessDriver(Engine& engine, float frameSeconds = kDefaultFrameSeconds);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    float frameSeconds() const { return frameSeconds_; }
    std::uint64_t framesRun() const { return framesRun_; }

    void RunFrame();
    void RunFrames(int count);
    // As many whole frames as fit in the time, a remainder counting as one more frame
    // (so 1 s is 60 frames, 1.01 s 61); nothing for 0, negative or NaN.
    void RunSeconds(float seconds);
    // Frames until Stop is called (from a component, say) or maxFrames have run;
    // returns whether it was stopped.
    bool RunUntilStopped(std::uint64_t maxFrames);
    void Stop() { stopRequested_ = true; }

    // Clicks the button whose listener is that operation ("BaseUI.Resume()"), or the
    // button at an object path when the name starts with '/'; only an active,
    // interactable button is pressed.
    DriverOutcome Press(std::string_view operationOrPath);
    // The pointer going down on that button and up again, for buttons held down; the
    // release over the button is also a click.
    DriverOutcome PointerDown(std::string_view operationOrPath);
    DriverOutcome PointerUp(std::string_view operationOrPath);
    // Drags the slider at an object path to the value, which must lie in its range.
    DriverOutcome DragSlider(std::string_view path, float value);
    // A tap at canvas coordinates of the top-most canvas, routed like a real touch to
    // the UI element there or, past the UI, to the world object under it.
    void Tap(glm::vec2 canvasPoint);
    // The key goes down in the next frame and up in the one after.
    void KeyDown(std::string_view key);

private:
    DriverOutcome FindButton(std::string_view operationOrPath, Button*& found) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

    Engine& engine_;
    float frameSeconds_;
    std::uint64_t framesRun_ = 0;
    bool stopRequested_ = false;
    std::vector<std::string> keysToRelease_;
};

}  // namespace engine
