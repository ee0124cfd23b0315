/*
 * Turns the parameters on a visitor's animator into joint rotations, once per frame in LateUpdate.
 * MotionOf picks the motion, the clocks for time held, strides and hits move on, PoseOf builds a
 * pose from nothing, Flinch bends it, and Apply passes on what differs from the last frame's pose.
 * The pose functions are static and depend on their arguments alone; what lasts between frames
 * sits in the component's fields. Start has to run first, as it finds the animator and records the
 * position and height that later frames measure from.
 */
#include "play/VisitorPose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace {

using Family = VisitorPose::Motion::Family;
using Pose = VisitorPose::Pose;

// The identifiers of the visitors' animations, family by family, as their animator
// template numbers them.
enum StandingId { kListening, kLookAround, kHandsUp, kKneelDown, kHostageDown, kHostageGun, kClaping, kTalking_2,
                  // The place in the list is the value compared with Stand_ID: kTalking_2 is 7 and
                  // kTalking_1 is 8, so sorting the names would swap two animations.
                  kTalking_1, kThinking, kCheering };
enum WalkingId { kWalk, kWalkCarryBox, kWalkWithGun, kWalkPhone };
enum RunningId { kRunCarryBox, kRunWithGun, kRunHandBack };
enum DeathId { kDeadLeft, kDeadRight, kDeadBurst };
enum HitId { kHitFront, kHitLeft, kHitRight };

// Each family's flag and number, in the order the visitor's behaviour clears them.
struct FamilyParameters {
    Family family;
    const char* flag;
    const char* number;
};
// The order settles ties, since MotionOf stops at the first flag set: with CanStand and CanDead
// both true, the visitor stands.
constexpr std::array<FamilyParameters, 4> kFamilies = {{{Family::Standing, "CanStand", "Stand_ID"},
                                                        {Family::Walking, "CanWalk", "Walk_ID"},
                                                        {Family::Running, "CanRun", "Run_ID"},
                                                        {Family::Dead, "CanDead", "Death_ID"}}};

// The sign mirrors a limb's outward angle: 10 degrees outward becomes z = -10 on the left and z =
// 10 on the right.
constexpr float kLeft = -1.0f;
constexpr float kRight = 1.0f;

// A limb swung forwards by `forward` degrees and out to its side by `outward` (in across
// the body when negative).
glm::vec3 Limb(float forward, float outward, float side) { return {-forward, 0.0f, side * outward}; }

// Replaces both arms outright, so a pose with one arm different has to set that arm afterwards.
void Arms(Pose& pose, float forward, float outward) {
    pose.leftArm = Limb(forward, outward, kLeft);
    pose.rightArm = Limb(forward, outward, kRight);
}

// A sine of `cycles` whole turns.
float Wave(float cycles) { return std::sin(2.0f * std::numbers::pi_v<float> * cycles); }

// Eases in and out between 0 and 1: a quarter of the way gives 0.16, halfway gives 0.5. The clamp
// holds the end value for later times.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

struct Gait {
    float legSwing;
    float armSwing;
    float lean;  // the body forwards
    float bob;   // how far the figure dips between steps
};
constexpr Gait kWalking{28.0f, 22.0f, 3.0f, 0.03f};
constexpr Gait kRunning{48.0f, 40.0f, 14.0f, 0.07f};

// Each leg swings against the other and against the arm on its own side. A quarter into a walking
// stride the swing is 1: left leg 28 degrees forwards, right leg 28 back, left arm 22 back, and
// the sink is at its full 0.03. At half a stride the legs pass and the sink is 0 again.
void Stride(Pose& pose, const Gait& gait, float strides) {
    const float swing = Wave(strides);
    pose.leftLeg = Limb(gait.legSwing * swing, 0.0f, kLeft);
    pose.rightLeg = Limb(-gait.legSwing * swing, 0.0f, kRight);
    pose.leftArm = Limb(-gait.armSwing * swing, 6.0f, kLeft);
    pose.rightArm = Limb(gait.armSwing * swing, 6.0f, kRight);
    pose.body.x = gait.lean;
    // The head hangs on the body and inherits its lean; taking half back leaves a runner's head 7
    // degrees forwards instead of 14.
    pose.head.x = -gait.lean * 0.5f;
    // Lowest with the legs apart, twice a stride.
    pose.sink = gait.bob * 0.5f * (1.0f - std::cos(4.0f * std::numbers::pi_v<float> * strides));
}

