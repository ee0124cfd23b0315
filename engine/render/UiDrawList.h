#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A map from an element's own units (relative to its pivot) to picture pixels: the
// images of its x and y axes and of its pivot. Rotation and scale of every ancestor
// are folded in, so a child moves, turns and grows with its parent.
struct UiPlacement {
    glm::vec2 xAxis{1.0f, 0.0f};
    glm::vec2 yAxis{0.0f, 1.0f};
    glm::vec2 origin{0.0f};

    glm::vec2 Apply(glm::vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
};

// One corner of a UI triangle: its place in picture pixels (origin at the lower-left
// corner, y up), its texture coordinate (0, 0 at the texture's first row) and colour.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles that share one texture, drawn in one call.
struct UiDrawRun {
    const TexturePtr* texture;  // the painter's own pointer, alive for the frame
    int firstVertex;
    int vertexCount;
};

// What the UI looks like this frame: triangles in the order they are drawn, the later
// over the earlier, grouped into runs by texture. Kept from frame to frame, so a steady
// UI allocates nothing.
class UiDrawList {
public:
    void Clear();
    // A rectangle of the element's own units, placed into the picture, showing the part
    // uvMin..uvMax of the texture tinted by the colour.
    void AddQuad(const UiPlacement& placement, glm::vec2 localMin, glm::vec2 localMax, const TexturePtr& texture,
                 glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawRun>& runs() const { return runs_; }
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawRun> runs_;
};

}  // namespace engine
