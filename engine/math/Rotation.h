#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotations in the engine's conventions: angles in degrees, and an Euler triple is
// x = pitch about +X, y = yaw about +Y, z = roll about +Z, composed as
// yaw * pitch * roll (roll applied first). Quaternions rotate vectors with q * v.
namespace engine::math {

inline constexpr glm::quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat Euler(const glm::vec3& degrees);
// Inverse of Euler, each angle in 0..360 (a roll of -90 reads 270). When the pitch
// is straight up or down, yaw and roll turn about the same axis; the whole turn is
// then reported as yaw and the roll as 0.
glm::vec3 EulerAngles(const glm::quat& rotation);

// Turn of `degrees` about `axis` (any length); the identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// Shortest turn taking direction `from` to direction `to` (any lengths). Opposite
// directions turn half-way round about the part of +Y (else +X) that is square to
// `from`. The identity when either is zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// The rotation whose +Z follows `forward` and whose +Y is as close to `up` as that
// allows. A zero forward gives the identity. When forward is parallel to up (or up
// is zero) there is no preferred roll: the result is then the shortest turn from
// +Z onto forward, so a piece pointing straight up keeps its +X.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// Spherical interpolation along the shorter arc, result normalised.
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to 0..1

// Degrees of the smallest turn from a to b, 0..180.
float Angle(const glm::quat& a, const glm::quat& b);

// Rotates point by `degrees` about the line through pivot along axis.
glm::vec3 RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& axis, float degrees);

}  // namespace engine::math