// Hands that carry something, or hold it out, while the legs go on striding.
void HeldArms(Pose& pose, int id, bool running) {
    // The families reuse the same numbers: 1 is kWalkCarryBox for a walker but kRunWithGun for a
    // runner, so an id means nothing without `running`.
    const bool carrying = running ? id == kRunCarryBox : id == kWalkCarryBox;
    const bool gun = running ? id == kRunWithGun : id == kWalkWithGun;
    if (carrying) Arms(pose, 75.0f, -8.0f);
    if (gun) {
        pose.rightArm = Limb(85.0f, 0.0f, kRight);
        // The negative outward angle brings the left hand across the body, towards the one held
        // out on the right.
        pose.leftArm = Limb(65.0f, -20.0f, kLeft);
    }
    if (running && id == kRunHandBack) Arms(pose, -55.0f, 10.0f);
    // Only the right arm is replaced; the left keeps the swing Stride gave it.
    if (!running && id == kWalkPhone) pose.rightArm = Limb(150.0f, -25.0f, kRight);  // at the ear
}

void Kneel(Pose& pose) {
    pose.sink = 0.42f;
    pose.leftLeg = Limb(80.0f, 0.0f, kLeft);  // knee up
    pose.rightLeg = Limb(-55.0f, 0.0f, kRight);  // knee down, foot behind
    pose.body.x = 8.0f;
    Arms(pose, 10.0f, 4.0f);
}

// The arms drift between 2 and 6 degrees outward, once every four seconds.
void Idle(Pose& pose, float t) { Arms(pose, 0.0f, 4.0f + 2.0f * Wave(0.25f * t)); }

// `t` counts from the moment the motion was chosen, so each wave starts at its beginning. An id
// without a case of its own idles.
void Stand(Pose& pose, int id, float t) {
    switch (id) {
        case kListening:
            pose.head = {6.0f + 6.0f * Wave(0.5f * t), 0.0f, 10.0f};  // a tilted, nodding head
            Arms(pose, 20.0f, -12.0f);
            break;
        case kLookAround:
            pose.head.y = 65.0f * Wave(0.3f * t);
            // The head sits on the body, so the two turns add up to 80 degrees at the far ends;
            // the shared rate keeps them together.
            pose.body.y = 15.0f * Wave(0.3f * t);
            Arms(pose, 0.0f, 8.0f);
            break;
        case kHandsUp: Arms(pose, 170.0f, 18.0f); break;
        case kKneelDown: Kneel(pose); break;
        case kHostageDown:
            Kneel(pose);
            // Has to follow Kneel, which puts the arms down at the sides.
            Arms(pose, 150.0f, 45.0f);  // hands on the head
            pose.head.x = 15.0f;
            break;
        case kHostageGun:
            Arms(pose, 160.0f, 25.0f);
            pose.head.x = 12.0f;
            break;
        // The outward angle runs from 8 down to -22 degrees and back, 2.6 times a second.
        case kClaping: Arms(pose, 55.0f, 8.0f - 30.0f * (0.5f + 0.5f * Wave(2.6f * t))); break;
        case kTalking_1:
            pose.rightArm = Limb(40.0f + 25.0f * Wave(0.9f * t), 10.0f, kRight);
            // Half the right arm's rate, and a quarter turn ahead, so the arms don't move in step.
            pose.leftArm = Limb(20.0f + 10.0f * Wave(0.45f * t + 0.25f), 6.0f, kLeft);
            pose.head.x = 5.0f * Wave(1.8f * t);
            break;
        case kTalking_2:
            pose.leftArm = Limb(35.0f + 20.0f * Wave(0.7f * t), 15.0f + 10.0f * Wave(0.35f * t), kLeft);
            pose.rightArm = Limb(10.0f, 4.0f, kRight);
            pose.head.y = 12.0f * Wave(0.25f * t);
            break;
        case kThinking:
            pose.rightArm = Limb(135.0f, -30.0f, kRight);  // the hand at the chin
            pose.leftArm = Limb(35.0f, -35.0f, kLeft);
            pose.head = {12.0f, 0.0f, -6.0f};
            break;
        case kCheering:
            Arms(pose, 165.0f + 12.0f * Wave(2.0f * t), 20.0f);
            // Cutting off the negative half of the wave leaves the feet on the ground for half of
            // each second; a negative sink lifts.
            pose.sink = -0.07f * std::max(0.0f, Wave(t));  // little jumps
            break;
        default: Idle(pose, t); break;
    }
}

