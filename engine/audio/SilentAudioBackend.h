#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// The backend of headless runs and tests: no device, only a record of what would be
// heard. Voices keep running in real time as the main loop advances the backend, so
// a clip that does not loop ends after its length (divided by the pitch) exactly as
// on a device; the listener's pause holds them. One-shots are kept as clip names until
// they are read.
class SilentAudioBackend final : public AudioBackend {
public:
    // A source with a voice, as it stands now.
    struct VoiceRecord {
        const AudioSource* source;
        std::string object;  // name of the source's object
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        bool mute;
        bool paused;
    };

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    PlayState State(const AudioSource& source) const override;
    void Advance(float realSeconds) override;

    // Playing and paused voices, in the order they started.
    std::vector<VoiceRecord> Voices() const;
    // The clip names of the one-shots played since the previous call, in order.
    std::vector<std::string> TakeOneShots();

private:
    struct Voice {
        const AudioSource* source;
        AudioClipPtr clip;  // the clip the voice was started with
        double position = 0.0;
        bool paused = false;
    };

    Voice* find(const AudioSource& source);
    const Voice* find(const AudioSource& source) const;

    std::vector<Voice> voices_;
    std::vector<std::string> oneShots_;
};

}  // namespace engine
