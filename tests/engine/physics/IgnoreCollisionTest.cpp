#include <functional>
#include <string>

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

// A ball resting on the floor inside a block it ignores, the pair asked about every step;
// then a change that ends the ignoring: the block pushes the ball out towards its nearer
// side. Both also ignore a box far away, so that each still ignores something after the
// change.
struct InsideBlockCase {
    const char* name;
    std::function<void(engine::Collider& ball, engine::Collider& block, engine::Collider& far)> change;
};
void PrintTo(const InsideBlockCase& c, std::ostream* out) { *out << c.name; }

class BallInsideAnIgnoredBlock : public PhysicsTest, public testing::WithParamInterface<InsideBlockCase> {};

TEST_P(BallInsideAnIgnoredBlock, IsPushedOutOnceTheIgnoringEnds) {
    StaticBox("floor");
    auto& block = StaticBox("block", {0.6f, 0.5f, 0}, {2, 2, 2});
    auto& far = StaticBox("far", {100, 0, 0}, {1, 1, 1});
    engine::Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    auto& ballCollider = *ball.gameObject().GetComponent<engine::Collider>();
    engine::Physics::IgnoreCollision(ballCollider, block);
    engine::Physics::IgnoreCollision(ballCollider, far);
    engine::Physics::IgnoreCollision(block, far);
    Step(20);
    ASSERT_TRUE(testing_support::VecNear(ball.transform().position(), {0, 0.5f, 0}, 0.05f))
        << "the block held the ball off";
    GetParam().change(ballCollider, block, far);
    Step(20);
    EXPECT_LT(ball.transform().position().x, -0.3f);
}
INSTANTIATE_TEST_SUITE_P(
    Changes, BallInsideAnIgnoredBlock,
    testing::Values(InsideBlockCase{"IgnoringLifted",
                                    [](engine::Collider& ball, engine::Collider& block, engine::Collider&) {
                                        engine::Physics::IgnoreCollision(ball, block, false);
                                    }},
                    InsideBlockCase{"ColliderNotIgnoringTheBlockJoinsTheBall",
                                    [](engine::Collider& ball, engine::Collider&, engine::Collider& far) {
                                        auto& second = ball.gameObject().AddComponent<engine::SphereCollider>();
                                        second.setRadius(0.4f);
                                        engine::Physics::IgnoreCollision(second, far);
                                    }}),
    [](const testing::TestParamInfo<InsideBlockCase>& info) { return std::string(info.param.name); });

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
