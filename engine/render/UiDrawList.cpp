/*
 * Collects UI quads as triangles in one vertex list, cut into runs of one texture.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UiDrawList::AddQuad(const UiPlacement& placement, glm::vec2 localMin, glm::vec2 localMax,
                         const TexturePtr& texture, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    // Only the last run can be extended, since joining an earlier one would change what covers
    // what. The run keeps the caller's pointer by address, so that pointer must stay put until the
    // list is drawn.
    if (runs_.empty() || *runs_.back().texture != texture)
        runs_.push_back({&texture, static_cast<int>(vertices_.size()), 0});
    // Low corners take uvMax.y because picture y runs up while texture rows run down.
    const UiVertex lowLeft{placement.Apply(localMin), {uvMin.x, uvMax.y}, color};
    const UiVertex lowRight{placement.Apply({localMax.x, localMin.y}), uvMax, color};
    const UiVertex highRight{placement.Apply(localMax), {uvMax.x, uvMin.y}, color};
    const UiVertex highLeft{placement.Apply({localMin.x, localMax.y}), uvMin, color};
    for (const UiVertex& corner : {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft}) vertices_.push_back(corner);
    runs_.back().vertexCount += 6;
}

}  // namespace engine
