/*
 * Checks how a jointed visitor figure is posed from what its behaviour is doing. The behaviour
 * drives an Animator, the pose component turns that into a Motion and a Pose, and the joints'
 * transforms follow; the tests set choices on the behaviour, step frames and measure where hands,
 * head, hips and feet end up. They also cover the pace of the stride, that equal time since a
 * change gives an equal pose, the hit and the fall, and the cases in which the figure must stand
 * still.
 */
#include "play/VisitorPose.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "play/CharacterBehaviour.h"
#include "play/ProceduralMeshes.h"
#include "play/VisitorFigure.h"
#include "tests/support/EngineFixture.h"

namespace {

using Visitor = CharacterBehaviour;
using Motion = VisitorPose::Motion;

// Must match the length of a default frame: the walking test moves its visitor by this much time
// before each frame.
constexpr float kFrame = 1.0f / 60.0f;
// Distances from a joint's origin to the far end of its limb or head, used to find hands, feet and
// the top of the head in the joint's own space.
constexpr float kArmLength = 0.56f;
constexpr float kLegLength = 0.8f;
constexpr float kHeadHeight = 0.33f;

VisitorLooks Looks() {
    // One material fills all three paint slots, as the tests measure joints and not colours.
    const auto paint = std::make_shared<engine::Material>();
    return {ProceduralMeshes::FigureTorso(), ProceduralMeshes::FigureHead(), ProceduralMeshes::FigureArm(),
            ProceduralMeshes::FigureLeg(), paint, paint, paint};
}

// A visitor as a level builds it: its animator, its behaviour and its jointed figure.
struct Figure {
    // Both pointers are borrowed from components of the visitor's game object, so a Figure must
    // not be used once that object is destroyed.
    Visitor* behaviour;
    VisitorPose* pose;

    // Takes a pointer to a member of Joints, so one function serves for any joint held there.
    engine::Transform& Joint(engine::Ref<engine::GameObject> VisitorPose::Joints::*joint) const {
        return (pose->joints.*joint)->transform();
    }
    glm::vec3 Hand(bool right) const {
        // The arm's origin is the shoulder and the arm runs down its own -y, so this point follows
        // the hand however the arm is turned.
        return Joint(right ? &VisitorPose::Joints::rightArm : &VisitorPose::Joints::leftArm)
            .TransformPoint({0.0f, -kArmLength, 0.0f});
    }
    glm::vec3 HeadTop() const { return Joint(&VisitorPose::Joints::head).TransformPoint({0.0f, kHeadHeight, 0.0f}); }
    glm::vec3 Hips() const { return Joint(&VisitorPose::Joints::body).position(); }
    // Where the nose points, across the ground.
    glm::vec3 Facing() const { return Joint(&VisitorPose::Joints::head).forward(); }
    // The left leg's swing forwards, in degrees.
    float LeftLegForward() const {
        // The angle is taken from straight down: a foot under the hip gives 0, and one 0.4 ahead
        // on a leg of 0.8 gives 30 degrees. It is measured along the world's z, so it suits
        // figures that face +z. The position along x plays no part.
        const glm::vec3 foot = Joint(&VisitorPose::Joints::leftLeg).TransformPoint({0.0f, -kLegLength, 0.0f});
        const glm::vec3 hip = Joint(&VisitorPose::Joints::leftLeg).position();
        return glm::degrees(std::atan2(foot.z - hip.z, hip.y - foot.y));
    }
    glm::vec3 Up() const { return Joint(&VisitorPose::Joints::whole).up(); }
};

class VisitorPoseTest : public testsupport::EngineFixture {
protected:
    Figure MakeFigure(Visitor::InitialActivity initial, const glm::vec3& at = glm::vec3(0.0f)) {
        engine::GameObject& object = engine::GameObject::Create("visitor");
        object.transform().setPosition(at);
        // The animator and its parameters come first, then the behaviour, then the figure: the
        // pose looks for an Animator beside it and stands still without one.
        Visitor::DeclareParameters(object.AddComponent<engine::Animator>());
        Visitor& behaviour = object.AddComponent<Visitor>();
        behaviour.Initial_Activity = initial;
        return {&behaviour, &AssembleVisitorFigure(object, looks)};
    }

