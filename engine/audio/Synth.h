#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Writes a mono clip out of enveloped notes, the same samples every time: the noise
// comes from a generator of our own with a fixed seed, never from the C++ library's.
//
//   Synth tick(0.15f);
//   tick.AddNote({.start = 0.0f, .duration = 0.12f, .hz = 880.0f, .amplitude = 0.8f});
//   AudioClipPtr clip = tick.Take("timerCounter");
class Synth {
public:
    static constexpr int kFrequency = 44100;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0.0f;  // seconds into the clip
        float duration = 0.1f;
        float hz = 440.0f;  // for Noise, the cut-off of its low-pass filter
        float amplitude = 0.5f;
        Wave wave = Wave::Sine;
        float attack = 0.005f;   // seconds to full amplitude
        float release = 0.05f;   // seconds back to silence, at the end of the duration
        float glideToHz = 0.0f;  // when set, the pitch slides to it over the note
        float wobbleHz = 0.0f;       // the pitch swings up and down this often (a siren)...
        float wobbleDepthHz = 0.0f;  // ...by this much either way
    };

    // Silence of that length; a length that is not a positive number makes an empty clip.
    explicit Synth(float seconds);

    float seconds() const;
    // Mixes the note in; the part of it past the end of the clip is cut.
    void AddNote(const Note& note);
    // Scales the loudest sample to peak (0..1); silence stays silence.
    void Normalize(float peak);

    AudioClipPtr Take(std::string name);
    // A clip that loops without a click: the last crossfadeSeconds are faded into the
    // beginning and cut off, so the clip is that much shorter than the synth.
    AudioClipPtr TakeLoop(std::string name, float crossfadeSeconds);

private:
    float NextNoise();

    std::vector<float> samples_;
    std::uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace engine
