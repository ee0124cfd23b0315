#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Scalar.h"

namespace engine::math {

inline glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Steps current towards target by a distance of at most maxDelta, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Unsigned angle in degrees between two directions, 0..180; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);

// Component of vector along onNormal (any length); zero when onNormal is zero.
glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal);
// What is left of vector once its part along planeNormal is removed.
glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);

}  // namespace engine::math
