#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/app/FrameLoop.h"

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

// Runs the game without a window: the frame loop at a fixed real frame length (1/60 s
// unless told otherwise; physics keeps the engine's fixed step), and the part of the
// player for the scenario runner and the tests.
//
// Player steps act between frames, the way input arrives on a device; the frames that
// follow see their effects. Downloads take no game time: each frame first waits for
// those in flight, so one started in a frame is done in the next.
// The left mouse button's part in a recorded pointer event.
enum class PointerPhase { Down, Move, Up };

class HeadlessDriver {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;
    // The frames a launch runs before its first scene has started.
    static constexpr int kLaunchFrames = 2;
    // The longest a frame waits for downloads in flight (each also has its own limits).
    static constexpr double kLongestDownloadSeconds = 60.0;

    // A frame length that is not a positive, finite number falls back to the default.
    explicit HeadlessDriver(Engine& engine, float frameSeconds = kDefaultFrameSeconds);

    float frameSeconds() const { return frameSeconds_; }
    std::uint64_t framesRun() const { return loop_.framesRun(); }

    // Runs after each frame, once its keys are let go: a window showing the frames as
    // they run, say.
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    void RunFrame();
    void RunFrames(int count);
    // As many whole frames as fit in the time, a remainder counting as one more frame
    // (so 1 s is 60 frames, 1.01 s 61); refused for a time that is negative or not a
    // finite number.
    DriverOutcome RunSeconds(float seconds);
    // Frames until a stop is requested (FrameLoop::RequestStop, from inside the game) or
    // maxFrames have run; returns whether it was stopped. The request is used up.
    bool RunUntilStopped(std::uint64_t maxFrames);
    // One frame of that length run the way a window's pass runs it: the axes the devices
    // drive are first published from the keys held and the pointer's motion since the
    // previous such frame. Refused for a length that is not a positive, finite number.
    DriverOutcome RunWindowFrame(float seconds);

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
    // The key goes down, or up, and stays so until told otherwise.
    void HoldKey(std::string_view key);
    void LetGoKey(std::string_view key);
    // The mouse's left button, or its motion, at canvas coordinates of the top-most canvas,
    // reaching the game the way a window's mouse does.
    void MouseEvent(PointerPhase phase, glm::vec2 canvasPoint);

private:
    DriverOutcome FindButton(std::string_view operationOrPath, Button*& found) const;

    FrameLoop loop_;
    float frameSeconds_;
    std::vector<std::string> keysToRelease_;
    glm::vec2 mouseMotion_{0.0f};  // in screen pixels, since the previous window frame
    std::function<void()> afterFrame_;
};

}  // namespace engine
