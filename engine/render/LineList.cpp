/*
 * Stores each line as two neighbouring vertices, which lineCount relies on when it halves the
 * count.
 */
#include "engine/render/LineList.h"

#include <cmath>

namespace engine {
namespace {

bool IsFinite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void LineList::Add(const glm::vec3& from, const glm::vec3& to, const Color& color) {
    // Both ends are checked before either is stored, so the pairs stay whole.
    if (!IsFinite(from) || !IsFinite(to)) return;
    vertices_.push_back({from, color});
    vertices_.push_back({to, color});
}

}  // namespace engine
