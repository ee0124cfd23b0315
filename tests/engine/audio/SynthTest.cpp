/*
 * Builds short clips from known notes and checks their samples, which needs no sound device. Each
 * test adds notes to a Synth, may normalise them, then takes the clip out as a one-shot or a loop.
 * Lengths are derived from kFrequency, so the checks hold at whatever rate it states.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/audio/Synth.h"
#include "tests/support/ClipChecks.h"

using engine::Synth;
using Wave = Synth::Wave;

namespace {

TEST(SynthTest, ClipsAreMonoAtTheSynthsRateAndTheirStatedLength) {
    Synth synth(0.5f);
    synth.AddNote({.start = 0.1f, .duration = 0.2f, .hz = 440.0f});
    const engine::AudioClipPtr clip = synth.Take("beep");
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), Synth::kFrequency);
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(Synth::kFrequency / 2));
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Silent before the note and after it.
    EXPECT_EQ(clip->samples()[Synth::kFrequency / 20], 0.0f);
    // The note sounds from 0.1 s to 0.3 s; these two samples lie at 0.05 s and 0.4 s, clear of
    // both edges.
    EXPECT_EQ(clip->samples()[Synth::kFrequency * 2 / 5], 0.0f);
}

TEST(SynthTest, ALengthThatIsNotPositiveMakesAnEmptyClip) {
    // NaN fails every ordered comparison, so a guard written as seconds <= 0 would let it through.
    for (float seconds : {0.0f, -1.0f, std::nanf("")}) {
        Synth synth(seconds);
        synth.AddNote({.start = 0.0f, .duration = 1.0f});
        EXPECT_TRUE(synth.Take("none")->samples().empty()) << seconds;
    }
}

TEST(SynthTest, LoudNotesAreKeptWithinFullScale) {
    Synth synth(0.2f);
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise})
        synth.AddNote({.start = 0.0f, .duration = 0.2f, .hz = 300.0f, .amplitude = 3.0f, .wave = wave});
    EXPECT_TRUE(testsupport::InRange(*synth.Take("loud")));
}

TEST(SynthTest, NormalizeSetsTheLoudestSampleAndLeavesSilenceAlone) {
    Synth tone(0.1f);
    tone.AddNote({.start = 0.0f, .duration = 0.1f, .hz = 200.0f, .amplitude = 0.1f, .wave = Wave::Square});
    tone.Normalize(0.8f);
    const auto clip = tone.Take("tone");
    float loudest = 0.0f;
    for (float s : clip->samples()) loudest = std::max(loudest, std::abs(s));
    EXPECT_NEAR(loudest, 0.8f, 1e-5f);

    // Silence has a peak of zero: a gain worked out as 0.8 / 0 would turn the samples into NaN,
    // which fails the comparison below.
    Synth silence(0.1f);
    silence.Normalize(0.8f);
    const auto quiet = silence.Take("silence");
    for (float s : quiet->samples()) ASSERT_EQ(s, 0.0f);
}

TEST(SynthTest, NoiseIsTheSameOnEveryRun) {
    auto make = [] {
        Synth synth(0.1f);
        synth.AddNote({.start = 0.0f, .duration = 0.1f, .hz = 3000.0f, .wave = Wave::Noise});
        return synth.Take("hiss")->samples();
    };
    const auto first = make();
    EXPECT_EQ(first, make());
    // Guards against a constant output, which would also repeat on every run.
    EXPECT_NE(first[100], first[200]);
}

TEST(SynthTest, ALoopIsShorterByItsCrossfadeAndJoinsWithoutAClick) {
    // A saw whose period does not divide the length: cut plainly, it would jump at the seam.
    Synth synth(1.05f);
    // 7.3 Hz over the one second that is kept makes 7.3 periods, so the ends do not meet by
    // themselves. Zero attack and release keep the envelope from hiding the seam.
    synth.AddNote({.start = 0.0f, .duration = 1.05f, .hz = 7.3f, .amplitude = 0.9f, .wave = Wave::Saw,
                   .attack = 0.0f, .release = 0.0f});
    const auto loop = synth.TakeLoop("hum", 0.05f);
    EXPECT_NEAR(loop->length(), 1.0f, 1.0f / Synth::kFrequency);
    EXPECT_LE(testsupport::SeamStep(*loop), 2.0f * testsupport::LargestStep(*loop));
}

}  // namespace
