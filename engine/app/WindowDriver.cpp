#include "engine/app/WindowDriver.h"

#include <algorithm>

#include "engine/app/GameWindow.h"
#include "engine/app/InputRecorder.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"

namespace engine {
namespace {

// While frozen, the driver sleeps in the event queue this long at a time.
constexpr int kFrozenWaitMilliseconds = 100;

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

bool IsPollMarker(const SDL_Event& event) {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    return event.type == SDL_POLLSENTINEL;
#else
    (void)event;
    return false;
#endif
}

}  // namespace

WindowDriver::WindowDriver(Engine& engine, GameWindow& window) : loop_(engine), window_(window) {}

void WindowDriver::Freeze() {
    if (frozen_) return;
    frozen_ = true;
    pauseBeforeFreeze_ = AudioListener::pause();
    AudioListener::setPause(true);
    // The held sounds stop at once, not with the next frame (which does not come).
    AudioBackend::current().Advance(kShortestFrameSeconds);
}

void WindowDriver::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    AudioListener::setPause(pauseBeforeFreeze_);
    lastFrameCounter_ = 0;  // the time away is not the game's
}

void WindowDriver::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN && IsFullscreenToggle(event.key)) {
        window_.SetFullscreen(!window_.fullscreen());
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_.sdlWindow())) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Freeze(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Thaw(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_.OnResized(); break;
        default: break;
    }
}

bool WindowDriver::PumpEvents() {
    // Everything in the queue, also what came after the marker SDL's own polling leaves
    // at the end of the events it saw (so nothing waits for the pass after).
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (IsPollMarker(event)) continue;
        HandleWindowEvent(event);
        if (recorder_) recorder_->Hear(event, window_.size());
        devices_.Handle(event, window_.size());
    }
    devices_.PublishAxes();
    return !closed_;
}

float WindowDriver::MeasureFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = lastFrameCounter_;
    lastFrameCounter_ = now;
    // The first frame, and the first after a freeze, last one display refresh.
    if (last == 0) return 1.0f / static_cast<float>(window_.displayRate());
    const float seconds = static_cast<float>(static_cast<double>(now - last) /
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
    return std::clamp(seconds, kShortestFrameSeconds, kLongestFrameSeconds);
}

void WindowDriver::Present() {
    if (render_)
        render_();
    else
        window_.Clear();
    window_.SwapBuffers();
    if (window_.syncedToDisplay()) return;
    // No vertical sync to wait for: wait out the rest of the display's refresh ourselves.
    const double refresh = 1.0 / window_.displayRate();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < refresh) SDL_Delay(static_cast<Uint32>((refresh - spent) * 1000.0));
}

bool WindowDriver::Step() {
    if (!PumpEvents()) return false;
    if (frozen_) {
        SDL_WaitEventTimeout(nullptr, kFrozenWaitMilliseconds);
        return true;
    }
    const float measured = MeasureFrame();
    loop_.RunFrame(recorder_ ? recorder_->TakeFrame(measured) : measured);
    if (loop_.stopRequested()) {
        loop_.ClearStopRequest();
        return false;
    }
    Present();
    return true;
}

void WindowDriver::Run() {
    while (Step()) {
    }
}

}  // namespace engine