// Halfway through kFallSeconds the figure is tipped 45 degrees, and from the end on it stays
// lying. An id that is neither kDeadBurst nor kDeadRight falls to the left.
void Fall(Pose& pose, int id, float t) {
    const float fallen = SmoothStep(t / VisitorPose::kFallSeconds);
    // Lying down, the figure rests on its side or its back rather than sinking into the ground.
    if (id == kDeadBurst) {
        pose.whole.x = -90.0f * fallen;
        pose.sink = -0.14f * fallen;
    } else {
        pose.whole.z = (id == kDeadRight ? -90.0f : 90.0f) * fallen;
        pose.sink = -0.25f * fallen;
    }
    Arms(pose, 0.0f, 4.0f + 30.0f * fallen);
}

}  // namespace

// The animator holds the identifier as a float, so it is rounded: 2.9999 gives 3, where a plain
// cast would give 2. With no flag set the result is Family::None with id 0.
VisitorPose::Motion VisitorPose::MotionOf(const engine::Animator& animator) {
    for (const FamilyParameters& family : kFamilies)
        if (animator.GetBool(family.flag))
            return {family.family, static_cast<int>(std::lround(animator.GetFloat(family.number)))};
    return {};
}

// The pace on the spot is the lower limit. Walking at speed 2.6 takes 2.6 / 1.3 = 2 strides a
// second, while at 0.5 the ground would need only 0.38 and 0.9 is used.
float VisitorPose::StridesPerSecond(const Motion& motion, float groundSpeed) {
    const float speed = std::isfinite(groundSpeed) ? std::max(groundSpeed, 0.0f) : 0.0f;
    switch (motion.family) {
        case Family::Walking: return std::max(kWalkStridesPerSecond, speed / kWalkStrideLength);
        case Family::Running: return std::max(kRunStridesPerSecond, speed / kRunStrideLength);
        case Family::None:
        case Family::Standing:
        case Family::Dead: break;
    }
    return 0.0f;
}

// Starting from a zero pose means nothing of an earlier motion lingers. HeldArms comes after
// Stride because it overwrites the swinging arms.
VisitorPose::Pose VisitorPose::PoseOf(const Motion& motion, float strides, float heldSeconds) {
    Pose pose;
    switch (motion.family) {
        case Family::None: Idle(pose, heldSeconds); break;
        case Family::Standing: Stand(pose, motion.id, heldSeconds); break;
        case Family::Walking:
            Stride(pose, kWalking, strides);
            HeldArms(pose, motion.id, false);
            break;
        case Family::Running:
            Stride(pose, kRunning, strides);
            HeldArms(pose, motion.id, true);
            break;
        case Family::Dead: Fall(pose, motion.id, heldSeconds); break;
    }
    return pose;
}

VisitorPose::Pose VisitorPose::Flinch(Pose pose, int hitId, float sinceHit) {
    // Written as a negated range so that a NaN time also leaves the pose as it is.
    if (!(sinceHit >= 0.0f && sinceHit < kFlinchSeconds)) return pose;
    // Half a sine wave: nothing at the hit, strongest at 0.2 seconds, nothing again at 0.4, so the
    // flinch joins the pose without a jump at either end.
    const float flinch = std::sin(std::numbers::pi_v<float> * sinceHit / kFlinchSeconds);
    switch (hitId) {
        case kHitLeft: pose.body.z -= 18.0f * flinch; break;  // pushed over to its right
        case kHitRight: pose.body.z += 18.0f * flinch; break;
        case kHitFront:
        default:
            pose.body.x -= 22.0f * flinch;
            pose.head.x -= 15.0f * flinch;
            break;
    }
    // Opposite signs, yet both arms fly outwards.
    pose.leftArm.z -= 25.0f * flinch;
    pose.rightArm.z += 25.0f * flinch;
    return pose;
}

