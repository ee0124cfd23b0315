#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

namespace physics {

// Stands between a physics component's setters and Bullet: a NaN or an infinity handed
// to one would spread through the solver to every body it touches. A refused value is
// logged once per field (a setter called every step would flood the log), naming the
// object and the field; the caller keeps its old value.
class FiniteGuard {
public:
    // True when every component of value is finite. Setters of every step ask: the check
    // is inline, the refusal is not.
    bool Accept(float value, const Object& owner, std::string_view field) {
        return std::isfinite(value) || RefuseNonFinite(owner, field);
    }
    bool Accept(const glm::vec3& value, const Object& owner, std::string_view field) {
        return (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) ||
               RefuseNonFinite(owner, field);
    }
    bool Accept(const glm::quat& value, const Object& owner, std::string_view field) {
        return (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
                std::isfinite(value.w)) ||
               RefuseNonFinite(owner, field);
    }
    // Logs a refused value of field for a reason of the caller's (once per field).
    void Refuse(const Object& owner, std::string_view field, std::string_view reason);

private:
    // Refuses a value that is not a finite number; always false.
    bool RefuseNonFinite(const Object& owner, std::string_view field);

    std::vector<std::string_view> warned_;  // fields are string literals
};

}  // namespace physics
}  // namespace engine