    const VisitorLooks looks = Looks();
};

TEST_F(VisitorPoseTest, EachStandingChoiceShowsItsOwnPose) {
    struct Case {
        Visitor::standing stand;
        const char* says;
        bool legsStill;
        // Compares the posed figure with one standing idle, for poses that are told by a
        // difference and not by a place.
        std::function<bool(const Figure& posed, const Figure& idle)> holds;
    };
    const Case cases[] = {
        {Visitor::standing::HandsUp, "both hands over the head", true,
         [](const Figure& f, const Figure&) { return std::min(f.Hand(false).y, f.Hand(true).y) > f.HeadTop().y; }},
        {Visitor::standing::Cheering, "both hands over the head", true,
         [](const Figure& f, const Figure&) { return std::min(f.Hand(false).y, f.Hand(true).y) > f.HeadTop().y; }},
        {Visitor::standing::KneelDown, "the hips a third of a unit lower", false,
         [](const Figure& f, const Figure& idle) { return f.Hips().y < idle.Hips().y - 0.33f; }},
        {Visitor::standing::Thinking, "the right hand at the chin", true,
         [](const Figure& f, const Figure&) { return glm::distance(f.Hand(true), f.HeadTop()) < 0.5f; }},
        {Visitor::standing::Claping, "the hands together in front", true,
         [](const Figure& f, const Figure&) {
             return glm::distance(f.Hand(false), f.Hand(true)) < 0.3f && f.Hand(true).z > 0.2f;
         }},
        {Visitor::standing::Talking_1, "the right hand out in front, the left lower", true,
         [](const Figure& f, const Figure&) { return f.Hand(true).z > 0.25f && f.Hand(true).y > f.Hand(false).y; }},
        {Visitor::standing::LookAround, "the head turned away from ahead", true,
         [](const Figure& f, const Figure&) { return std::abs(f.Facing().x) > 0.5f; }},
    };
    // 1.25 s into the pose: the clap's hands meet and the look round is at its widest.
    constexpr int kFrames = 75;
    // Built once and kept through all the cases, off to the side; the others stand at the origin
    // and are destroyed in turn.
    const Figure idle = MakeFigure(Visitor::InitialActivity::Discussion, {-10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(Visitor::kStandingNames[static_cast<std::size_t>(c.stand)]);
        Figure figure = MakeFigure(Visitor::InitialActivity::Standing);
        figure.behaviour->Stand = c.stand;
        // One frame to start and then 75 of 1/60 s, which make the 1.25 s.
        frames(kFrames + 1);
        EXPECT_EQ(figure.pose->motion().family, Motion::Family::Standing);
        EXPECT_TRUE(c.holds(figure, idle)) << c.says;
        // Only a kneel moves the legs of a visitor standing.
        EXPECT_EQ(figure.LeftLegForward() == idle.LeftLegForward(), c.legsStill);
        engine::GameObject::Destroy(figure.behaviour->gameObject());
    }
}

TEST_F(VisitorPoseTest, TheStridesPaceFollowsTheGaitAndTheSpeedOverTheGround) {
    const Motion walking{Motion::Family::Walking, 0};
    const Motion running{Motion::Family::Running, 2};
    // The speed at which the stride set by the ground equals the one on the spot. With 0.9 strides
    // a second of 1.3 units each it is 1.17 units a second; below it the pace no longer drops.
    const float walkFloor = VisitorPose::kWalkStridesPerSecond * VisitorPose::kWalkStrideLength;
    // Above that speed the pace is speed divided by stride length, so 2.6 / 1.3 gives 2 strides a
    // second. A negative speed or one that is not a number falls back to the pace on the spot, and
    // motions without a stride give 0 at any speed.
    const struct {
        Motion motion;
        float speed;
        float strides;
    } cases[] = {
        {walking, 0.0f, VisitorPose::kWalkStridesPerSecond},
        {walking, walkFloor, VisitorPose::kWalkStridesPerSecond},  // just as fast as on the spot
        {walking, 2.6f, 2.6f / VisitorPose::kWalkStrideLength},
        {walking, -3.0f, VisitorPose::kWalkStridesPerSecond},
        {walking, std::numeric_limits<float>::quiet_NaN(), VisitorPose::kWalkStridesPerSecond},
        {running, 0.0f, VisitorPose::kRunStridesPerSecond},
        {running, 6.0f, 6.0f / VisitorPose::kRunStrideLength},
        {{Motion::Family::Standing, 1}, 3.0f, 0.0f},
        {{Motion::Family::Dead, 0}, 3.0f, 0.0f},
        {{}, 3.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(VisitorPose::StridesPerSecond(c.motion, c.speed), c.strides)
            << static_cast<int>(c.motion.family) << " at " << c.speed;
}

TEST_F(VisitorPoseTest, AWalkersLegsSwingWithTimeAndQuickerWhenItMovesQuicker) {
    Figure onTheSpot = MakeFigure(Visitor::InitialActivity::Walking, {-5.0f, 0.0f, 0.0f});
    Figure onTheWay = MakeFigure(Visitor::InitialActivity::Walking, {5.0f, 0.0f, 0.0f});
    constexpr float kSpeed = 3.0f;
    // Swings from one side to the other: twice a stride.
    const auto crossings = [](const std::vector<float>& swing) {
        int count = 0;
        // Counts changes of sign between neighbouring samples, with 0 taken as the forward side.
        for (std::size_t i = 1; i < swing.size(); ++i) count += (swing[i - 1] < 0.0f) != (swing[i] < 0.0f) ? 1 : 0;
        return count;
    };
    std::vector<float> still, moving;
    for (int frame = 0; frame < 120; ++frame) {
        engine::Transform& walker = onTheWay.behaviour->transform();
        // Moved before the frame runs, so that frame's pose sees the step: 3 units a second for
        // 1/60 s is 0.05 units.
        walker.setPosition(walker.position() + walker.forward() * (kSpeed * kFrame));
        frames(1);
        still.push_back(onTheSpot.LeftLegForward());
        moving.push_back(onTheWay.LeftLegForward());
    }
    // 0.9 strides a second on the spot and 3 / 1.3 on the way, over two seconds.
    EXPECT_NE(still[10], still[20]);
    // Two seconds at 0.9 are 1.8 strides, or 3.6 half strides, hence 3 full crossings; at 3 / 1.3
    // they are about 4.6 strides, or 9.2 half strides, hence 9.
    EXPECT_EQ(crossings(still), 3);
    EXPECT_EQ(crossings(moving), 9);
    EXPECT_GT(*std::ranges::max_element(still), 20.0f);
}

TEST_F(VisitorPoseTest, TheSameChoicesOverTheSameFramesGiveTheSamePoseWhenEverTheyStart) {
    const auto setUp = [](Figure& figure) {
        figure.behaviour->OnAlert_Activity = Visitor::OnAlertActivity::Alert_Run_Away;
        figure.behaviour->Run = Visitor::running::RunHandBack;
        figure.behaviour->OA_standDelay = 0.3f;
    };
    Figure first = MakeFigure(Visitor::InitialActivity::Walking);
    setUp(first);
    frames(7, 0.013f);  // the second starts later, and its frames fall at other times
    Figure second = MakeFigure(Visitor::InitialActivity::Walking, {3.0f, 0.0f, 0.0f});
    setUp(second);
    const auto sameFrames = [this](float seconds) {
        // Uneven frames, 0.051 s in all when the factor is 1, so the equality does not rest on a
        // steady frame length.
        for (const float length : {0.011f, 0.023f, 0.017f}) frames(1, length * seconds);
    };
    sameFrames(1.0f);
    // The first has walked longer: its stride is elsewhere; alerted together, both start afresh.
    EXPECT_NE(first.pose->pose(), second.pose->pose());
    first.behaviour->_Alerted();
    second.behaviour->_Alerted();
    for (int i = 0; i < 20; ++i) {
        // 20 rounds last 1.02 s, well past the 0.3 s of standing, so both the alert and the run
        // that follows are compared; the run begins in the sixth round.
        sameFrames(1.0f);
        ASSERT_EQ(first.pose->pose(), second.pose->pose()) << "frame " << i;
    }
    EXPECT_EQ(first.pose->motion(), (Motion{Motion::Family::Running, 2}));
}

TEST_F(VisitorPoseTest, AHitFlinchesOnceAndAFallLaysTheFigureOnItsSide) {
    Figure figure = MakeFigure(Visitor::InitialActivity::Discussion);
    Visitor& visitor = *figure.behaviour;
    visitor.OnAlert_Activity = Visitor::OnAlertActivity::Alert_Run_Hitting_Dead;
    // Half a second standing and half a second running put the hit at one second after the alert.
    visitor.OA_standDelay = 0.5f;
    visitor.OA_runDelay = 0.5f;
    visitor.Run = Visitor::running::RunWithGun;
    visitor.Trigger = Visitor::hit::HitFront;
    visitor.Death = Visitor::death::DeadLeft;
    frames(1);
    visitor._Alerted();
    // Hit one second after the alert, down a second later.
    frames(60 + 12);
    const float leaningBack = figure.pose->pose().body.x;
    EXPECT_LT(leaningBack, 0.0f);
    frames(18);  // past the flinch: the run's lean again
    EXPECT_GT(figure.pose->pose().body.x, 0.0f);
    // 12 + 18 + 30 frames complete the second between the hit and the fall, and 40 more give the
    // body two thirds of a second to come down.
    frames(30 + 40);
    EXPECT_EQ(figure.pose->motion(), (Motion{Motion::Family::Dead, 0}));
    // A figure lying flat has its up axis level: within 0.05 means less than 3 degrees off.
    EXPECT_LT(std::abs(figure.Up().y), 0.05f);
    EXPECT_LT(figure.Up().x, -0.95f);  // fallen to its left
}

TEST_F(VisitorPoseTest, AVisitorWithNothingChosenOrNoAnimatorStandsStill) {
    Figure unknownRun = MakeFigure(Visitor::InitialActivity::Running);
    // Chosen before the first frame, so the visitor never gets a run to show and its motion stays
    // the default one.
    unknownRun.behaviour->Run = Visitor::running::RunNormal;  // an animation the art does not have
    engine::GameObject& bare = engine::GameObject::Create("statue");
    // No Animator is added here, which brings the warning checked below and leaves the pose at its
    // default.
    const VisitorPose& statue = AssembleVisitorFigure(bare, looks);
    frames(1);
    const float legAtStart = unknownRun.LeftLegForward();
    frames(30);
    EXPECT_EQ(unknownRun.pose->motion(), Motion{});
    EXPECT_EQ(unknownRun.LeftLegForward(), legAtStart);
    EXPECT_EQ(statue.pose(), VisitorPose::Pose{});
    EXPECT_TRUE(engine::Log::Contains("A visitor's figure needs an Animator beside it to move; it stands still",
                                      engine::LogLevel::Warning));
}

}  // namespace
