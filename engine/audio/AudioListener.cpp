/*
 * Keeps the master volume and pause in one function-local static. Setting them only stores a
 * value; the OpenAL backend picks it up in its next Advance or when a voice starts.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
};

ListenerState& state() {
    static ListenerState s;
    return s;
}

}  // namespace

float AudioListener::volume() { return state().volume; }
void AudioListener::setVolume(float volume) { state().volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::pause() { return state().pause; }
void AudioListener::setPause(bool pause) { state().pause = pause; }

}  // namespace engine
