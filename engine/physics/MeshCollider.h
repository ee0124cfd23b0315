#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

class btTriangleIndexVertexArray;

namespace engine {

// A triangle mesh collider (Bullet's btBvhTriangleMeshShape) over a copy of a Mesh. It is
// rebuilt before the next step when another mesh is assigned or the mesh's version
// changes. A missing or empty mesh collides with nothing. Meant for static and kinematic
// bodies: Bullet does not collide two triangle meshes with each other.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const MeshPtr& sharedMesh() const { return mesh_; }
    void setSharedMesh(MeshPtr mesh);
    bool collidesWithNothing() const override { return !mesh_ || mesh_->vertexCount() == 0; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    const Mesh* shapeMesh() const override { return builtMesh_; }

private:
    MeshPtr mesh_;
    const Mesh* builtMesh_ = nullptr;
    // The shape reads these in place.
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace engine
