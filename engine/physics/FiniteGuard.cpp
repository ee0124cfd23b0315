#include "engine/physics/FiniteGuard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::physics {

bool FiniteGuard::Accept(float value, const Object& owner, std::string_view field) {
    if (std::isfinite(value)) return true;
    Refuse(owner, field, "is not a finite number");
    return false;
}

bool FiniteGuard::Accept(const glm::vec3& value, const Object& owner, std::string_view field) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
    Refuse(owner, field, "is not a finite number");
    return false;
}

bool FiniteGuard::Accept(const glm::quat& value, const Object& owner, std::string_view field) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w))
        return true;
    Refuse(owner, field, "is not a finite number");
    return false;
}

void FiniteGuard::Refuse(const Object& owner, std::string_view field, std::string_view reason) {
    if (std::find(warned_.begin(), warned_.end(), field) != warned_.end()) return;
    warned_.push_back(field);
    Log::Warning(std::string(field) + " refused: the value " + std::string(reason) + "; the old one stays", &owner);
}

}  // namespace engine::physics
