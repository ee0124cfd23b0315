/*
 * Checks what a frame loop does to the engine's shared state: input, pointer, listener, audio and
 * time. Tests build a loop on the fixture's engine and run frames of a chosen length by hand, so
 * the results depend on the lengths passed in, not on the machine's clock. A loop also takes stop
 * requests, which are made through a static call and read back from the loop object.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gmock/gmock.h>

#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Pointer.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::FrameLoop;
using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::LogLevel;
using engine::Time;

namespace {

using FrameLoopTest = testsupport::EngineFixture;

TEST_F(FrameLoopTest, ALoopStartsAFreshGamesInputAndListener) {
    // All of this state is global, so without a reset it would carry over from one game into the
    // next.
    Input::PressKey("Escape");
    Input::SetAxis("Vertical", 1.0f);
    engine::Pointer::Down({10.0f, 10.0f});
    AudioListener::setVolume(0.2f);
    AudioListener::setPause(true);

    FrameLoop loop(engine);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(engine::Pointer::isDown());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(FrameLoopTest, EachFrameLetsTheAudioRunOnByItsRealLength) {
    engine::AudioBackend::install(std::make_unique<engine::SilentAudioBackend>());
    AudioSource& jingle = GameObject::Create("jingle").AddComponent<AudioSource>();
    // Playing on awake is off so that the clip starts at the Play() below, and the frames counted
    // from there are its whole playing time.
    jingle.setPlayOnAwake(false);
    jingle.setClip(std::make_shared<AudioClip>("level_clear", 0.5f));
    FrameLoop loop(engine);
    jingle.Play();
    Time::setTimeScale(0.0f);  // a frozen game still hears real time pass
    // 29 frames last about 0.483 s, just short of the 0.5 s clip; the 30th reaches its end.
    for (int i = 0; i < 29; ++i) loop.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(jingle.isPlaying());
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_EQ(loop.framesRun(), 30u);
}

TEST_F(FrameLoopTest, FramesThatAreNotAPositiveFiniteLengthAreRefused) {
    FrameLoop loop(engine);
    for (const float bad : {0.0f, -0.1f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        loop.RunFrame(bad);
        // Checked after each length, so a failure names the one that was let through.
        EXPECT_EQ(loop.framesRun(), 0u) << bad;
    }
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_TRUE(Log::Contains("FrameLoop: refused a frame whose length is not a positive number", LogLevel::Warning));
}

TEST_F(FrameLoopTest, AStopRequestReachesTheRunningLoopOnly) {
    FrameLoop::RequestStop();  // nothing runs yet
    FrameLoop loop(engine);
    // The earlier request is not kept for a loop created after it.
    EXPECT_FALSE(loop.stopRequested());
    FrameLoop::RequestStop();
    EXPECT_TRUE(loop.stopRequested());
    loop.ClearStopRequest();
    EXPECT_FALSE(loop.stopRequested());
}

}  // namespace
