/*
 * Checks that a character controller is a solid obstacle which physics steps leave in place, and
 * that moving it from code takes its collider along for ray queries.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using testing_support::VecNear;

class CharacterControllerTest : public PhysicsTest {
protected:
    // Feet at the object's origin: a capsule 2 high standing on them.
    engine::CharacterController& Walker(const glm::vec3& position) {
        auto& body = Object("Walker", position).AddComponent<engine::CharacterController>();
        // Half the height above the origin, so the capsule spans y = 0 to 2 and a ball of radius
        // 0.25 comes to rest on it at 2.25.
        body.setCenter({0, 1, 0});
        return body;
    }
};

TEST_F(CharacterControllerTest, TheBodyIsSolidAndPhysicsNeverMovesIt) {
    engine::CharacterController& walker = Walker({0, 0, 0});
    engine::Rigidbody& ball = Ball("Ball", {0, 4, 0}, 0.25f);
    Step(150);
    EXPECT_NEAR(ball.transform().position().y, 2.25f, 0.02f);  // resting on the head
    EXPECT_TRUE(VecNear(walker.transform().position(), {0, 0, 0}));
}

TEST_F(CharacterControllerTest, MoveCarriesTheBodyAndRaysFindItThere) {
    engine::CharacterController& walker = Walker({0, 0, 0});
    Step();
    walker.Move({3, 0, -1});
    EXPECT_TRUE(VecNear(walker.transform().position(), {3, 0, -1}));

    // No step runs between the move and this ray, so Move itself has to bring the collider to the
    // new place.
    const auto hits = engine::Physics::RaycastAll({3, 1, -5}, {0, 0, 1}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &walker);
    EXPECT_NEAR(hits[0].point.z, -1.5f, 0.01f);  // Bullet keeps a small margin round shapes
}

}  // namespace
}  // namespace physics_test
