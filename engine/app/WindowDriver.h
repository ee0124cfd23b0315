#pragma once

#include <cstdint>
#include <functional>

#include "engine/app/DeviceInput.h"
#include "engine/app/FrameLoop.h"

namespace engine {

class Engine;
class GameWindow;
class InputRecorder;

// Runs the game in a window: each pass handles the waiting events, runs one frame of
// the real time since the previous one (clamped, so a stall does not come back as a
// burst of physics) and presents it, at the display's rate (its vertical sync, or a
// wait of our own without one).
//
// The window's own events: closing it ends the run; F11 and Alt+Enter switch full
// screen; losing the focus freezes the game (no frames run) and holds every sound
// through the listener's pause, and getting it back resumes both as they were, with no
// catching up of the time away.
//
// The driver opens the game pads it hears of: destroy it before its window.
class WindowDriver {
public:
    static constexpr float kLongestFrameSeconds = 0.25f;
    static constexpr float kShortestFrameSeconds = 0.0001f;

    WindowDriver(Engine& engine, GameWindow& window);

    // Draws the frame before it is shown; without one the window is only cleared.
    void setRender(std::function<void()> render) { render_ = std::move(render); }
    // Hears every event and sets the length of every frame from now on; null for none.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // Handles every waiting event; returns whether the run goes on.
    bool PumpEvents();
    // One pass: the events, then (unless frozen or ended) a frame, drawn and shown.
    // Returns whether the run goes on.
    bool Step();
    // Passes until the window closes or the game asks to stop (FrameLoop::RequestStop).
    void Run();

    bool closed() const { return closed_; }
    bool frozen() const { return frozen_; }
    std::uint64_t framesRun() const { return loop_.framesRun(); }

private:
    void HandleWindowEvent(const SDL_Event& event);
    void Freeze();
    void Thaw();
    float MeasureFrame();
    void Present();

    FrameLoop loop_;
    GameWindow& window_;
    DeviceInput devices_;
    std::function<void()> render_;
    InputRecorder* recorder_ = nullptr;
    Uint64 lastFrameCounter_ = 0;
    bool closed_ = false;
    bool frozen_ = false;
    bool pauseBeforeFreeze_ = false;
};

}  // namespace engine
