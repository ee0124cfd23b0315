/*
 * Implements the arithmetic of poses: a pose maps a point by rotating it and then adding its
 * position, and the products chain such maps. The editing methods change the pose in place and
 * return it, so calls can be chained; their copying counterparts run the same edit on a clone.
 * Products with a scene object first turn it into a pose and then share the one composition.
 */
#include "ride/SimpleTransform.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velocor::Track {
namespace {

constexpr float kSamePositionSquaredDistance = 1e-10f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows about 0.16 degrees.
constexpr float kSameRotationDot = 0.999999f;

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

SimpleTransform::SimpleTransform(const engine::Transform& sceneObject)
    : SimpleTransform(sceneObject.position(), sceneObject.rotation()) {}

SimpleTransform& SimpleTransform::MakeValid() {
    // An infinite component would turn into NaN on normalising, so it counts as broken too.
    if (IsZeroed(rotation) || !IsFinite(rotation)) rotation = engine::math::kIdentityRotation;
    position = {FiniteOrZero(position.x), FiniteOrZero(position.y), FiniteOrZero(position.z)};
    // Must follow the check above: a zeroed rotation has length 0, and dividing by it would give
    // NaN.
    rotation = rotation / glm::length(rotation);
    return *this;
}

void SimpleTransform::ApplyTo(engine::Transform& sceneObject) const {
    sceneObject.setRotation(rotation);
    sceneObject.setPosition(position);
}

void SimpleTransform::SetIdentity() { *this = identity; }

SimpleTransform& SimpleTransform::AboutFace() {
    // Multiplied on the right, the turn is about the pose's own up axis; on the left it would be
    // about the outer frame's.
    rotation = rotation * engine::math::AngleAxis(180.0f, engine::math::Vector3::up);
    return *this;
}

SimpleTransform SimpleTransform::AboutFaced() const { return Clone().AboutFace(); }

SimpleTransform& SimpleTransform::Scale(const glm::vec3& factors) {
    position *= factors;
    return *this;
}

SimpleTransform SimpleTransform::Scaled(const glm::vec3& factors) const { return Clone().Scale(factors); }

SimpleTransform SimpleTransform::Lerp(const SimpleTransform& a, const SimpleTransform& b, float t) {
    return {engine::math::Lerp(a.position, b.position, t), engine::math::Slerp(a.rotation, b.rotation, t)};
}

std::string SimpleTransform::ToString() const {
    char text[160];
    std::snprintf(text, sizeof text, "((%.1f, %.1f, %.1f), (%.1f, %.1f, %.1f, %.1f))", position.x, position.y,
                  position.z, rotation.x, rotation.y, rotation.z, rotation.w);
    return text;
}

glm::vec3 operator*(const SimpleTransform& pose, const glm::vec3& point) {
    // A pose at (1, 0, 0) turned 90 degrees about +Y takes the point (0, 0, 1) first to (1, 0, 0),
    // then to (2, 0, 0).
    return pose.position + pose.rotation * point;
}

SimpleTransform operator*(const SimpleTransform& left, const SimpleTransform& right) {
    return {left * right.position, left.rotation * right.rotation};
}

SimpleTransform operator*(const engine::Transform& left, const SimpleTransform& right) {
    return SimpleTransform(left) * right;
}

SimpleTransform operator*(const SimpleTransform& left, const engine::Transform& right) {
    return left * SimpleTransform(right);
}

bool operator==(const SimpleTransform& a, const SimpleTransform& b) {
    const glm::vec3 apart = a.position - b.position;
    // A NaN component fails these comparisons, so such a pose is not even equal to itself.
    return glm::dot(apart, apart) < kSamePositionSquaredDistance && glm::dot(a.rotation, b.rotation) > kSameRotationDot;
}

bool SamePose(const SimpleTransform* a, const SimpleTransform* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return *a == *b;
}

std::ostream& operator<<(std::ostream& out, const SimpleTransform& pose) { return out << pose.ToString(); }

}  // namespace Velocor::Track
