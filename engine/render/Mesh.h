#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/MeshList.h"

namespace engine {

// Triangle mesh as plain data. Shared between holders as std::shared_ptr<Mesh>; the
// version grows with every change so renderers and colliders know to rebuild.
// Setters copy into storage the mesh keeps, so refilling a mesh of the same size
// allocates nothing. The Swap... calls take a list over without copying and hand the
// mesh's previous list back to the caller, so a builder that refills the same mesh again
// and again keeps reusing the same two sets of storage.
class Mesh {
public:
    std::string name;

    const MeshList<glm::vec3>& vertices() const { return vertices_; }
    const MeshList<glm::vec3>& normals() const { return normals_; }
    const MeshList<glm::vec2>& uv() const { return uv_; }
    const MeshList<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    std::uint64_t version() const { return version_; }
    // The box around the vertices (all zero for none), worked out again only after a change.
    const Bounds& bounds() const;

    void Clear();
    void SetVertices(std::span<const glm::vec3> vertices);
    void SetNormals(std::span<const glm::vec3> normals);
    void SetUVs(std::span<const glm::vec2> uv);
    void SetTriangles(std::span<const std::uint32_t> triangles);

    void SwapVertices(MeshList<glm::vec3>& vertices);
    void SwapNormals(MeshList<glm::vec3>& normals);
    void SwapUVs(MeshList<glm::vec2>& uv);
    void SwapTriangles(MeshList<std::uint32_t>& triangles);

    // Grows with every change of any mesh: while it stays the same, no mesh has changed.
    static std::uint64_t changeCount() { return changeCount_; }

private:
    void Changed() {
        ++version_;
        ++changeCount_;
    }

    static inline std::uint64_t changeCount_ = 0;

    MeshList<glm::vec3> vertices_;
    MeshList<glm::vec3> normals_;
    MeshList<glm::vec2> uv_;
    MeshList<std::uint32_t> triangles_;
    std::uint64_t version_ = 0;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
