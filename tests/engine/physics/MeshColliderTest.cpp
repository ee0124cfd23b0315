/*
 * Drops a ball onto ground made from a triangle mesh and judges the collider by the height at
 * which the ball ends up. One parameterised test runs through usable, missing, empty and broken
 * meshes; two more edit or replace the mesh under a resting ball and scale the object that carries
 * it. The ground has no rigidbody, so only the ball moves, and every outcome is read after a fixed
 * number of steps.
 */
#include <functional>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A 10 × 10 square of two triangles at height y.
engine::MeshPtr Square(float y) {
    auto mesh = std::make_shared<engine::Mesh>();
    const glm::vec3 vertices[] = {{-5, y, -5}, {5, y, -5}, {5, y, 5}, {-5, y, 5}};
    // Wound so that both normals point up: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0) have a
    // cross product along +y.
    const std::uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

struct MeshCase {
    const char* name;
    std::function<engine::MeshPtr()> mesh;
    bool holds;
    bool warns = false;
    // Stays false for a mesh that has vertices but no usable triangles, although the ball falls
    // through that one too.
    bool nothingToCollideWith = false;  // known from the collider's settings alone
};
void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

class MeshGround : public PhysicsTest, public testing::WithParamInterface<MeshCase> {};

TEST_P(MeshGround, StopsABallOnlyWhenItHasTriangles) {
    auto& ground = Object("ground", {0, 0, 0}).AddComponent<engine::MeshCollider>();
    ground.setSharedMesh(GetParam().mesh());
    // Asked before the first step, so the answer cannot depend on a shape built while stepping.
    EXPECT_EQ(ground.collidesWithNothing(), GetParam().nothingToCollideWith);
    engine::Rigidbody& ball = Ball("ball", {0, 2, 0});
    Step(100);
    if (GetParam().holds)
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);  // within the collision margin
    else
        EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(engine::Log::Contains("Mesh collider ignores a mesh whose triangles point past its vertices",
                                    engine::LogLevel::Warning),
              GetParam().warns);
}
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshGround,
    testing::Values(MeshCase{"square", [] { return Square(0); }, true},
                    MeshCase{"none", [] { return engine::MeshPtr(); }, false, false, true},
                    MeshCase{"empty", [] { return std::make_shared<engine::Mesh>(); }, false, false, true},
                    MeshCase{"verticesOnly",
                             [] {
                                 auto mesh = Square(0);
                                 mesh->SetTriangles({});
                                 return mesh;
                             },
                             false},
                    MeshCase{"trianglesPastTheVertices",
                             [] {
                                 auto mesh = Square(0);
                                 // Four vertices allow indices 0 to 3, so 7 points past them.
                                 const std::uint32_t broken[] = {0, 1, 7};
                                 mesh->SetTriangles(broken);
                                 return mesh;
                             },
                             false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MeshColliderFollowsEditsOfItsMesh) {
    auto mesh = Square(0);
    auto& ground = Object("ground", {0, 0, 0}).AddComponent<engine::MeshCollider>();
    ground.setSharedMesh(mesh);
    engine::Rigidbody& ball = Ball("ball", {0, 2, 0});
    // A ball that fell asleep on the first surface would not be simulated and could stay hanging
    // when the ground drops away.
    ball.setNeverSleep(true);
    Step(60);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // Only the heights change and the triangles stay; the collider is not told, yet the ball must
    // settle at -3 + 0.5 = -2.5.
    mesh->SetVertices(Square(-3)->vertices());  // edited in place: a new version
    Step(80);
    EXPECT_NEAR(ball.transform().position().y, -2.5f, 0.05f);
    ground.setSharedMesh(Square(-6));  // another mesh
    Step(80);
    EXPECT_NEAR(ball.transform().position().y, -5.5f, 0.05f);
}

TEST_F(PhysicsTest, MeshColliderTakesTheObjectsScale) {
    auto& ground = Object("ground", {0, 0, 0}).AddComponent<engine::MeshCollider>();
    ground.transform().setLocalScale({0.1f, 1, 0.1f});  // the square shrinks to 1 × 1
    ground.setSharedMesh(Square(0));
    engine::Rigidbody& held = Ball("held", {0, 2, 0}, 0.2f);
    // The scaled square ends at x = 0.5, while this ball reaches from 1.8 to 2.2; at full size the
    // square would have caught it.
    engine::Rigidbody& missed = Ball("missed", {2, 2, 0}, 0.2f);
    Step(100);
    EXPECT_NEAR(held.transform().position().y, 0.2f, 0.05f);
    EXPECT_LT(missed.transform().position().y, -2.0f);
}

}  // namespace
}  // namespace physics_test
