/*
 * Runs the game one frame at a time: downloads first, then the engine, audio and clock, the last
 * three by the same length. A file-wide pointer to the live loop lets the static RequestStop reach
 * it. A stop request is only a flag, which the caller of RunFrame must check between frames.
 */
#include "engine/app/FrameLoop.h"

#include <cassert>
#include <cmath>

#include "engine/app/WorldPicker.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/WebClient.h"
#include "engine/ui/Pointer.h"

namespace engine {
namespace {

FrameLoop* gRunning = nullptr;

}  // namespace

FrameLoop::FrameLoop(Engine& engine) : engine_(engine) {
    assert(!gRunning && "only one frame loop runs at a time");
    gRunning = this;
    Input::Reset();
    Pointer::Reset();
    Pointer::setWorldPicker(PickWorldObject);
    AudioListener::setVolume(1.0f);
    AudioListener::setPause(false);
}

FrameLoop::~FrameLoop() {
    Pointer::Reset();
    Pointer::setWorldPicker(nullptr);
    // Where asserts are compiled out, a second loop may have taken over the pointer, and this test
    // leaves it in place.
    if (gRunning == this) gRunning = nullptr;
}

void FrameLoop::RunFrame(float realSeconds) {
    // A refused frame is not counted in framesRun_.
    if (!(std::isfinite(realSeconds) && realSeconds > 0.0f)) {
        Log::Warning("FrameLoop: refused a frame whose length is not a positive number");
        return;
    }
    // Downloads that finished are done before this frame's routines look at them.
    WebClient::Poll();
    engine_.RunFrame(realSeconds);
    AudioBackend::current().Advance(realSeconds);
    Clock::Advance(realSeconds);
    ++framesRun_;
}

void FrameLoop::RequestStop() {
    if (gRunning) gRunning->stopRequested_ = true;
}

}  // namespace engine
