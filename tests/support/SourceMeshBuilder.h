#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace testsupport {

// Builds the small source meshes track pieces are made from (rail sections, ties) face
// by face. Every face gets corners of its own, so normals stay flat; a face's normal
// follows its winding (corners counter-clockwise seen from the side it faces), and
// corner i of a face gets the texture coordinate (i / (n - 1), i % 2).
class SourceMeshBuilder {
public:
    // Which faces of a box to build: the four sides around z, the two ends across it.
    enum BoxFaces : unsigned { kSides = 1, kEnds = 2, kAllFaces = kSides | kEnds };

    // A flat convex face, as a fan of triangles from its first corner.
    SourceMeshBuilder& Face(std::span<const glm::vec3> corners);
    SourceMeshBuilder& Triangle(const std::array<glm::vec3, 3>& corners) { return Face(corners); }
    SourceMeshBuilder& Quad(const std::array<glm::vec3, 4>& corners) { return Face(corners); }
    // An axis-aligned box between two opposite corners, facing outwards.
    SourceMeshBuilder& Box(const glm::vec3& low, const glm::vec3& high, BoxFaces faces = kAllFaces);

    engine::MeshPtr Build() const;

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace testsupport
