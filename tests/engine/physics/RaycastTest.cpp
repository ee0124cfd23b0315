#include <gmock/gmock.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using testing_support::VecNear;

// Along +x: a static box face at x = 2, a body's child collider face at x = 4.5 and a
// trigger face at x = 7.
class Raycast : public PhysicsTest {
protected:
    Raycast()
        : wall(StaticBox("wall", {2.5f, 0, 0}, {1, 1, 1})),
          cart(Object("cart", {5, 0, 0}).AddComponent<engine::Rigidbody>()),
          zone(StaticBox("zone", {7.5f, 0, 0}, {1, 1, 1})) {
        cart.setUseGravity(false);
        engine::GameObject& seat = engine::GameObject::Create("seat", &cart.transform());
        seat.AddComponent<engine::BoxCollider>();
        zone.setIsTrigger(true);
    }

    engine::BoxCollider& wall;
    engine::Rigidbody& cart;
    engine::BoxCollider& zone;
};

TEST_F(Raycast, ReportsEveryHitNearestFirst) {
    const auto hits = Physics::RaycastAll({0, 0, 0}, {2, 0, 0});  // no step needed first
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &wall);
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(&hits[1].collider->gameObject(), &cart.transform().GetChild(0)->gameObject());
    EXPECT_EQ(hits[1].rigidbody, &cart);
    EXPECT_EQ(&hits[1].transform(), &cart.transform());
    EXPECT_EQ(hits[2].collider, &zone);
    const float faces[] = {2.0f, 4.5f, 7.0f};
    for (size_t i = 0; i < hits.size(); ++i) {
        // Bullet's ray test hits the collision margin, which sits inside a box's faces.
        EXPECT_NEAR(hits[i].distance, faces[i], 1e-3f);
        EXPECT_TRUE(VecNear(hits[i].point, {faces[i], 0, 0}, 1e-3f));
        EXPECT_TRUE(VecNear(hits[i].normal, {-1, 0, 0}, 1e-3f));
    }
}

TEST_F(Raycast, StopsAtMaxDistanceAndLooksOneWay) {
    EXPECT_THAT(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 3.0f), testing::SizeIs(1));
    EXPECT_THAT(Physics::RaycastAll({0, 0, 0}, {-1, 0, 0}), testing::IsEmpty());
    EXPECT_THAT(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}), testing::IsEmpty());
}

TEST_F(Raycast, SeesWhatGameCodeMovedSinceTheLastStep) {
    Step();
    cart.transform().setPosition({5, 10, 0});
    wall.gameObject().SetActive(false);
    const auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &zone);
}

// A body resting long enough has its bounds filed with the static objects'; moved by game
// code, asleep or awake, it is hit where it went and not where it was.
class RaycastAfterTeleport : public Raycast, public testing::WithParamInterface<bool> {};

TEST_P(RaycastAfterTeleport, HitsTheBodyWhereItWentAndNotWhereItWas) {
    const bool asleep = GetParam();
    Step();
    if (asleep) cart.Sleep();
    Step(3);
    ASSERT_EQ(cart.IsSleeping(), asleep);
    cart.transform().setPosition({5, 10, 0});
    const auto there = Physics::RaycastAll({0, 10, 0}, {1, 0, 0});
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].rigidbody, &cart);
    EXPECT_NEAR(there[0].distance, 4.5f, 1e-3f);
    const auto where = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(where.size(), 2u);
    EXPECT_EQ(where[0].collider, &wall);
    EXPECT_EQ(where[1].collider, &zone);
}
INSTANTIATE_TEST_SUITE_P(Asleep, RaycastAfterTeleport, testing::Bool());

TEST_F(Raycast, SeesAColliderMovedOnASleepingBody) {
    Step();
    cart.Sleep();
    Step(3);
    ASSERT_TRUE(cart.IsSleeping());
    cart.transform().GetChild(0)->setLocalPosition({0, 10, 0});
    const auto hits = Physics::RaycastAll({0, 10, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].rigidbody, &cart);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
}

