#pragma once

#include <array>

#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

// A joint with each of its six axes locked, limited or free, on Bullet's
// btGeneric6DofSpring2Constraint. The joint frame sits at `anchor` in the object's local
// space with its x along `axis`, y along `secondaryAxis` (made square to it) and z along
// axis × secondaryAxis. The connected side's frame is where the own frame is when the
// joint is built (autoConfigureConnectedAnchor), or at `connectedAnchor` in the connected
// body's local space (world space without one); its rotation always matches the own
// frame's at that moment, so the angular axes hold the relative rotation of that moment.
// Linear offsets are measured along the leading frame: the own body's, or the connected
// body's with swapBodies.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void setXMotion(ConfigurableJointMotion m) { setMotion(0, m); }
    void setYMotion(ConfigurableJointMotion m) { setMotion(1, m); }
    void setZMotion(ConfigurableJointMotion m) { setMotion(2, m); }
    void setAngularXMotion(ConfigurableJointMotion m) { setMotion(3, m); }
    void setAngularYMotion(ConfigurableJointMotion m) { setMotion(4, m); }
    void setAngularZMotion(ConfigurableJointMotion m) { setMotion(5, m); }
    // All six axes at once.
    void setAllMotions(ConfigurableJointMotion m) {
        for (int axis = 0; axis < 6; ++axis) setMotion(axis, m);
    }

    glm::vec3 anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& anchor);
    glm::vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const glm::vec3& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool automatic);
    glm::vec3 axis() const { return axis_; }
    void setAxis(const glm::vec3& axis);
    glm::vec3 secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(const glm::vec3& axis);
    bool swapBodies() const { return swapBodies_; }
    void setSwapBodies(bool swap);

    // Limited linear axes keep the own anchor within this distance either way of the
    // connected anchor, along the joint axes.
    float linearLimit() const { return linearUpper_; }
    void setLinearLimit(float distance);
    // One-sided or uneven limits on that offset; lower may be -infinity. A limit the body
    // already lies beyond when the joint is built pulls it back hard, so make end stops
    // one-sided or build them in range.
    void setLinearLimitRange(float lower, float upper);
    float linearLimitLower() const { return linearLower_; }
    // Limited angular axes may turn this many degrees either way (x, y, z). Bullet keeps
    // the y range inside ±90°.
    glm::vec3 angularLimits() const { return angularLimits_; }
    void setAngularLimits(const glm::vec3& degrees);

protected:
    glm::vec3 anchorPoint() const override { return anchor_; }
    glm::quat axesRotation() const override;
    std::optional<glm::vec3> connectedAnchorPoint() const override;
    void ConnectedAnchorMeasured(const glm::vec3& point) override { connectedAnchor_ = point; }
    bool swapsBodies() const override { return swapBodies_; }
    std::unique_ptr<btGeneric6DofSpring2Constraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                     const btTransform& frameA,
                                                                     const btTransform& frameB) const override;
    void ApplyLimits(btGeneric6DofSpring2Constraint& constraint) const override;

private:
    void setMotion(int axis, ConfigurableJointMotion motion);

    std::array<ConfigurableJointMotion, 6> motion_{
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    bool autoConnectedAnchor_ = true;
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    bool swapBodies_ = false;
    float linearLower_ = 0.0f;
    float linearUpper_ = 0.0f;
    glm::vec3 angularLimits_{0.0f};
};

}  // namespace engine
