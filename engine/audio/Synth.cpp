/*
 * Sums enveloped notes into one float buffer of fixed length and hands it out as a clip.
 * Overlapping notes can add up past 1, which Normalize scales down and Take otherwise clamps. Add
 * the notes first, then normalize if wanted, and take last, because taking moves the samples out.
 * Noise notes share one generator state, so the order in which they are added changes their
 * samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t SampleIndex(float seconds) {
    // Rounds to the nearest sample, so 0.15 s gives 6615; zero, negative, infinite and NaN all
    // give 0.
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<size_t>(std::lround(seconds * Synth::kFrequency))
                                                    : 0;
}

// One cycle of a wave at phase 0..1.
float Cycle(Synth::Wave wave, double phase) {
    switch (wave) {
        case Synth::Wave::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
        // Runs from -1 at phase 0 up to 1 at 0.5 and back down.
        case Synth::Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Synth::Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Synth::Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
        case Synth::Wave::Noise: break;
    }
    return 0.0f;
}

float Envelope(float t, const Synth::Note& note) {
    // Rise and fall are multiplied, so a note shorter than attack plus release never reaches full
    // amplitude: one of 0.04 s with the default times stands at 0.7 after 0.005 s.
    const float rise = note.attack > 0.0f ? std::min(t / note.attack, 1.0f) : 1.0f;
    const float untilEnd = note.duration - t;
    const float fall = note.release > 0.0f ? std::clamp(untilEnd / note.release, 0.0f, 1.0f) : 1.0f;
    return rise * fall;
}

}  // namespace

Synth::Synth(float seconds) : samples_(SampleIndex(seconds), 0.0f) {}

float Synth::seconds() const { return static_cast<float>(samples_.size()) / kFrequency; }

float Synth::NextNoise() {
    // xorshift32: the same sequence on every machine.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Dividing by 2 to the 31st and taking off 1 spreads the 32-bit state over -1..1.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Synth::AddNote(const Note& note) {
    // Notes are summed, so one NaN or infinite value would stay in the mix for good.
    if (!(std::isfinite(note.hz) && note.hz > 0.0f && std::isfinite(note.amplitude))) return;
    const size_t first = SampleIndex(note.start);
    // A note that starts past the end gets last below or equal to first, and the loop does not
    // run.
    const size_t last = std::min(samples_.size(), first + SampleIndex(note.duration));
    const float endHz = note.glideToHz > 0.0f ? note.glideToHz : note.hz;
    // The noise's low-pass filter: one pole, cut-off at the note's frequency.
    const float smoothing = 1.0f - static_cast<float>(std::exp(-kTwoPi * note.hz / kFrequency));
    float filtered = 0.0f;
    double phase = 0.0;
    // Most notes hold their pitch; a sine per sample for nothing is most of a launch's sound making.
    const bool wobbles = note.wobbleDepthHz != 0.0f;
    for (size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kFrequency;
        const float along = note.duration > 0.0f ? t / note.duration : 0.0f;
        float value;
        if (note.wave == Wave::Noise) {
            // With a cut-off of 880 Hz smoothing is about 0.118, so each sample moves some 12% of
            // the way to the new noise value.
            filtered += smoothing * (NextNoise() - filtered);
            value = filtered;
        } else {
            value = Cycle(note.wave, phase);
            const double wobble = wobbles ? note.wobbleDepthHz * std::sin(kTwoPi * note.wobbleHz * t) : 0.0;
            // Adding up the phase step by step keeps the wave unbroken while the pitch glides or
            // wobbles.
            phase += (note.hz + (endHz - note.hz) * along + wobble) / kFrequency;
            // Floor also brings back a phase that went below 0, when the wobble is deeper than the
            // pitch.
            phase -= std::floor(phase);
        }
        samples_[i] += note.amplitude * Envelope(t, note) * value;
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& s : samples_) s *= scale;
}

AudioClipPtr Synth::Take(std::string name) {
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples_), 1, kFrequency);
}

AudioClipPtr Synth::TakeLoop(std::string name, float crossfadeSeconds) {
    // At most half the buffer, so the tail being faded out never overlaps the samples it is mixed
    // into.
    const size_t fade = std::min(SampleIndex(crossfadeSeconds), samples_.size() / 2);
    const size_t length = samples_.size() - fade;
    // The end of the loop runs on into its beginning: the samples that followed the cut
    // are faded out over the first ones, which fade in.
    for (size_t i = 0; i < fade; ++i) {
        // Sample 0 becomes exactly samples_[length], the one that followed the last sample kept,
        // so the jump back to the start is as smooth as the original run.
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        samples_[i] = samples_[i] * in + samples_[length + i] * (1.0f - in);
    }
    samples_.resize(length);
    return Take(std::move(name));
}

}  // namespace engine
