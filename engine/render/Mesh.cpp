#include "engine/render/Mesh.h"

namespace engine {

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        bounds_ = Bounds::Around(vertices_);
        boundsVersion_ = version_;
    }
    return bounds_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    ++version_;
}

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    ++version_;
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    ++version_;
}

void Mesh::SetUVs(std::span<const glm::vec2> uv) {
    uv_.assign(uv.begin(), uv.end());
    ++version_;
}

void Mesh::SetTriangles(std::span<const std::uint32_t> triangles) {
    triangles_.assign(triangles.begin(), triangles.end());
    ++version_;
}

void Mesh::SwapVertices(std::vector<glm::vec3>& vertices) {
    vertices_.swap(vertices);
    ++version_;
}

void Mesh::SwapNormals(std::vector<glm::vec3>& normals) {
    normals_.swap(normals);
    ++version_;
}

void Mesh::SwapUVs(std::vector<glm::vec2>& uv) {
    uv_.swap(uv);
    ++version_;
}

void Mesh::SwapTriangles(std::vector<std::uint32_t>& triangles) {
    triangles_.swap(triangles);
    ++version_;
}

}  // namespace engine
