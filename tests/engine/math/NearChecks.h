/*
 * Builds gtest results that pass within a tolerance and otherwise carry both values as text, so a
 * failing EXPECT_TRUE shows numbers and not just "false".
 */
#pragma once

#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"

// Tolerant comparisons for vectors and rotations, shared by the math and ride tests.
namespace testing_support {

inline std::string Text(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Prints w last, while glm's constructor takes it first by default; mind this when copying a
// printed value into a test.
inline std::string Text(const glm::quat& q) {
    std::ostringstream out;
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

inline testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    const glm::vec3 d = actual - expected;
    // The tolerance holds for each axis and not for the distance. A NaN on any axis makes its
    // comparison false and so counts as a failure.
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

// Same orientation (q and -q count as the same), within `degrees`.
inline testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected, float degrees = 0.01f) {
    const float apart = engine::math::Angle(actual, expected);
    // A NaN angle fails this test as well and ends up in the failure message.
    if (apart <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Text(actual) << " is " << apart << " degrees from " << Text(expected);
}

}  // namespace testing_support
