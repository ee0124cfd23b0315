#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device, through OpenAL Soft. Every clip is uploaded once into a buffer the
// first time it plays (our clips are a few seconds long, so they are played whole, not
// streamed) and freed once nothing holds the clip any more. A fixed set of device
// voices is made when the device opens: a source's music or loop takes one, every
// one-shot takes another, mixed over it. When all are busy, a new sound takes the
// voice of the oldest one-shot; when none is a one-shot, it is dropped with a warning.
//
// Each frame, Advance copies what the sources say (volume, mute, pitch, loop) and the
// listener's volume and pause into the voices, and frees the voices that ran out.
// Sounds play head-relative (no placement in the world); a negative pitch plays
// forwards at that speed, as OpenAL cannot play backwards.
class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoiceCount = 32;

    // The default device, or null with the reason when there is none (no sound card,
    // no working driver, a device that refuses a context or voices).
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& whyNot);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volumeScale) override;
    PlayState State(const AudioSource& source) const override;
    void Advance(float realSeconds) override;

    // The device's name, for the log.
    const std::string& deviceName() const { return deviceName_; }
    // Voices sounding or held now, one-shots included.
    int busyVoices() const;
    // Clips uploaded to the device and still held by someone.
    int uploadedClips() const { return static_cast<int>(buffers_.size()); }

private:
    struct Voice {
        unsigned int alSource = 0;
        const AudioSource* owner = nullptr;  // null while the voice is free
        AudioClipPtr clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        bool pausedBySource = false;
        bool heldByListener = false;
        std::uint64_t startOrder = 0;
    };
    struct ClipBuffer {
        std::weak_ptr<AudioClip> clip;
        const AudioClip* key = nullptr;
        unsigned int alBuffer = 0;
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);

    Voice* MainVoiceOf(const AudioSource& source);
    const Voice* MainVoiceOf(const AudioSource& source) const;
    Voice* FreeVoice();
    bool Start(Voice& voice, const AudioSource& owner, const AudioClipPtr& clip, bool oneShot, float volumeScale);
    void Release(Voice& voice);
    void Update(Voice& voice, bool listenerPaused, float listenerVolume);
    bool Finished(const Voice& voice) const;
    unsigned int BufferOf(const AudioClipPtr& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::vector<ClipBuffer> buffers_;
    std::vector<std::int16_t> uploadScratch_;
    std::uint64_t nextStartOrder_ = 1;
    bool warnedNoVoice_ = false;
};

}  // namespace engine
