/*
 * Checks the OpenAL backend with a real mixer running in real time on a null output, so no sound
 * card is needed. The fixture opens the backend and installs it; tests then play short generated
 * clips through ordinary sources and let time pass with RunUntil or RunFor, which keep calling
 * Advance as the game's frames would. The length of a clip matters: short ones must end within the
 * wait, and long ones must outlast the checks made while they play. The last test runs in a
 * process of its own, because the choice of driver is read only once.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::OpenAlAudioBackend;

namespace {

// Makes a clip with a constant level at 8000 samples per second, so 0.05 s is 400 samples. The
// samples decide the clip's length here.
AudioClipPtr Tone(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f), 0.25f);
    return std::make_shared<AudioClip>(name, std::move(samples), 1, 8000);
}

// Runs OpenAL Soft on its null output: a real mixer, in real time, with no sound card.
class OpenAlTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // Has to come before Open, because OpenAL reads its drivers once per process.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string whyNot;
        std::unique_ptr<OpenAlAudioBackend> opened = OpenAlAudioBackend::Open(whyNot);
        // A skip in SetUp also skips the test's body, so no test runs with a null backend pointer.
        if (!opened) GTEST_SKIP() << "OpenAL Soft's null output is unavailable: " << whyNot;
        backend = opened.get();
        AudioBackend::install(std::move(opened));
        AudioListener::setPause(false);
        AudioListener::setVolume(1.0f);
    }
    void TearDown() override {
        // The base class cleans up while the OpenAL backend is still installed. Only then does the
        // silent one take its place, so later tests do not inherit a real mixer.
        EngineFixture::TearDown();
        AudioListener::setPause(false);
        AudioBackend::install(std::make_unique<engine::SilentAudioBackend>());
    }

    AudioSource& MakeSource(const std::string& name, AudioClipPtr clip, bool loop = false) {
        AudioSource& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(std::move(clip));
        source.setLoop(loop);
        return source;
    }

    // Lets real time pass with a frame's backend update every 10 ms, until done says
    // so or the time is up; returns whether it was done.
    bool RunUntil(const std::function<bool()>& done, int milliseconds) {
        // Zero is included, so done is checked once before any sleep and 1000 ms makes 101 rounds.
        // Sleeping may take longer than asked, so the limit is a least time, not an exact one.
        for (int waited = 0; waited <= milliseconds; waited += 10) {
            backend->Advance(0.01f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void RunFor(int milliseconds) {
        // A condition that is never met makes RunUntil use up the whole time while still updating
        // the backend.
        RunUntil([] { return false; }, milliseconds);
    }

    OpenAlAudioBackend* backend = nullptr;
};

TEST_F(OpenAlTest, AClipPlaysToItsEndAndTheSourceStops) {
    // The second clip has a name and a length but no samples. It too must end in time and give its
    // voice back.
    for (AudioClipPtr clip : {Tone("beep", 0.05f), std::make_shared<AudioClip>("named only", 0.05f)}) {
        AudioSource& source = MakeSource("speaker", clip);
        source.Play();
        EXPECT_TRUE(source.isPlaying()) << clip->name;
        EXPECT_TRUE(RunUntil([&] { return !source.isPlaying(); }, 1000)) << clip->name;
        // The mixer may end the clip just after a frame's update: the next one frees its voice.
        backend->Advance(0.01f);
        EXPECT_EQ(backend->busyVoices(), 0) << clip->name;
    }
}

TEST_F(OpenAlTest, ALoopPlaysOnUntilStopped) {
    AudioSource& music = MakeSource("music", Tone("tune", 0.03f), true);
    music.Play();
    // Four times the clip's 0.03 s, so a source that did not loop would have ended.
    RunFor(120);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(backend->busyVoices(), 0);
}

TEST_F(OpenAlTest, OneShotsTakeTheirOwnVoicesOverTheMusicAndStopCutsThemToo) {
    AudioSource& source = MakeSource("controller", Tone("tune", 1.0f), true);
    source.Play();
    source.PlayOneShot(Tone("click", 1.0f));
    source.PlayOneShot(Tone("tick", 1.0f));
    // One voice for the loop and one for each one-shot. The clips last a second, so none runs out
    // before this count.
    EXPECT_EQ(backend->busyVoices(), 3);
    source.Stop();
    EXPECT_EQ(backend->busyVoices(), 0);
}

TEST_F(OpenAlTest, TheListenersPauseHoldsSoundsThatDoNotIgnoreIt) {
    AudioSource& held = MakeSource("held", Tone("beep", 0.05f));
    AudioSource& free = MakeSource("menu", Tone("beep", 0.05f));
    free.setIgnoreListenerPause(true);
    held.Play();
    AudioListener::setPause(true);
    free.Play();  // starting while the listener holds everything
    AudioSource& late = MakeSource("late", Tone("beep", 0.05f));
    late.Play();
    // The free clip reaching its end shows that more than a clip's length has passed, so the two
    // sources still playing below are really held and not just unfinished.
    EXPECT_TRUE(RunUntil([&] { return !free.isPlaying(); }, 1000));
    EXPECT_TRUE(held.isPlaying());
    EXPECT_TRUE(late.isPlaying());

    AudioListener::setPause(false);
    EXPECT_TRUE(RunUntil([&] { return !held.isPlaying() && !late.isPlaying(); }, 1000));
}

TEST_F(OpenAlTest, APausedSourceWaitsForUnPause) {
    AudioSource& source = MakeSource("speaker", Tone("beep", 0.05f));
    source.Play();
    source.Pause();
    // More than twice the clip's length; without the pause it would have ended by now.
    RunFor(120);
    EXPECT_EQ(backend->State(source), AudioBackend::PlayState::Paused);
    source.UnPause();
    EXPECT_EQ(backend->State(source), AudioBackend::PlayState::Playing);
    EXPECT_TRUE(RunUntil([&] { return !source.isPlaying(); }, 1000));
}

TEST_F(OpenAlTest, WhenEveryVoiceIsBusyTheOldestOneShotMakesWayAndOtherwiseTheSoundIsDropped) {
    const AudioClipPtr longClip = Tone("long", 2.0f);
    AudioSource& shots = MakeSource("shots", longClip);
    // Fills every voice with one-shots, so the music can start only by taking one of theirs, and
    // the busy count stays the same.
    for (int i = 0; i < OpenAlAudioBackend::kVoiceCount; ++i) shots.PlayOneShot(longClip);
    AudioSource& music = MakeSource("music", longClip, true);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(backend->busyVoices(), OpenAlAudioBackend::kVoiceCount);

    std::vector<AudioSource*> loops;
    // Starts at 1 because the music already has a voice: these loops take the remaining
    // kVoiceCount - 1, each pushing out one more one-shot.
    for (int i = 1; i < OpenAlAudioBackend::kVoiceCount; ++i) {
        loops.push_back(&MakeSource("loop" + std::to_string(i), longClip, true));
        loops.back()->Play();
    }
    EXPECT_TRUE(loops.back()->isPlaying());  // the last one-shot made way
    EXPECT_TRUE(music.isPlaying());
    AudioSource& extra = MakeSource("extra", longClip, true);
    // Every voice now holds a looping source, and those do not make way, so this sound is dropped
    // with a warning.
    extra.Play();
    EXPECT_FALSE(extra.isPlaying());
    EXPECT_TRUE(engine::Log::Contains("OpenAL: every voice is busy; a sound was dropped", engine::LogLevel::Warning));
}

TEST_F(OpenAlTest, AClipsSamplesLeaveTheDeviceOnceNothingHoldsTheClip) {
    AudioClipPtr clip = Tone("beep", 0.05f);
    AudioSource& source = MakeSource("speaker", clip);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_EQ(backend->uploadedClips(), 1);  // uploaded once for both
    source.Stop();
    // Both holders, the source and the local pointer, have to let go. The upload is then freed by
    // the next Advance, so whatever the backend keeps must not hold the clip alive.
    source.setClip(nullptr);
    clip.reset();
    backend->Advance(0.01f);
    EXPECT_EQ(backend->uploadedClips(), 0);
}

// OpenAL reads its drivers once per process, so this runs in a fresh one.
TEST(AudioDeviceDeathTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSo) {
    // This style starts the test program again for the child, so OpenAL has not yet read its
    // drivers when the variable is set there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code, so the three conditions are joined into
    // one: 0 when all of them hold, 1 otherwise.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            engine::Log::setEcho(false);
            const bool sound = engine::InstallDeviceAudio();
            const bool silent = dynamic_cast<engine::SilentAudioBackend*>(&AudioBackend::current()) != nullptr;
            const bool said = engine::Log::Contains(
                "Audio: no sound device could be opened; the game runs without sound", engine::LogLevel::Info);
            std::exit(!sound && silent && said ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
