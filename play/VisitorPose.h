#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A park visitor's figure moving as its animator says: walking and running strides whose
// pace follows the gait and the figure's speed over the ground, talking hands, the poses
// of an alerted visitor (looking round, hands up, kneeling), a flinch when hit and a fall.
// It is the visitors' animation art: every frame it reads the parameters the visitor's
// behaviour sets on the animator of the same object and turns the figure's joints. The
// same parameters over the same frames give the same picture; a frame allocates nothing.
class VisitorPose : public engine::Component {
public:
    // What the animator's parameters select: a family and the animation's identifier in it.
    struct Motion {
        enum class Family { None, Standing, Walking, Running, Dead };
        Family family = Family::None;
        int id = 0;
        bool operator==(const Motion&) const = default;
    };

    // How each joint is turned, as the engine's Euler angles in degrees: for a limb, a
    // positive x swings it backwards and a positive z turns it towards +x; the whole figure
    // turns about its feet and sinks by `sink` (lifted when negative).
    struct Pose {
        glm::vec3 whole{0.0f};
        glm::vec3 body{0.0f};
        glm::vec3 head{0.0f};
        glm::vec3 leftArm{0.0f};
        glm::vec3 rightArm{0.0f};
        glm::vec3 leftLeg{0.0f};
        glm::vec3 rightLeg{0.0f};
        float sink = 0.0f;
        bool operator==(const Pose&) const = default;
    };

    // The figure's parts: `whole` stands at the feet and holds the legs and the body; the
    // body holds the head and the arms.
    struct Joints {
        engine::Ref<engine::GameObject> whole, body, head, leftArm, rightArm, leftLeg, rightLeg;
    };

    // Strides (a step of each leg) per second of a figure walking or running on the spot;
    // one that moves over the ground strides as often as its speed needs, at these lengths.
    static constexpr float kWalkStridesPerSecond = 0.9f;
    static constexpr float kRunStridesPerSecond = 1.4f;
    static constexpr float kWalkStrideLength = 1.3f;
    static constexpr float kRunStrideLength = 2.4f;
    // Faster than this over the ground is a figure put somewhere else, not one moving.
    static constexpr float kFastestGroundSpeed = 12.0f;
    static constexpr float kFlinchSeconds = 0.4f;
    static constexpr float kFallSeconds = 0.6f;

    Joints joints;

    // The family the animator selects (its first flag set, in the order the behaviour
    // clears them) and the identifier of that family's number.
    static Motion MotionOf(const engine::Animator& animator);
    // 0 for a motion that is not a gait.
    static float StridesPerSecond(const Motion& motion, float groundSpeed);
    // The pose of a motion held for `heldSeconds`, `strides` into its gait.
    static Pose PoseOf(const Motion& motion, float strides, float heldSeconds);
    // A hit's flinch laid over a pose, `sinceHit` seconds after it; none from kFlinchSeconds on.
    static Pose Flinch(Pose pose, int hitId, float sinceHit);

    const Pose& pose() const { return pose_; }
    const Motion& motion() const { return motion_; }
    float strides() const { return strides_; }

protected:
    void Start() override;
    // After the behaviour's Update has chosen and the figure has been moved.
    void LateUpdate() override;

private:
    // Turns the joints from the pose `was` to the present one.
    void Apply(const Pose& was) const;

    engine::Ref<engine::Animator> animator_;
    Motion motion_;
    float heldSeconds_ = 0.0f;
    float strides_ = 0.0f;
    float sinceHit_ = kFlinchSeconds;
    int hitId_ = 0;
    bool hitWasSet_ = false;
    glm::vec3 lastPosition_{0.0f};
    float wholeHeight_ = 0.0f;  // where the builder put the feet
    Pose pose_;
};
