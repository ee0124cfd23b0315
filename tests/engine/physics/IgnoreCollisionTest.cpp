#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A ball over two floors: the upper one at y = 0 and a catch floor at y = -5.
class IgnoreCollision : public PhysicsTest {
protected:
    IgnoreCollision()
        : upper(StaticBox("upper")),
          lower(StaticBox("lower", {0, -5.5f, 0})),
          ball(Ball("ball", {0, 1, 0})),
          ballCollider(*ball.gameObject().GetComponent<engine::Collider>()) {}

    float RestingHeight() {
        Step(150);
        return ball.transform().position().y;
    }

    engine::BoxCollider& upper;
    engine::BoxCollider& lower;
    engine::Rigidbody& ball;
    engine::Collider& ballCollider;
};

// Resting heights, with the collision margin as tolerance.
constexpr float kOnUpper = 0.5f;
constexpr float kOnLower = -4.5f;
constexpr float kMargin = 0.05f;

TEST_F(IgnoreCollision, LetsTheBallFallThroughTheFloor) {
    engine::Physics::IgnoreCollision(ballCollider, upper);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(upper, ballCollider));
    EXPECT_NEAR(RestingHeight(), kOnLower, kMargin);
}

TEST_F(IgnoreCollision, RestoringItStopsTheBallAgain) {
    engine::Physics::IgnoreCollision(ballCollider, upper);
    engine::Physics::IgnoreCollision(ballCollider, upper, false);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(ballCollider, upper));
    EXPECT_NEAR(RestingHeight(), kOnUpper, kMargin);
}

// Bullet keeps the contact points it already has for a pair; ignoring a pair that is
// touching must drop them, or the floor would go on holding the ball.
TEST_F(IgnoreCollision, ReleasesABallAlreadyResting) {
    ASSERT_NEAR(RestingHeight(), kOnUpper, kMargin);
    engine::Physics::IgnoreCollision(ballCollider, upper);
    EXPECT_NEAR(RestingHeight(), kOnLower, kMargin);
}

TEST_F(IgnoreCollision, SurvivesAShapeRebuild) {
    engine::Physics::IgnoreCollision(ballCollider, upper);
    Step();
    upper.setSize({30, 1, 30});
    ballCollider.setEnabled(false);
    ballCollider.setEnabled(true);
    EXPECT_NEAR(RestingHeight(), kOnLower, kMargin);
}

// Bullet filters whole bodies: a body stops touching the floor only once every one of
// its colliders ignores it.
TEST_F(IgnoreCollision, ABodyPassesOnlyWhenAllItsCollidersIgnore) {
    auto& second = ball.gameObject().AddComponent<engine::SphereCollider>();
    second.setRadius(0.5f);
    engine::Physics::IgnoreCollision(ballCollider, upper);
    EXPECT_NEAR(RestingHeight(), kOnUpper, kMargin);
    engine::Physics::IgnoreCollision(second, upper);
    EXPECT_NEAR(RestingHeight(), kOnLower, kMargin);
}

TEST_F(IgnoreCollision, ABodyPassesOnceItsLastHoldingColliderGoes) {
    auto& second = ball.gameObject().AddComponent<engine::SphereCollider>();
    second.setRadius(0.5f);
    engine::Physics::IgnoreCollision(ballCollider, upper);
    ASSERT_NEAR(RestingHeight(), kOnUpper, kMargin);
    second.setEnabled(false);
    EXPECT_NEAR(RestingHeight(), kOnLower, kMargin);
}

TEST_F(IgnoreCollision, EndsWithTheCollider) {
    engine::Physics::IgnoreCollision(ballCollider, upper);
    engine::GameObject::Destroy(upper.gameObject());
    Step();
    auto& replacement = StaticBox("replacement");
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(ballCollider, replacement));
    EXPECT_NEAR(RestingHeight(), kOnUpper, kMargin);
}

}  // namespace
}  // namespace physics_test
