/*
 * Checks which animator parameters a visitor sets for its activities, when alerted, and on the
 * keys. A test builds a visitor, chooses its activities, runs a frame to start it and then calls
 * an activity method or presses a key. The outcome is read back from the animator: one boolean per
 * family of animations and a number that picks the animation within the family. Delayed steps of
 * an alert are reached by running frames.
 */
#include "play/CharacterBehaviour.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using Visitor = CharacterBehaviour;

// Key state is shared by the whole process, so it is reset both before and after each test. A key
// still held at the end of one test would otherwise reach the next; the key test, for one, ends
// with N down.
class CharacterBehaviourTest : public testsupport::EngineFixture {
protected:
    CharacterBehaviourTest() { engine::Input::Reset(); }
    ~CharacterBehaviourTest() override { engine::Input::Reset(); }

    // A visitor with its animator, started in `initial`.
    Visitor& MakeVisitor(Visitor::InitialActivity initial = Visitor::InitialActivity::Discussion) {
        engine::GameObject& figure = engine::GameObject::Create("visitor");
        animator = &figure.AddComponent<engine::Animator>();
        // The parameters have to exist on the animator before the visitor writes to them and the
        // tests read them.
        Visitor::DeclareParameters(*animator);
        Visitor& visitor = figure.AddComponent<Visitor>();
        visitor.Initial_Activity = initial;
        return visitor;
    }
    // Which family flags are set, in the order CanStand, CanWalk, CanRun, CanDead, CanShoot.
    std::string Flags() const {
        // One digit per flag makes a comparison cover the whole set: "01000" says that walking is
        // on and also that nothing else is.
        std::string flags;
        for (const char* flag : {"CanStand", "CanWalk", "CanRun", "CanDead", "CanShoot"})
            flags += animator->GetBool(flag) ? '1' : '0';
        return flags;
    }

    engine::Animator* animator = nullptr;
};

TEST_F(CharacterBehaviourTest, AnAnimationIsChosenByItsNameNotItsEnumerationNumber) {
    struct Case {
        Visitor::standing stand;
        float id;
    };
    Visitor& visitor = MakeVisitor(Visitor::InitialActivity::Standing);
    // The numbers are those the animator expects for each name, such as 6 for Claping. They are
    // written out here, so reordering the enumeration must not change them.
    for (const Case& c : {Case{Visitor::standing::Claping, 6.0f}, Case{Visitor::standing::Talking_1, 8.0f},
                          Case{Visitor::standing::Cheering, 10.0f}}) {
        visitor.Stand = c.stand;
        frames(1);
        visitor._Standing();
        EXPECT_EQ(Flags(), "10000");
        EXPECT_EQ(animator->GetFloat("Stand_ID"), c.id);
    }
}

// RunNormal has no number of its own, so asking for it leaves even CanRun off instead of playing
// some default run.
TEST_F(CharacterBehaviourTest, ARunWithoutAnIdentifierSelectsNothing) {
    Visitor& visitor = MakeVisitor();
    visitor.Run = Visitor::running::RunNormal;
    frames(1);
    visitor._Running();
    EXPECT_EQ(Flags(), "00000");
    EXPECT_EQ(animator->GetFloat("Run_ID"), 0.0f);
}

TEST_F(CharacterBehaviourTest, WalkingClearsTheStandingChoice) {
    Visitor& visitor = MakeVisitor(Visitor::InitialActivity::Standing);
    visitor.Walk = Visitor::walking::WalkPhone;
    frames(1);
    // The initial standing activity has to be in force first, otherwise there would be nothing for
    // walking to clear.
    EXPECT_EQ(Flags(), "10000");
    visitor._Walking();
    EXPECT_EQ(Flags(), "01000");
    EXPECT_EQ(animator->GetFloat("Walk_ID"), 3.0f);
    EXPECT_EQ(animator->GetFloat("Stand_ID"), 0.0f);
    EXPECT_EQ(animator->GetFloat("Trigger_ID"), 0.0f);
}

