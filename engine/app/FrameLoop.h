#pragma once

#include <cstdint>

namespace engine {

class Engine;

// The frame of the running game, the same for every main loop: the headless driver runs
// it at a fixed length, a windowed loop at the length it measured after polling the
// window's events. One frame marks done the downloads that finished since the last
// (WebClient::Poll), runs the engine's frame (with as many fixed physics steps as fit)
// and lets the audio backend catch up with the real time that passed.
//
// A loop stands for one launch of the game: making one starts a fresh game's input
// (axes, buttons, keys, the pointer and its world picker) and the listener's volume
// and pause at their defaults. One loop runs at a time.
class FrameLoop {
public:
    explicit FrameLoop(Engine& engine);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Refused with a warning (nothing runs) for a length that is not a positive, finite
    // number of seconds.
    void RunFrame(float realSeconds);
    std::uint64_t framesRun() const { return framesRun_; }

    // Asks the running loop to end after the frame in progress: what a quit from inside
    // the game calls. Nothing happens while no loop runs.
    static void RequestStop();
    bool stopRequested() const { return stopRequested_; }
    void ClearStopRequest() { stopRequested_ = false; }

private:
    Engine& engine_;
    std::uint64_t framesRun_ = 0;
    bool stopRequested_ = false;
};

}  // namespace engine
