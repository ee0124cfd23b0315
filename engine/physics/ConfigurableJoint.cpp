#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// Bullet's 6-DOF joint has no "free" setting: a lower limit above the upper one is free.
constexpr float kFreeLower = 1.0f;
constexpr float kFreeUpper = -1.0f;
// Its middle angular axis must stay short of ±90°.
constexpr float kLargestMiddleAngle = glm::radians(89.0f);

}  // namespace

void ConfigurableJoint::setMotion(int axis, ConfigurableJointMotion motion) {
    motion_[static_cast<size_t>(axis)] = motion;
    MarkLimitsDirty();
}

void ConfigurableJoint::setAnchor(const glm::vec3& anchor) {
    if (!guard_.Accept(anchor, *this, "ConfigurableJoint anchor")) return;
    anchor_ = anchor;
    MarkFrameDirty();
}

void ConfigurableJoint::setConnectedAnchor(const glm::vec3& anchor) {
    if (!guard_.Accept(anchor, *this, "ConfigurableJoint connectedAnchor")) return;
    connectedAnchor_ = anchor;
    MarkFrameDirty();
}

void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConnectedAnchor_ = automatic;
    MarkFrameDirty();
}

void ConfigurableJoint::setAxis(const glm::vec3& axis) {
    if (!guard_.Accept(axis, *this, "ConfigurableJoint axis")) return;
    axis_ = axis;
    MarkFrameDirty();
}

void ConfigurableJoint::setSecondaryAxis(const glm::vec3& axis) {
    if (!guard_.Accept(axis, *this, "ConfigurableJoint secondaryAxis")) return;
    secondaryAxis_ = axis;
    MarkFrameDirty();
}

void ConfigurableJoint::setSwapBodies(bool swap) {
    swapBodies_ = swap;
    MarkFrameDirty();
}

void ConfigurableJoint::setLinearLimit(float distance) { setLinearLimitRange(-distance, distance); }

void ConfigurableJoint::setLinearLimitRange(float lower, float upper) {
    if (std::isnan(lower) || std::isnan(upper)) {  // an infinite side is no limit on that side
        guard_.Refuse(*this, "ConfigurableJoint linearLimit", "is not a number");
        return;
    }
    linearLower_ = lower;
    linearUpper_ = upper;
    MarkLimitsDirty();
}

void ConfigurableJoint::setAngularLimits(const glm::vec3& degrees) {
    if (!guard_.Accept(degrees, *this, "ConfigurableJoint angularLimits")) return;
    angularLimits_ = degrees;
    MarkLimitsDirty();
}

glm::quat ConfigurableJoint::axesRotation() const {
    // x along the axis, y along the secondary axis made square to it, z = x × y.
    const float length = glm::length(axis_);
    const glm::vec3 x = length > 0.0f ? axis_ / length : glm::vec3(1, 0, 0);
    glm::vec3 y = secondaryAxis_ - x * glm::dot(secondaryAxis_, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

std::optional<glm::vec3> ConfigurableJoint::connectedAnchorPoint() const {
    if (autoConnectedAnchor_) return std::nullopt;
    return connectedAnchor_;
}

std::unique_ptr<btGeneric6DofSpring2Constraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                                  const btTransform& frameA,
                                                                                  const btTransform& frameB) const {
    return std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
}

void ConfigurableJoint::ApplyLimits(btGeneric6DofSpring2Constraint& constraint) const {
    // Every axis is set: Bullet leaves the angular ones free unless told otherwise.
    for (int axis = 0; axis < 6; ++axis) {
        float lower = 0.0f;
        float upper = 0.0f;
        switch (motion_[static_cast<size_t>(axis)]) {
            case ConfigurableJointMotion::Locked: break;
            case ConfigurableJointMotion::Free:
                lower = kFreeLower;
                upper = kFreeUpper;
                break;
            case ConfigurableJointMotion::Limited:
                if (axis < 3) {
                    // Bullet measures the second frame from the first; the limits are on the
                    // own anchor's offset from the connected one.
                    lower = swapBodies_ ? linearLower_ : -linearUpper_;
                    upper = swapBodies_ ? linearUpper_ : -linearLower_;
                } else {
                    upper = glm::radians(std::abs(angularLimits_[axis - 3]));
                    if (axis == 4) upper = std::min(upper, kLargestMiddleAngle);
                    lower = -upper;
                }
                break;
        }
        LimitAxis(constraint, axis, lower, upper);
    }
}

}  // namespace engine
