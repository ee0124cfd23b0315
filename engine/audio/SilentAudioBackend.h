#pragma once

#include <optional>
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
        // Sounding now: not paused, and not held by the listener's pause.
        bool audible;
    };

    // A one-shot as it was played; its source may be gone by the time it is read.
    struct OneShotRecord {
        std::string object;  // name of the source's object
        std::string clip;
        float volume;  // the source's volume times the one-shot's scale
        float pitch;
    };

    // What the player would hear, in the terms of the game's dump.
    struct Report {
        std::string music;          // the music voice's clip; empty when none
        bool musicPlaying = false;  // the music voice is audible
        std::vector<std::string> effects;  // one-shots since the previous take
        float volume = 1.0f;        // the listener's global volume
        bool paused = false;        // the listener's global pause
    };

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volumeScale) override;
    PlayState State(const AudioSource& source) const override;
    void Advance(float realSeconds) override;

    // Playing and paused voices, in the order they started.
    std::vector<VoiceRecord> Voices() const;
    // The voice of one source, if it has one.
    std::optional<VoiceRecord> VoiceOf(const AudioSource& source) const;
    // The one-shots played since the previous take, in order.
    std::vector<OneShotRecord> TakeOneShots();
    // The music is musicSource's voice, or without one the latest-started looping
    // voice. Takes the one-shots, as TakeOneShots does, as their clip names.
    Report TakeReport(const AudioSource* musicSource = nullptr);

private:
    struct Voice {
        const AudioSource* source;
        AudioClipPtr clip;  // the clip the voice was started with
        double position = 0.0;
        bool paused = false;
    };

    Voice* Find(const AudioSource& source);
    const Voice* Find(const AudioSource& source) const;
    static VoiceRecord Describe(const Voice& voice);

    std::vector<Voice> voices_;
    std::vector<OneShotRecord> oneShots_;
};

}  // namespace engine
