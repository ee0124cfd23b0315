/*
 * Runs position, scale and rotation tweens frame by frame and compares where they stand with
 * values worked out from elapsed time over duration. Slide builds the tween many cases use and
 * ties its finish event to a counter. Frame counts given without a length run at 60 per second, so
 * 18 frames are 0.3 s. Checks on the way allow a small error, but a tween that has ended must
 * stand on its end value exactly.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TransformTweens.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Time;
using engine::Tween;
using engine::TweenPosition;
using engine::TweenRotation;
using engine::TweenScale;
using testing_support::VecNear;

namespace {

class TweenTest : public testsupport::EngineFixture {
protected:
    // Slides from x = 0 to x = 100 over 0.6 s, counting finishes.
    TweenPosition& Slide(const char* name = "missionModeAnim[0]") {
        TweenPosition& tween = GameObject::Create(name).AddComponent<TweenPosition>();
        tween.from = {0, 0, 0};
        tween.to = {100, 0, 0};
        tween.setDuration(0.6f);
        tween.onFinished.Add([this] { ++finished; });
        return tween;
    }
    static float X(const Tween& tween) { return tween.transform().localPosition().x; }

    int finished = 0;
};

TEST_F(TweenTest, ALinearTweenIsHalfWayAtHalfTimeAndStopsExactlyAtItsEnd) {
    for (const float frame : {1.0f / 120.0f, 0.013f, 0.0199f}) {
        finished = 0;
        TweenPosition& tween = Slide();
        // The cast rounds down, so this stretch can fall short of 0.3 s: 0.013 s fits 23 times,
        // which is 0.299 s and an x of about 49.83. The check therefore uses half * frame, not 50.
        const int half = static_cast<int>(0.3f / frame);
        frames(half, frame);
        EXPECT_NEAR(X(tween), 100.0f * half * frame / 0.6f, 1e-3f) << "frames of " << frame;
        EXPECT_TRUE(tween.enabled());

        // The extra frame makes up for what the cast dropped, so both stretches together pass 0.6
        // s: 23 + 25 frames of 0.013 s are 0.624 s.
        frames(static_cast<int>(std::ceil(0.3f / frame)) + 1, frame);
        EXPECT_EQ(X(tween), 100.0f) << "frames of " << frame;
        EXPECT_FALSE(tween.enabled());
        frames(10, frame);
        EXPECT_EQ(finished, 1) << "frames of " << frame;
        GameObject::Destroy(tween.gameObject());
        frames(1, frame);
    }
}

TEST_F(TweenTest, EaseOutBackOvershootsAndSettlesOnTheEnd) {
    EXPECT_FLOAT_EQ(Tween::Ease(Tween::Method::EaseOutBack, 0.0f), 0.0f);
    // The common ease-out-back curve gives 1 - 2.70158 * 0.064 + 1.70158 * 0.16 = 1.0994 here,
    // beyond the end value of 1.
    EXPECT_NEAR(Tween::Ease(Tween::Method::EaseOutBack, 0.6f), 1.0994f, 1e-4f);
    EXPECT_FLOAT_EQ(Tween::Ease(Tween::Method::EaseOutBack, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Tween::Ease(Tween::Method::Linear, 0.3f), 0.3f);

    TweenScale& pop = GameObject::Create("scaler").AddComponent<TweenScale>();
    pop.from = glm::vec3(0.0f);
    pop.to = glm::vec3(1.0f);
    pop.setDuration(0.5f);
    pop.setMethod(Tween::Method::EaseOutBack);
    frames(18);  // 0.3 s: factor 0.6
    EXPECT_TRUE(VecNear(pop.transform().localScale(), glm::vec3(1.0994f), 1e-3f));
    frames(13);
    EXPECT_TRUE(VecNear(pop.transform().localScale(), glm::vec3(1.0f), 0.0f));
}

TEST_F(TweenTest, PlayingBackwardsMidWayTurnsAboutWhereTheTweenStands) {
    TweenPosition& gate = Slide("gate[0]");
    frames(18);  // 0.3 s
    gate.PlayReverse();
    frames(6);  // 0.1 s back
    EXPECT_NEAR(X(gate), 100.0f * (0.3f - 0.1f) / 0.6f, 1e-3f);
    EXPECT_FALSE(gate.forwards());
    // Only 0.2 s of the way back is left and 20 frames last 0.33 s. Reaching the start counts as a
    // finish too.
    frames(20);
    EXPECT_EQ(X(gate), 0.0f);
    EXPECT_FALSE(gate.enabled());
    EXPECT_EQ(finished, 1);

    gate.PlayForward();  // enabling plays again
    frames(6);
    EXPECT_NEAR(X(gate), 100.0f * 0.1f / 0.6f, 1e-3f);
}

TEST_F(TweenTest, ResetPutsTheObjectAtTheStartOfItsDirectionAndTheDelayCountsAgain) {
    TweenPosition& tween = Slide("tweenPos");
    tween.setDelay(0.1f);
    frames(6);  // exactly the delay
    EXPECT_EQ(X(tween), 0.0f);
    frames(6);
    EXPECT_NEAR(X(tween), 100.0f * 0.1f / 0.6f, 1e-3f);

    tween.ResetToBeginning();
    EXPECT_EQ(X(tween), 0.0f);
    frames(9);  // the delay again, then 0.05 s of the move
    EXPECT_NEAR(X(tween), 100.0f * 0.05f / 0.6f, 1e-3f);

    tween.setEnabled(false);
    tween.PlayReverse();
    tween.ResetToBeginning();  // backwards begins at the far end
    EXPECT_EQ(X(tween), 100.0f);
}

TEST_F(TweenTest, LoopStartsOverAndPingPongTurnsAboutAtEachEnd) {
    TweenPosition& loop = Slide("loop");
    loop.setStyle(Tween::Style::Loop);
    TweenPosition& pingPong = Slide("pingPong");
    pingPong.setStyle(Tween::Style::PingPong);
    // The loop is 0.2 s into its second pass, at 33.3. The ping-pong turned at 0.6 s and has come
    // 0.2 s back, to 66.7.
    frames(48);  // 0.8 s
    EXPECT_NEAR(X(loop), 100.0f * 0.2f / 0.6f, 1e-3f);
    EXPECT_NEAR(X(pingPong), 100.0f * 0.4f / 0.6f, 1e-3f);
    EXPECT_FALSE(pingPong.forwards());
    frames(60);  // 1.8 s: the ping-pong turned at 0 after 1.2 s
    EXPECT_NEAR(X(pingPong), 100.0f * 0.6f / 0.6f, 1e-3f);
    // 1.8 s is exactly three passes, where a loop jumps from end to start, so its place is not
    // checked, only that it still runs.
    EXPECT_TRUE(loop.enabled());
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, UiTweensRunOnRealTimeWhileTheGameIsFrozenUnlessToldOtherwise) {
    TweenPosition& menu = Slide("menuTween");
    TweenPosition& world = Slide("carTween");
    world.setIgnoreTimeScale(false);
    Time::setTimeScale(0.0f);
    frames(18);
    EXPECT_NEAR(X(menu), 50.0f, 1e-3f);
    EXPECT_EQ(X(world), 0.0f);
}

TEST_F(TweenTest, ARotationTweenTurnsEachAngleOnItsOwnAndADisabledTweenStopsWhereItIs) {
    TweenRotation& wheel = GameObject::Create("tweenRotaionList[0]").AddComponent<TweenRotation>();
    // With from and the duration left at their defaults, 15 frames make a quarter turn, so a turn
    // takes one second. 0 and 360 degrees are the same orientation: the angles must be blended as
    // numbers, or the wheel would not move.
    wheel.to = {0, 360, 0};
    wheel.setStyle(Tween::Style::Loop);
    frames(15);  // a quarter turn of the second
    EXPECT_TRUE(VecNear(wheel.transform().forward(), {1, 0, 0}, 1e-4f));
    frames(15);
    EXPECT_TRUE(VecNear(wheel.transform().forward(), {0, 0, -1}, 1e-4f));
    wheel.setEnabled(false);
    frames(10);
    EXPECT_TRUE(VecNear(wheel.transform().forward(), {0, 0, -1}, 1e-4f));
}

TEST_F(TweenTest, AZeroDurationJumpsToTheEndAndBadTimesAreIgnored) {
    TweenPosition& tween = Slide();
    // Unusable values leave the earlier ones standing, while the zero set below is accepted and
    // ends the move within one frame.
    tween.setDuration(std::nanf(""));
    tween.setDelay(-1.0f);
    EXPECT_FLOAT_EQ(tween.duration(), 0.6f);
    EXPECT_FLOAT_EQ(tween.delay(), 0.0f);
    tween.setDuration(0.0f);
    frames(1);
    EXPECT_EQ(X(tween), 100.0f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
