/*
 * Checks when routines resume and what ends them. The Stepper's coroutines write to its journal
 * after each wait, and the tests run a set number of frames and compare what was reached.
 * Game-time waits follow the time scale, real-time waits do not, and frame and physics waits
 * follow their own counters. A started routine belongs to its component and ends with it.
 */
#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;
using testing::ElementsAre;

namespace {

// A component whose routines write what they reach into a journal.
class Stepper : public engine::Component {
public:
    std::vector<std::string> journal;

    Routine Seconds(float s) {
        journal.push_back("begin");
        co_await engine::WaitForSeconds(s);
        journal.push_back("game");
    }
    Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        journal.push_back("real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame();
            journal.push_back("frame " + std::to_string(engine::Time::frameCount()));
        }
    }
    Routine Steps() {
        co_await engine::NextPhysicsStep();
        journal.push_back("step " + std::to_string(engine::Time::physicsStepCount()));
    }
    // The flag is captured by reference so that later changes are seen; the caller's variable must
    // live as long as the routine waits.
    Routine Until(const bool& flag) {
        co_await engine::WaitUntil([&flag] { return flag; });
        journal.push_back("until");
    }
    // Never finishes by itself, so the count goes on rising until something stops the routine. It
    // writes through a reference to the caller's variable, which has to outlive it.
    static Routine CountFrames(int& count) {
        for (;;) {
            co_await engine::NextFrame();
            ++count;
        }
    }
    Routine Inner() {
        journal.push_back("inner begin");
        co_await engine::NextFrame();
        journal.push_back("inner end");
    }
    Routine Outer() {
        journal.push_back("outer begin");
        co_await Inner();
        journal.push_back("outer end");
    }
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    Stepper& stepper = GameObject::Create("stepper").AddComponent<Stepper>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtStart) {
    stepper.StartRoutine(stepper.Seconds(1.0f));
    EXPECT_THAT(stepper.journal, ElementsAre("begin"));
}

TEST_F(RoutineTest, GameSecondsWaitWhileTimeIsFrozenRealSecondsDoNot) {
    engine::Time::setTimeScale(0.0f);
    stepper.StartRoutine(stepper.Seconds(0.5f));
    stepper.StartRoutine(stepper.Realtime(0.5f));
    // Far more than half a second of real time, so the real wait ends while the game wait has not
    // moved.
    frames(60);
    EXPECT_THAT(stepper.journal, ElementsAre("begin", "real"));
    EXPECT_EQ(engine::Time::physicsStepCount(), 0u) << "no physics steps while time is frozen";
    engine::Time::setTimeScale(1.0f);
    // Half a second takes 30 default frames: after 29 the wait is still open, and the next one
    // ends it. The frozen frames counted for nothing.
    frames(29);
    EXPECT_THAT(stepper.journal, ElementsAre("begin", "real"));
    frames(1);
    EXPECT_THAT(stepper.journal, ElementsAre("begin", "real", "game"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // Brings the frame count to 1 before the start, so the first resumption falls in frame 2 and
    // not in the frame already over.
    frames(1);
    stepper.StartRoutine(stepper.Frames());
    frames(3);
    EXPECT_THAT(stepper.journal, ElementsAre("frame 2", "frame 3", "frame 4"));
}

TEST_F(RoutineTest, NextPhysicsStepResumesAfterTheStep) {
    stepper.StartRoutine(stepper.Steps());
    // Half a physics step of 0.02 s; the second such frame completes it.
    frames(1, 0.01f);
    EXPECT_TRUE(stepper.journal.empty());
    frames(1, 0.01f);
    EXPECT_THAT(stepper.journal, ElementsAre("step 1"));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    stepper.StartRoutine(stepper.Until(flag));
    frames(5);
    EXPECT_TRUE(stepper.journal.empty());
    flag = true;
    frames(1);
    EXPECT_THAT(stepper.journal, ElementsAre("until"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    stepper.StartRoutine(stepper.Outer());
    EXPECT_THAT(stepper.journal, ElementsAre("outer begin", "inner begin"));
    frames(1);
    // The outer routine goes on in the same frame in which the inner one ends, with no extra frame
    // between them.
    EXPECT_THAT(stepper.journal, ElementsAre("outer begin", "inner begin", "inner end", "outer end"));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionOrStopAll) {
    struct Case {
        const char* what;
        std::function<void(Stepper&)> stop;
    };
    const Case cases[] = {
        {"deactivation", [](Stepper& s) { s.gameObject().SetActive(false); }},
        {"destruction", [](Stepper& s) { GameObject::Destroy(s.gameObject()); }},
        {"StopAllRoutines", [](Stepper& s) { s.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Stepper& s = GameObject::Create(c.what).AddComponent<Stepper>();
        int count = 0;
        s.StartRoutine(Stepper::CountFrames(count));
        frames(2);
        EXPECT_EQ(count, 2) << c.what;
        c.stop(s);
        frames(1);  // destruction itself takes effect at the end of this frame
        const int atStop = count;
        // Two counts before the stop, and at most one more, since a destroyed object lives to the
        // end of its frame.
        EXPECT_LE(atStop, 3) << c.what;
        frames(3);
        // The routine must be gone by now, as count goes out of scope with this pass of the loop.
        EXPECT_EQ(count, atStop) << c.what;
    }
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    stepper.StartRoutine(stepper.Frames());
    stepper.setEnabled(false);
    frames(1);
    // Unlike deactivating the object, disabling the component lets the routine resume.
    EXPECT_EQ(stepper.journal.size(), 1u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    stepper.gameObject().SetActive(false);
    // Zero is the answer for a routine that was not started, and a warning goes to the log.
    EXPECT_EQ(stepper.StartRoutine(stepper.Frames()), 0u);
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Warning);
}

TEST_F(RoutineTest, DelayedCallsCountGameTimeAndDieWithTheirComponent) {
    int calls = 0;
    stepper.Invoke([&] { ++calls; }, 0.1f);
    engine::Time::setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(calls, 0);
    engine::Time::setTimeScale(1.0f);
    // The delay of 0.1 s is six default frames; the 30 frozen ones before did not shorten it.
    frames(6);
    EXPECT_EQ(calls, 1);
    frames(10);
    EXPECT_EQ(calls, 1) << "a delayed call runs once";

    stepper.Invoke([&] { ++calls; }, 0.1f);
    EXPECT_TRUE(stepper.IsInvoking());
    stepper.CancelInvoke();
    EXPECT_FALSE(stepper.IsInvoking());
    frames(10);
    EXPECT_EQ(calls, 1);

    stepper.Invoke([&] { ++calls; }, 0.1f);
    // The stepper reference is dead after the next frame, so only the local counter is read from
    // here on.
    GameObject::Destroy(stepper.gameObject());
    frames(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
