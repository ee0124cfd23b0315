#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using testing_support::VecNear;

TEST_F(PhysicsTest, GravityIsReadableAndDownwards) {
    EXPECT_TRUE(VecNear(world.gravity(), {0, -kGravity, 0}, 0.0f));
    world.setGravity({0, -1, 0});
    EXPECT_TRUE(VecNear(world.gravity(), {0, -1, 0}, 0.0f));
}

// One Bullet step per fixed step: after n steps v = g·n·dt exactly (up to float
// rounding), and the position follows the semi-implicit Euler sum g·dt²·n(n+1)/2.
class FreeFall : public PhysicsTest, public testing::WithParamInterface<int> {};

TEST_P(FreeFall, MatchesOneInternalStepPerFixedStep) {
    const int n = GetParam();
    engine::Rigidbody& ball = Ball("ball", {0, 100, 0});
    Step(n);
    const float v = kGravity * kStep * static_cast<float>(n);
    const float drop = kGravity * kStep * kStep * static_cast<float>(n * (n + 1)) / 2.0f;
    EXPECT_TRUE(VecNear(ball.velocity(), {0, -v, 0}, 1e-4f * v));
    EXPECT_TRUE(VecNear(ball.transform().position(), {0, 100 - drop, 0}, 1e-3f));
}
INSTANTIATE_TEST_SUITE_P(Steps, FreeFall, testing::Values(1, 10, 50));

TEST_F(PhysicsTest, WithoutGravityABodyStaysPut) {
    engine::Rigidbody& ball = Ball("ball", {0, 3, 0});
    ball.setUseGravity(false);
    Step(20);
    EXPECT_TRUE(VecNear(ball.transform().position(), {0, 3, 0}, 0.0f));
}

TEST_F(PhysicsTest, ContinuousForceActsForOneStepOnly) {
    engine::Rigidbody& ball = Ball("ball", {0, 0, 0});
    ball.setUseGravity(false);
    ball.setMass(2.0f);
    Step();  // the body exists in Bullet from now on
    ball.AddForce({4, 0, 0});
    Step();
    const glm::vec3 afterPush = ball.velocity();
    EXPECT_TRUE(VecNear(afterPush, {4.0f / 2.0f * kStep, 0, 0}, 1e-6f));
    Step(3);
    EXPECT_TRUE(VecNear(ball.velocity(), afterPush, 1e-6f)) << "the force was not cleared after its step";
}

TEST_F(PhysicsTest, ForceAtAPointAlsoTurnsTheBody) {
    engine::Rigidbody& box = Box("box", {0, 0, 0});
    box.setUseGravity(false);
    Step();
    box.AddForceAtPosition({0, 0, 1}, {1, 0, 0});  // torque r × F points down -y
    Step();
    EXPECT_NEAR(box.velocity().z, kStep, 1e-6f);
    EXPECT_LT(box.angularVelocity().y, 0.0f);
    const glm::vec3 w = box.angularVelocity();
    const glm::vec3 rim{1, 0, 0};
    EXPECT_TRUE(VecNear(box.GetPointVelocity(box.transform().position() + rim), box.velocity() + glm::cross(w, rim), 1e-5f));
}

// Drag d divides the velocity by 1 + d·dt each step, whatever d (Bullet's own damping
// only knows 0..1 per second).
class Drag : public PhysicsTest, public testing::WithParamInterface<float> {};

