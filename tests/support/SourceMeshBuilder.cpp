/*
 * Collects positions, normals, texture coordinates and triangle indices in parallel as faces are
 * added, then copies them into a new mesh. Triangle, Quad and Box all go through Face, and the
 * returned reference lets calls be chained.
 */
#include "tests/support/SourceMeshBuilder.h"

#include <cstddef>
#include <memory>

#include <glm/geometric.hpp>

namespace testsupport {

// Needs at least three corners, the first three not on one line, or the normal has no direction.
SourceMeshBuilder& SourceMeshBuilder::Face(std::span<const glm::vec3> corners) {
    const auto first = static_cast<std::uint32_t>(positions_.size());
    const glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const auto last = static_cast<float>(corners.size() - 1);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        positions_.push_back(corners[i]);
        normals_.push_back(normal);
        uvs_.push_back({static_cast<float>(i) / last, static_cast<float>(i % 2)});
    }
    // Indices are offset by the vertices already present: a quad added after four vertices gives
    // 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    return *this;
}

// The corner orders below face outwards as long as low is below high on each axis.
SourceMeshBuilder& SourceMeshBuilder::Box(const glm::vec3& low, const glm::vec3& high, BoxFaces faces) {
    const glm::vec3 l = low;
    const glm::vec3 h = high;
    if (faces & kSides) {
        Quad({{{h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}}});  // +x
        Quad({{{l.x, h.y, l.z}, {l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}}});  // -x
        Quad({{{h.x, h.y, l.z}, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}}});  // +y
        Quad({{{l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}}});  // -y
    }
    if (faces & kEnds) {
        Quad({{{l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}}});  // -z
        Quad({{{h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, {l.x, l.y, h.z}}});  // +z
    }
    return *this;
}

engine::MeshPtr SourceMeshBuilder::Build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uvs_);
    mesh->SetTriangles(indices_);
    return mesh;
}

}  // namespace testsupport
