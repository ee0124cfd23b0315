#include "engine/math/Rotation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/math/Vector3.h"

namespace engine::math {
namespace {

// Directions shorter than this, or cross products this small, carry no usable axis.
constexpr float kDegenerateLength = 1e-6f;
// cos(pitch) below this counts as looking straight up or down.
constexpr float kGimbalCosine = 1e-5f;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;  // a tiny negative can round up to 360
    return wrapped + 0.0f;                     // and -0 reads 0
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
    return AngleAxis(degrees.y, Vector3::up) * AngleAxis(degrees.x, Vector3::right) *
           AngleAxis(degrees.z, Vector3::forward);
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // With M = Ry(yaw) Rx(pitch) Rz(roll), row 1 of M is (cos p sin r, cos p cos r, -sin p),
    // column 2 is (cos p sin y, -sin p, cos p cos y). m[c][r] is row r, column c.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosPitch = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float pitch = std::atan2(-m[2][1], cosPitch);
    float yaw;
    float roll;
    if (cosPitch > kGimbalCosine) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Column 0 is then (cos(yaw -/+ roll), 0, -sin(yaw -/+ roll)): give it all to yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (!(length > 0.0f)) return kIdentityRotation;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (!(fromLength > kDegenerateLength && toLength > kDegenerateLength)) return kIdentityRotation;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        glm::vec3 axis = ProjectOnPlane(Vector3::up, a);
        if (glm::length(axis) < kDegenerateLength) axis = ProjectOnPlane(Vector3::right, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // Half-angle form: q = (cos(θ/2), sin(θ/2) n) with sin θ n = a × b.
    const glm::vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // The two normalisations are independent, so neither waits on the other.
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > kDegenerateLength)) return kIdentityRotation;
    const glm::vec3 side = glm::cross(up, forward);
    const float sideSquared = glm::dot(side, side);
    const glm::vec3 z = forward / forwardLength;
    // |up × forward| = |up| |forward| sin(angle): parallel when the sine is (nearly) 0.
    const float parallelSquared = kDegenerateLength * kDegenerateLength * glm::dot(forward, forward) * glm::dot(up, up);
    if (!(sideSquared > parallelSquared)) return FromToRotation(Vector3::forward, z);
    const glm::vec3 x = side / std::sqrt(sideSquared);
    const glm::vec3 y = glm::cross(z, x);
    // An orthonormal basis converts to a unit quaternion already.
    return glm::quat_cast(glm::mat3(x, y, z));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    float cosine = glm::dot(a, b);
    glm::quat to = b;
    if (cosine < 0.0f) {  // the shorter way round
        to = -b;
        cosine = -cosine;
    }
    glm::quat blend;
    if (cosine > 1.0f - glm::epsilon<float>()) {
        blend = a * (1.0f - t) + to * t;  // too close for the sines to be accurate
    } else {
        const float angle = std::acos(cosine);
        const float sine = std::sqrt(1.0f - cosine * cosine);
        blend = (a * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) / sine;
    }
    return glm::normalize(blend);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(const glm::quat& a, const glm::quat& b) {
    // Half the turn is atan2(|vector part|, |w|) of the relative rotation; unlike acos
    // of a dot this stays exact for tiny angles.
    const glm::quat relative = glm::conjugate(a) * b;
    const float halfTurn = std::atan2(glm::length(glm::vec3(relative.x, relative.y, relative.z)), std::fabs(relative.w));
    return glm::degrees(2.0f * halfTurn);
}

glm::vec3 RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& axis, float degrees) {
    return pivot + AngleAxis(degrees, axis) * (point - pivot);
}

}  // namespace engine::math
