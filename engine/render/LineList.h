#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace engine {

struct LineVertex {
    glm::vec3 position;
    Color color;
};

// Straight lines for debug views, drawn over the scene in every camera and then
// forgotten: whoever draws them adds them again each frame. Clearing keeps the storage,
// so a steady number of lines allocates nothing.
class LineList {
public:
    // A line with an end that is not a finite number is left out.
    void Add(const glm::vec3& from, const glm::vec3& to, const Color& color);
    void Clear() { vertices_.clear(); }

    bool empty() const { return vertices_.empty(); }
    int lineCount() const { return static_cast<int>(vertices_.size() / 2); }
    // Two vertices per line.
    std::span<const LineVertex> vertices() const { return vertices_; }

private:
    std::vector<LineVertex> vertices_;
};

}  // namespace engine
