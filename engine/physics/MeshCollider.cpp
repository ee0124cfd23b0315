/*
 * Builds a Bullet triangle mesh shape from a scaled copy of the assigned mesh. Assigning a mesh
 * only marks the shape dirty; BuildShape later refills the vertex and index arrays, describes them
 * to Bullet and returns a shape that reads them in place. The arrays must therefore stay untouched
 * while that shape is in use.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Log.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) {
    // Recorded before the checks, so that even a mesh that yields no shape has its version watched
    // and is tried again once edited.
    builtMesh_ = mesh_.get();
    triangles_.reset();
    vertices_.clear();
    indices_.clear();
    if (!mesh_) return nullptr;

    const auto& source = mesh_->triangles();
    const size_t vertexCount = mesh_->vertices().size();
    // Drops an incomplete last triangle: 7 indices are used as 6.
    const size_t indexCount = source.size() - source.size() % 3;
    for (size_t i = 0; i < indexCount; ++i) {
        if (source[i] >= vertexCount) {
            Log::Warning("Mesh collider ignores a mesh whose triangles point past its vertices", this);
            return nullptr;
        }
    }
    if (indexCount == 0) return nullptr;

    vertices_.reserve(vertexCount);
    for (const glm::vec3& v : mesh_->vertices()) vertices_.push_back(v * scale);
    indices_.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(indexCount));

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indexCount / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles_ = std::make_unique<btTriangleIndexVertexArray>();
    triangles_->addIndexedMesh(part, PHY_INTEGER);
    return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

}  // namespace engine
