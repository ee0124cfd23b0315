#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class TimeTest : public testsupport::EngineFixture {};

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    struct Counter : engine::Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = engine::Time::deltaTime();
        }
    };
    auto& counter = engine::GameObject::Create("c").AddComponent<Counter>();
    frames(60);  // one second of 1/60 s frames
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-5f);

    engine::Time::setTimeScale(0.5f);
    frames(60);
    EXPECT_EQ(counter.steps, 75);
    EXPECT_NEAR(engine::Time::time(), 1.5f, 1e-5f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 2.0f, 1e-5f);
}

TEST_F(TimeTest, LongFramesAreCappedForTheGameClock) {
    frames(1, 5.0f);
    EXPECT_NEAR(engine::Time::time(), engine::Time::kMaximumDeltaTime, 1e-6f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 5.0f, 1e-6f);
}

}  // namespace