void VisitorPose::Start() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    if (!animator_) engine::Log::Warning("A visitor's figure needs an Animator beside it to move; it stands still",
                                         &gameObject());
    // Without this the first frame would measure its speed from the origin.
    lastPosition_ = transform().position();
    if (joints.whole) wholeHeight_ = joints.whole->transform().localPosition().y;
}

void VisitorPose::LateUpdate() {
    if (!animator_) return;
    const float dt = engine::Time::deltaTime();
    const Motion now = MotionOf(*animator_);
    // A changed family or id starts its clocks at zero, so a fall begins upright and a gait with
    // the legs together.
    if (now != motion_) {
        motion_ = now;
        heldSeconds_ = 0.0f;
        strides_ = 0.0f;
    } else {
        heldSeconds_ += dt;
    }

    const glm::vec3 position = transform().position();
    float groundSpeed = dt > 0.0f ? glm::distance(position, lastPosition_) / dt : 0.0f;
    // A jump of 3 in a 0.02 second frame reads as 150 and counts as no movement, leaving the gait
    // at its pace on the spot. The negated test also catches NaN.
    if (!(groundSpeed <= kFastestGroundSpeed)) groundSpeed = 0.0f;
    lastPosition_ = position;
    strides_ += StridesPerSecond(motion_, groundSpeed) * dt;
    // Keeping the fraction, as 1.15 to 0.15, changes no pose and stops the count from growing
    // until it loses precision.
    strides_ -= std::floor(strides_);  // the gait repeats every stride

    const bool hit = animator_->IsTriggerSet("Trigger");
    // Only the frame where the trigger turns from clear to set starts a flinch; one left set for
    // several frames doesn't restart it.
    if (hit && !hitWasSet_) {
        sinceHit_ = 0.0f;
        hitId_ = static_cast<int>(std::lround(animator_->GetFloat("Trigger_ID")));
    } else {
        // Stops at kFlinchSeconds, where Flinch hands the pose back unchanged.
        sinceHit_ = std::min(sinceHit_ + dt, kFlinchSeconds);
    }
    hitWasSet_ = hit;

    const Pose was = pose_;
    pose_ = Flinch(PoseOf(motion_, strides_, heldSeconds_), hitId_, sinceHit_);
    Apply(was);
}

// Compares with the last pose, not with the joints themselves. The first comparison is with an
// all-zero pose, so a joint keeps the rotation it was built with until its angles first differ
// from zero.
void VisitorPose::Apply(const Pose& was) const {
    // Most poses hold most joints still: only the joints that moved are turned.
    const auto turn = [](const engine::Ref<engine::GameObject>& joint, const glm::vec3& degrees, const glm::vec3& before) {
        if (degrees != before && joint) joint->transform().setLocalRotation(engine::math::Euler(degrees));
    };
    turn(joints.whole, pose_.whole, was.whole);
    turn(joints.body, pose_.body, was.body);
    turn(joints.head, pose_.head, was.head);
    turn(joints.leftArm, pose_.leftArm, was.leftArm);
    turn(joints.rightArm, pose_.rightArm, was.rightArm);
    turn(joints.leftLeg, pose_.leftLeg, was.leftLeg);
    turn(joints.rightLeg, pose_.rightLeg, was.rightLeg);
    if (joints.whole && pose_.sink != was.sink) {
        engine::Transform& feet = joints.whole->transform();
        glm::vec3 at = feet.localPosition();
        // Measured from the height stored in Start, so sinking doesn't add up over frames.
        at.y = wholeHeight_ - pose_.sink;
        feet.setLocalPosition(at);
    }
}
