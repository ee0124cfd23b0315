/*
 * Builds a three-state graph before each test, then sets parameters and checks which state the
 * animator is in and which values it kept. Setters only store values; the state changes when a
 * frame passes or Evaluate is called, so the transition tests set first, evaluate next and look
 * last. Stand and Walk follow one boolean, Hit is reached from any state by a trigger together
 * with a number, and Hit is left for Stand once "Walk_ID" exceeds 1.5.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

using engine::Animator;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using Condition = engine::Animator::Condition;
using Mode = engine::Animator::Condition::Mode;

namespace {

// A character's animator: standing, walking while "CanWalk", and a reaction state
// entered from anywhere on the trigger "Trigger" when "Trigger_ID" is 3.
class AnimatorTest : public testsupport::EngineFixture {
protected:
    AnimatorTest() {
        anim.AddParameter("Trigger", Animator::ParameterType::Trigger);
        anim.AddParameter("Trigger_ID", Animator::ParameterType::Float);
        anim.AddState("Stand");
        anim.AddState("Walk");
        anim.AddState("Hit");
        // "CanWalk" and "Walk_ID" are not declared above; the conditions only name them, and the
        // tests give them values through the setters.
        anim.AddTransition("Stand", "Walk", {{"CanWalk", Mode::If}});
        anim.AddTransition("Walk", "Stand", {{"CanWalk", Mode::IfNot}});
        anim.AddTransition(std::string(Animator::kAnyState), "Hit",
                           {{"Trigger", Mode::If}, {"Trigger_ID", Mode::Equals, 3.0f}});
        anim.AddTransition("Hit", "Stand", {{"Walk_ID", Mode::Greater, 1.5f}});
    }

    Animator& anim = GameObject::Create("customer").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndUnknownOnesReadAsZero) {
    anim.SetBool("CanWalk", true);
    anim.SetFloat("Stand_ID", 2.5f);
    // "Lives" was not declared before: the setter creates it, with the type that parameterType
    // reports below.
    anim.SetInteger("Lives", 3);
    EXPECT_TRUE(anim.GetBool("CanWalk"));
    EXPECT_FLOAT_EQ(anim.GetFloat("Stand_ID"), 2.5f);
    EXPECT_EQ(anim.GetInteger("Lives"), 3);
    EXPECT_FALSE(anim.GetBool("CanRun"));
    EXPECT_FLOAT_EQ(anim.GetFloat("Run_ID"), 0.0f);
    EXPECT_EQ(anim.parameterType("Lives"), Animator::ParameterType::Int);
    // The GetBool above did not create "CanRun": reading an unknown name leaves it unknown.
    EXPECT_EQ(anim.parameterType("CanRun"), std::nullopt);
}

TEST_F(AnimatorTest, ASetterOfTheWrongTypeOrANaNIsRefusedWithAWarning) {
    anim.SetFloat("Trigger_ID", 3.0f);
    // The 3.0 stored above has to survive this call and the NaN after it.
    anim.SetInteger("Trigger_ID", 7);
    anim.SetFloat("Trigger_ID", std::nanf(""));
    anim.SetBool("Trigger", true);
    EXPECT_FLOAT_EQ(anim.GetFloat("Trigger_ID"), 3.0f);
    EXPECT_EQ(anim.GetInteger("Trigger_ID"), 0);  // read as its own type only
    EXPECT_FALSE(anim.IsTriggerSet("Trigger"));
    EXPECT_TRUE(Log::Contains("Animator: parameter 'Trigger_ID' is of type float, not int", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("Animator: refused NaN for 'Trigger_ID'", LogLevel::Warning));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatFiresOnIt) {
    anim.SetFloat("Trigger_ID", 3.0f);
    anim.SetTrigger("Trigger");
    EXPECT_TRUE(anim.IsTriggerSet("Trigger"));
    frames(1);
    EXPECT_EQ(anim.currentState(), "Hit");
    EXPECT_FALSE(anim.IsTriggerSet("Trigger"));
    anim.SetFloat("Walk_ID", 2.0f);
    // "Walk_ID" at 2 passes the "greater than 1.5" condition. "Trigger_ID" is still 3, so a
    // trigger left set would lead into "Hit" again.
    frames(1);
    EXPECT_EQ(anim.currentState(), "Stand");  // not back to "Hit": the trigger was used up
    frames(3);
    EXPECT_EQ(anim.currentState(), "Stand");
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeWaitsUntilOneCan) {
    anim.SetTrigger("Trigger");  // "Trigger_ID" is still 0
    // Both conditions of the transition must hold: 0 is not 3, so the trigger stays set.
    frames(2);
    EXPECT_EQ(anim.currentState(), "Stand");
    EXPECT_TRUE(anim.IsTriggerSet("Trigger"));
    anim.SetFloat("Trigger_ID", 3.0f);
    frames(1);
    EXPECT_EQ(anim.currentState(), "Hit");
    anim.SetTrigger("Trigger");
    anim.ResetTrigger("Trigger");
    EXPECT_FALSE(anim.IsTriggerSet("Trigger"));
}

TEST_F(AnimatorTest, OneTransitionAFrameFollowingTheBooleans) {
    EXPECT_EQ(anim.currentState(), "Stand");  // the first state added
    anim.SetBool("CanWalk", true);
    frames(1);
    EXPECT_EQ(anim.currentState(), "Walk");
    anim.SetBool("CanWalk", false);
    // A direct call makes the transition without a frame passing.
    anim.Evaluate();
    EXPECT_EQ(anim.currentState(), "Stand");
}

}  // namespace