// Bullet refreshes a moving body's bounds before it moves it; the ray must not look
// where the body was.
TEST_F(Raycast, SeesWhereTheLastStepMovedABody) {
    cart.setVelocity({0, 60, 0});
    Step();
    const float y = cart.transform().position().y;
    ASSERT_GT(y, 0.9f);  // clear of where the seat was
    const auto hits = Physics::RaycastAll({0, y, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].rigidbody, &cart);
}

// Game code moves a collider inside a body that physics is moving, and scales the body;
// the ray sees both. The caller's buffer is emptied first.
TEST_F(Raycast, SeesAChildMovedOrABodyScaledWhileItRides) {
    cart.setVelocity({0, 0, 1});
    Step(3);
    engine::Transform& seat = *cart.transform().GetChild(0);
    std::vector<engine::RaycastHit> hits(4);
    const auto nearestSeatFace = [&] {
        const glm::vec3 origin(3, 0, cart.transform().position().z);
        Physics::RaycastAll(origin, {1, 0, 0}, 10.0f, hits);
        return hits.size() == 2 && hits[0].rigidbody == &cart ? origin.x + hits[0].distance : -1.0f;
    };
    ASSERT_NEAR(nearestSeatFace(), 4.5f, 1e-3f);
    seat.setLocalPosition({-0.25f, 0, 0});
    EXPECT_NEAR(nearestSeatFace(), 4.25f, 1e-3f);
    Step();
    cart.transform().setLocalScale({2, 2, 2});
    EXPECT_NEAR(nearestSeatFace(), 3.5f, 1e-3f);  // twice as far out and twice the size
}

TEST_F(Raycast, HitsTheTrianglesOfAMesh) {
    auto mesh = std::make_shared<engine::Mesh>();
    const glm::vec3 vertices[] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    auto& ground = Object("ground", {20, -2, 0}).AddComponent<engine::MeshCollider>();
    ground.setSharedMesh(mesh);
    const auto hits = Physics::RaycastAll({20.5f, 3, 0.5f}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &ground);
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-4f);
    EXPECT_TRUE(VecNear(glm::abs(hits[0].normal), {0, 1, 0}, 1e-4f));
}

// While nothing the colliders hang on changes, the world leaves them alone; an edit of a
// mesh in a world at rest must still reach its collider.
TEST_F(Raycast, SeesAMeshEditedWhileNothingMoves) {
    auto mesh = std::make_shared<engine::Mesh>();
    const glm::vec3 low[] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(low);
    mesh->SetTriangles(triangles);
    Object("ground", {20, -2, 0}).AddComponent<engine::MeshCollider>().setSharedMesh(mesh);
    Step(3);
    const glm::vec3 high[] = {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};
    mesh->SetVertices(high);
    Step();
    const auto hits = Physics::RaycastAll({20.5f, 3, 0.5f}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);
}

// A static collider put under a body without being enabled again stays static and
// follows the body as physics moves it, step after step.
TEST_F(Raycast, SeesAStaticColliderLeftUnderABodyFollowItAsPhysicsMovesIt) {
    Step();
    wall.transform().SetParent(&cart.transform());
    cart.setVelocity({0, 5, 0});
    Step(10);
    const float rise = cart.transform().position().y;
    ASSERT_GT(rise, 0.9f);
    ASSERT_EQ(wall.attachedRigidbody(), nullptr);
    const auto hits = Physics::RaycastAll({0, rise, 0}, {1, 0, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider, &wall);
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-3f);
}

}  // namespace
// A static collider follows its parent: the wall's holder moves and the ray misses the
// wall where it was and hits it where it went.
TEST_F(Raycast, StaticColliderMovesWithItsParent) {
    engine::GameObject& holder = engine::GameObject::Create("holder");
    wall.transform().SetParent(&holder.transform());
    Step();
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).front().collider, &wall);
    holder.transform().setPosition({0, 10, 0});
    Step();
    for (const auto& hit : Physics::RaycastAll({0, 0, 0}, {1, 0, 0})) EXPECT_NE(hit.collider, &wall);
    const auto raised = Physics::RaycastAll({0, 10, 0}, {1, 0, 0});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].collider, &wall);
    EXPECT_NEAR(raised[0].distance, 2.0f, 1e-3f);
}

}  // namespace physics_test
