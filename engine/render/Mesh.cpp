/*
 * Replaces a mesh's lists by copy or by swap and follows each replacement with Changed, which
 * moves the version that bounds compares against.
 */
#include "engine/render/Mesh.h"

namespace engine {

const Bounds& Mesh::bounds() const {
    // boundsVersion_ starts at the largest 64-bit value and version_ at 0, so the first call works
    // the box out even for an untouched mesh.
    if (boundsVersion_ != version_) {
        bounds_ = Bounds::Around(vertices_);
        boundsVersion_ = version_;
    }
    return bounds_;
}

void Mesh::Clear() {
    // clear() keeps each list's capacity, so a refill up to the old size allocates nothing.
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    Changed();
}

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    Changed();
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const glm::vec2> uv) {
    uv_.assign(uv.begin(), uv.end());
    Changed();
}

void Mesh::SetTriangles(std::span<const std::uint32_t> triangles) {
    triangles_.assign(triangles.begin(), triangles.end());
    Changed();
}

void Mesh::SwapVertices(MeshList<glm::vec3>& vertices) {
    // The caller gets the old vertices back, not an empty list.
    vertices_.swap(vertices);
    Changed();
}

void Mesh::SwapNormals(MeshList<glm::vec3>& normals) {
    normals_.swap(normals);
    Changed();
}

void Mesh::SwapUVs(MeshList<glm::vec2>& uv) {
    uv_.swap(uv);
    Changed();
}

void Mesh::SwapTriangles(MeshList<std::uint32_t>& triangles) {
    triangles_.swap(triangles);
    Changed();
}

}  // namespace engine
