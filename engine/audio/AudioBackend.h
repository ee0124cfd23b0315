#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Where sources actually sound: the OpenAL device in a windowed run, the silent
// recorder headless and in tests. Sources call it to start and stop their voices;
// the backend reads everything else (clip, volume, pitch, loop, mute, the mixing
// settings) from the source itself whenever it needs them, and the listener's
// volume and pause from AudioListener. The backend is the one record of whether a
// source plays: a clip that runs out stops there, not in the source.
class AudioBackend {
public:
    enum class PlayState { Stopped, Playing, Paused };

    virtual ~AudioBackend() = default;

    // Starts the source's clip from its beginning (restarting it if it played).
    virtual void Play(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Resume(const AudioSource& source) = 0;
    // Silences the source, its one-shots included. Unknown sources are ignored.
    virtual void Stop(const AudioSource& source) = 0;
    virtual void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volumeScale) = 0;
    virtual PlayState State(const AudioSource& source) const = 0;
    // Real time passing, once per frame from the main loop: clips run on and end.
    virtual void Advance(float realSeconds) = 0;

    // The backend in use; a silent one until another is installed. Install before any
    // source plays: the voices of a replaced backend are gone with it.
    static AudioBackend& current();
    static void install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