// The alert is a chain of delays: look around for OA_standDelay (2 s), run for OA_runDelay (3 s)
// and get hit at 5 s, then fall a second later at 6 s. The checks sit 0.1 s to either side of the
// run and the fall, so rounding in the summed frame times cannot tip them.
TEST_F(CharacterBehaviourTest, RunHittingDeadLooksRunsIsHitAndFallsOnItsTimeline) {
    Visitor& visitor = MakeVisitor();
    visitor.OnAlert_Activity = Visitor::OnAlertActivity::Alert_Run_Hitting_Dead;
    visitor.OA_standDelay = 2.0f;
    visitor.OA_runDelay = 3.0f;
    visitor.Run = Visitor::running::RunWithGun;
    visitor.Trigger = Visitor::hit::HitRight;
    visitor.Death = Visitor::death::DeadBurst;
    frames(1);
    visitor._Alerted();
    EXPECT_TRUE(visitor.Alert);
    EXPECT_EQ(Flags(), "10000");
    EXPECT_EQ(animator->GetFloat("Stand_ID"), 1.0f) << "LookAround";
    frames(95, 0.02f);  // 1.9 s
    EXPECT_EQ(Flags(), "10000");
    frames(10, 0.02f);  // 2.1 s
    EXPECT_EQ(Flags(), "00100");
    EXPECT_EQ(animator->GetFloat("Run_ID"), 1.0f);
    frames(145, 0.02f);  // 5.0 s
    // The hit falls due at exactly 5.0 s, where rounding could place it one frame early or late,
    // so it is checked 0.1 s after.
    frames(5, 0.02f);
    EXPECT_EQ(animator->GetFloat("Trigger_ID"), 2.0f) << "HitRight";
    frames(40, 0.02f);  // 5.9 s
    // The hit changes Trigger_ID only; the visitor stays in the running family until the fall.
    EXPECT_EQ(Flags(), "00100");
    frames(10, 0.02f);  // 6.1 s
    EXPECT_EQ(Flags(), "00010");
    EXPECT_EQ(animator->GetFloat("Death_ID"), 2.0f);
}

TEST_F(CharacterBehaviourTest, TheKeysAlertAndCalmAVisitor) {
    Visitor& visitor = MakeVisitor(Visitor::InitialActivity::Standing);
    visitor.OnAlert_Activity = Visitor::OnAlertActivity::Alert_Handsup;
    visitor.OA_standDelay = 0.5f;
    frames(1);
    engine::Input::PressKey("A");
    frames(1);
    // The key is released after one frame, so the alert has to outlast the key press that caused
    // it.
    engine::Input::ReleaseKey("A");
    EXPECT_TRUE(visitor.Alert);
    // 40 default frames make about 0.67 s, past the 0.5 s delay before the hands go up.
    frames(40);
    EXPECT_EQ(animator->GetFloat("Stand_ID"), 2.0f) << "HandsUp";
    engine::Input::PressKey("N");
    frames(1);
    EXPECT_FALSE(visitor.Alert);
    // The test sets no Stand value, so calming returns to the visitor's default standing choice,
    // number 8.
    EXPECT_EQ(animator->GetFloat("Stand_ID"), 8.0f) << "back to Talking_1";
}

TEST_F(CharacterBehaviourTest, SomeActivitiesOnlyChangeTheAlertFlag) {
    Visitor& visitor = MakeVisitor(Visitor::InitialActivity::Discussion);
    visitor.OnAlert_Activity = Visitor::OnAlertActivity::Alert_Run_Hide_Run;
    frames(1);
    EXPECT_EQ(Flags(), "00000") << "a discussion plays nothing of its own";
    // Alert_Run_Hide_Run has no animation attached, so the flag is the only trace of the alert,
    // even after 100 frames.
    visitor._Alerted();
    frames(100);
    EXPECT_TRUE(visitor.Alert);
    EXPECT_EQ(Flags(), "00000");
}

TEST_F(CharacterBehaviourTest, AVisitorWithoutAnAnimatorSaysSoAndStaysStill) {
    // MakeVisitor would add an animator, so the object is built by hand.
    Visitor& visitor = engine::GameObject::Create("statue").AddComponent<Visitor>();
    frames(1);
    EXPECT_TRUE(engine::Log::Contains("A park visitor needs an Animator on its object; it stays still",
                                      engine::LogLevel::Error));
    // The activity methods have to tolerate the empty animator reference, since other code may
    // still call them after the error was logged.
    visitor._Alerted();
    visitor._Walking();
    EXPECT_FALSE(visitor.Anim);
}

}  // namespace
