/*
 * Logs refusals, remembering field names so that a second one for the same field stays silent,
 * even for a different reason.
 */
#include "engine/physics/FiniteGuard.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::physics {

bool FiniteGuard::RefuseNonFinite(const Object& owner, std::string_view field) {
    Refuse(owner, field, "is not a finite number");
    return false;
}

void FiniteGuard::Refuse(const Object& owner, std::string_view field, std::string_view reason) {
    if (std::find(warned_.begin(), warned_.end(), field) != warned_.end()) return;
    // Stores a view, not a copy, so the text must outlive the guard.
    warned_.push_back(field);
    Log::Warning(std::string(field) + " refused: the value " + std::string(reason) + "; the old one stays", &owner);
}

}  // namespace engine::physics