TEST_P(Drag, DividesVelocityEachStep) {
    const float drag = GetParam();
    engine::Rigidbody& ball = Ball("ball", {0, 0, 0});
    ball.setUseGravity(false);
    ball.setDrag(drag);
    ball.setVelocity({10, 0, 0});
    Step();
    EXPECT_NEAR(ball.velocity().x, 10.0f / (1.0f + drag * kStep), 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Values, Drag, testing::Values(0.0f, 1.0f, 5.0f));

TEST_F(PhysicsTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    engine::Rigidbody& ball = Ball("ball", {0, 0, 0});
    ball.setUseGravity(false);
    ball.setVelocity({1, 0, 0});
    Step();
    ball.transform().setPosition({0, 5, 0});
    Step();
    EXPECT_TRUE(VecNear(ball.transform().position(), {kStep, 5, 0}, 1e-5f));
    EXPECT_TRUE(VecNear(ball.velocity(), {1, 0, 0}, 1e-6f));
}

TEST_F(PhysicsTest, KinematicBodyArrivesAtMoveTargetWithTheMatchingVelocity) {
    engine::Rigidbody& platform = Box("platform", {0, 0, 0});
    platform.setIsKinematic(true);
    Step();
    platform.MovePosition({0.1f, 0, 0});
    platform.MoveRotation(engine::math::Euler({0, 90, 0}));
    Step();
    EXPECT_TRUE(VecNear(platform.transform().position(), {0.1f, 0, 0}, 1e-6f));
    EXPECT_TRUE(testing_support::SameRotation(platform.transform().rotation(), engine::math::Euler({0, 90, 0})));
    EXPECT_TRUE(VecNear(platform.velocity(), {0.1f / kStep, 0, 0}, 1e-3f));
    EXPECT_NEAR(platform.angularVelocity().y, glm::radians(90.0f) / kStep, 1e-2f);
    Step();  // nobody moved it: it stands still and says so
    EXPECT_TRUE(VecNear(platform.transform().position(), {0.1f, 0, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(platform.velocity(), {0, 0, 0}, 0.0f));
}

// A kinematic body placed by game code and given a move in the same frame, in either
// order, sets out from where it was placed: its velocity is the move from there, and it
// ends the step at the move's target. Under a turned parent its pose goes through the
// parent's frame both ways.
struct PlacedAndMovedCase {
    bool placedFirst;
    bool underTurnedParent;
};
void PrintTo(const PlacedAndMovedCase& c, std::ostream* out) {
    *out << (c.placedFirst ? "placedFirst" : "movedFirst") << (c.underTurnedParent ? "UnderTurnedParent" : "");
}

class PlacedAndMoved : public PhysicsTest, public testing::WithParamInterface<PlacedAndMovedCase> {};

TEST_P(PlacedAndMoved, SetsOutFromWhereItWasPlaced) {
    engine::Rigidbody& platform = Box("platform", {0, 0, 0});
    if (GetParam().underTurnedParent) {
        engine::GameObject& parent = Object("parent", {1, 2, 3});
        parent.transform().setRotation(engine::math::Euler({10, 30, 0}));
        platform.transform().SetParent(&parent.transform());
    }
    platform.setIsKinematic(true);
    Step();
    const glm::vec3 placed{2, 0, 0};
    const glm::quat placedRotation = engine::math::Euler({0, 45, 0});
    const glm::vec3 target{2.1f, 0, 0};
    const glm::quat targetRotation = engine::math::Euler({0, 75, 0});
    const auto place = [&] { platform.transform().setPositionAndRotation(placed, placedRotation); };
    const auto move = [&] {
        platform.MovePosition(target);
        platform.MoveRotation(targetRotation);
    };
    if (GetParam().placedFirst) {
        place();
        move();
    } else {
        move();
        place();
    }
    Step();
    EXPECT_TRUE(VecNear(platform.transform().position(), target, 1e-5f));
    EXPECT_TRUE(testing_support::SameRotation(platform.transform().rotation(), targetRotation));
    EXPECT_TRUE(VecNear(platform.velocity(), (target - placed) / kStep, 1e-3f));
    EXPECT_TRUE(VecNear(platform.angularVelocity(), {0, glm::radians(30.0f) / kStep, 0}, 1e-2f));
}
INSTANTIATE_TEST_SUITE_P(Orders, PlacedAndMoved,
                         testing::Values(PlacedAndMovedCase{true, false}, PlacedAndMovedCase{false, false},
                                         PlacedAndMovedCase{true, true}, PlacedAndMovedCase{false, true}));

// A body that physics turned and that then turns kinematic sets out from the rotation
// physics gave it.
TEST_F(PhysicsTest, ABodyMadeKinematicTurnsOnFromWherePhysicsLeftIt) {
    engine::Rigidbody& wheel = Box("wheel", {0, 0, 0});
    wheel.setMass(3.0f);
    wheel.setUseGravity(false);
    wheel.setAngularDrag(0.0f);
    wheel.setAngularVelocity({0, 2, 0});
    Step(10);
    wheel.setIsKinematic(true);
    const glm::quat turned = wheel.transform().rotation();
    ASSERT_FALSE(testing_support::SameRotation(turned, glm::quat(1, 0, 0, 0)));
    wheel.MoveRotation(engine::math::Euler({0, 20, 0}) * turned);
    Step();
    EXPECT_TRUE(VecNear(wheel.angularVelocity(), {0, glm::radians(20.0f) / kStep, 0}, 1e-2f));
    EXPECT_TRUE(testing_support::SameRotation(wheel.transform().rotation(), engine::math::Euler({0, 20, 0}) * turned));
}

// The cart's guide: a kinematic body placed every step and given the velocity towards its
// next pose. A body held to it by a slider joint rides along at that velocity; without
// the velocity the joint could only drag it after the guide, a step behind.
TEST_F(PhysicsTest, KinematicVelocityCarriesAJoinedBody) {
    engine::Rigidbody& guide = Object("guide", {0, 0, 0}).AddComponent<engine::Rigidbody>();
    guide.setIsKinematic(true);
    engine::Rigidbody& cart = Box("cart", {0, 0, 0});
    cart.setUseGravity(false);
    auto& slider = guide.gameObject().AddComponent<engine::ConfigurableJoint>();
    slider.setXMotion(engine::ConfigurableJointMotion::Locked);
    slider.setYMotion(engine::ConfigurableJointMotion::Locked);
    slider.setAngularXMotion(engine::ConfigurableJointMotion::Locked);
    slider.setAngularYMotion(engine::ConfigurableJointMotion::Locked);
    slider.setAngularZMotion(engine::ConfigurableJointMotion::Locked);
    slider.setConnectedBody(&cart);
    const float speed = 3.0f;
    for (int i = 0; i < 50; ++i) {
        guide.transform().setPosition({speed * kStep * static_cast<float>(i), 0, 0});
        guide.setVelocity({speed, 0, 0});
        Step();
        EXPECT_TRUE(VecNear(guide.transform().position(), {speed * kStep * static_cast<float>(i), 0, 0}, 1e-6f))
            << "Bullet moved the kinematic guide itself";
    }
    // Tolerance: the joint's error correction leaves a small wobble at the start.
    EXPECT_NEAR(cart.velocity().x, speed, 0.01f * speed);
    EXPECT_NEAR(cart.transform().position().x, speed * kStep * 50.0f, 0.02f);
}

// The cart's guide starts each step exactly where the cart is: teleported to it with the
// physics pose copied, not rebuilt from the Transform's rotation, whether the step's move
// was asked before or after the teleport.
class TeleportToABody : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(TeleportToABody, CopiesThePhysicsPoseAndStillArrivesAtTheMoveTarget) {
    const bool moveFirst = GetParam();
    engine::Rigidbody& cart = Box("cart", {1, 2, 3});
    cart.setMass(2.5f);
    cart.setUseGravity(false);
    cart.setVelocity({1, 0.5f, 2});
    cart.setAngularVelocity({0.7f, 1.3f, -0.4f});
    engine::Rigidbody& guide = Object("guide", {0, 0, 0}).AddComponent<engine::Rigidbody>();
    guide.setIsKinematic(true);
    Step(3);  // the cart turns to a pose whose rotation no quaternion gives back exactly

    const glm::vec3 target = cart.transform().position() + glm::vec3(0, 0, 0.1f);
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, -0.5f));
    const glm::quat turn = engine::math::AngleAxis(30.0f, axis) * cart.transform().rotation();
    if (moveFirst) guide.MovePosition(target);
    guide.TeleportTo(cart);
    if (!moveFirst) guide.MovePosition(target);
    guide.MoveRotation(turn);
    EXPECT_EQ(guide.transform().position(), cart.transform().position());
    EXPECT_EQ(guide.transform().rotation(), cart.transform().rotation());
    const btTransform& copied = guide.bulletBody()->getWorldTransform();
    const btTransform& original = cart.bulletBody()->getWorldTransform();
    EXPECT_EQ(copied.getOrigin(), original.getOrigin());
    EXPECT_EQ(copied.getBasis(), original.getBasis());

    const glm::vec3 from = guide.transform().position();
    Step();
    EXPECT_TRUE(VecNear(guide.transform().position(), target, 1e-5f));
    EXPECT_TRUE(VecNear(guide.velocity(), (target - from) / kStep, 1e-3f));
    EXPECT_TRUE(testing_support::SameRotation(guide.transform().rotation(), turn));
    EXPECT_TRUE(VecNear(guide.angularVelocity(), axis * (glm::radians(30.0f) / kStep), 1e-2f))
        << "set out from the cart's rotation";
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TeleportToABody, testing::Bool());

TEST_F(PhysicsTest, MakingABodyKinematicStopsItWhereItIs) {
    engine::Rigidbody& ball = Ball("ball", {0, 10, 0});
    Step(10);
    ball.setIsKinematic(true);
    const glm::vec3 frozen = ball.transform().position();
    Step(10);
    EXPECT_TRUE(VecNear(ball.transform().position(), frozen, 0.0f));
    EXPECT_TRUE(VecNear(ball.velocity(), {0, 0, 0}, 0.0f));
    ball.setIsKinematic(false);
    Step(10);
    EXPECT_LT(ball.transform().position().y, frozen.y - 0.1f);
}

struct SleepCase {
    bool neverSleep;
    bool asleepAfterRest;
};
void PrintTo(const SleepCase& c, std::ostream* out) { *out << (c.neverSleep ? "neverSleep" : "maySleep"); }

class Sleeping : public PhysicsTest, public testing::WithParamInterface<SleepCase> {};

// A body resting on the floor falls asleep after about two seconds (Bullet's deactivation
// time) unless it may never sleep; a push wakes a sleeping body.
TEST_P(Sleeping, RestingBodyAndPush) {
    StaticBox("floor");
    engine::Rigidbody& box = Box("box", {0, 0.5f, 0});
    box.setNeverSleep(GetParam().neverSleep);
    Step(50);  // one second
    EXPECT_FALSE(box.IsSleeping());
    Step(150);
    EXPECT_EQ(box.IsSleeping(), GetParam().asleepAfterRest);
    const float x = box.transform().position().x;
    box.AddForce({100, 0, 0});
    Step();
    EXPECT_FALSE(box.IsSleeping());
    EXPECT_GT(box.transform().position().x, x);
}
INSTANTIATE_TEST_SUITE_P(Cases, Sleeping, testing::Values(SleepCase{false, true}, SleepCase{true, false}));

// Bullet leaves a sleeping body's bounds alone; a collider moved on it must meet a falling
// ball just as it does on a body that is awake.
class ColliderMovedOnABody : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(ColliderMovedOnABody, HoldsUpABallFallingOntoIt) {
    const bool asleep = GetParam();
    StaticBox("floor");
    engine::GameObject& shelf = Object("shelf", {0, 0.5f, 0});
    shelf.AddComponent<engine::BoxCollider>();
    engine::GameObject& board = engine::GameObject::Create("board", &shelf.transform());
    board.AddComponent<engine::BoxCollider>();
    engine::Rigidbody& body = shelf.AddComponent<engine::Rigidbody>();
    Step();
    if (asleep) body.Sleep();
    Step(3);
    ASSERT_EQ(body.IsSleeping(), asleep);
    board.transform().setLocalPosition({4, 0, 0});  // the shelf now rests on both boxes
    engine::Rigidbody& ball = Ball("ball", {4, 3, 0});
    Step(60);
    // On the board, whose top is at 1; on the floor beside it the ball would rest at 0.5.
    EXPECT_GT(ball.transform().position().y, 1.0f);
}
INSTANTIATE_TEST_SUITE_P(Asleep, ColliderMovedOnABody, testing::Bool());

struct CcdCase {
    engine::CollisionDetectionMode mode;
    bool passesThrough;
};
void PrintTo(const CcdCase& c, std::ostream* out) { *out << (c.mode == engine::CollisionDetectionMode::Continuous ? "continuous" : "discrete"); }

class ContinuousCollision : public PhysicsTest, public testing::WithParamInterface<CcdCase> {};

// A small body at 40 units/s moves 0.8 a step: a 2 cm plate sits between two of its
// discrete positions, so only the swept test sees it.
TEST_P(ContinuousCollision, FastBodyAndThinPlate) {
    StaticBox("plate", {0, 0, 10}, {4, 4, 0.02f});
    engine::Rigidbody& ball = Ball("ball", {0, 0, 0}, 0.1f);
    ball.setUseGravity(false);
    ball.setCollisionDetectionMode(GetParam().mode);
    ball.setVelocity({0, 0, 40});
    Step(20);
    EXPECT_EQ(ball.transform().position().z > 10.0f, GetParam().passesThrough) << ball.transform().position().z;
}
INSTANTIATE_TEST_SUITE_P(Modes, ContinuousCollision,
                         testing::Values(CcdCase{engine::CollisionDetectionMode::Discrete, true},
                                         CcdCase{engine::CollisionDetectionMode::Continuous, false}));

// The scene may be built before the world exists: bodies and colliders join it then.
TEST(PhysicsWorldStart, AdoptsComponentsEnabledBeforeIt) {
    engine::Log::setEcho(false);
    engine::Engine engine;
    engine::GameObject& floor = engine::GameObject::Create("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().setSize({10, 1, 10});
    engine::GameObject& object = engine::GameObject::Create("ball");
    object.transform().setPosition({0, 2, 0});
    object.AddComponent<engine::SphereCollider>().setRadius(0.5f);
    engine::Rigidbody& ball = object.AddComponent<engine::Rigidbody>();

    engine::PhysicsWorld world;
    world.AttachTo(engine);
    for (int i = 0; i < 100; ++i) engine.RunFrame(engine::Time::kDefaultFixedDeltaTime);
    // Resting on the floor: penetration stays within Bullet's collision margin.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
