/*
 * Checks collider geometry and late collider changes through what they do to resting bodies. The
 * first group drops differently built bodies on a floor and compares the height of their origin
 * with a worked-out value. The others let a ball land on a static shelf, alter the shelf and step
 * again, so a change that physics missed shows up as a ball at the wrong height. The last test
 * follows a settled collider as it is taken over by a body added to its object.
 */
#include <functional>
#include <optional>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct ShapeCase {
    const char* name;
    // Builds a body on the object (placed at y = 4) and returns it.
    std::function<engine::Rigidbody&(engine::GameObject&)> build;
    float restingY;  // of the object's origin on a floor at y = 0
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class RestingHeight : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

// Where a body comes to rest tells whether its shapes have the right size, centre and
// place in the body: scale, collider centres and child colliders all show up in it.
TEST_P(RestingHeight, OnTheFloor) {
    StaticBox("floor");
    engine::GameObject& object = Object("body", {0, 4, 0});
    engine::Rigidbody& body = GetParam().build(object);
    body.setAngularDrag(5.0f);  // settle rather than roll
    Step(200);
    EXPECT_NEAR(object.transform().position().y, GetParam().restingY, 0.05f);  // collision margin
}

engine::Rigidbody& WithBody(engine::GameObject& o) { return o.AddComponent<engine::Rigidbody>(); }

// The case names become test name suffixes, so they must be unique and hold only characters
// GoogleTest accepts there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingHeight,
    testing::Values(
        ShapeCase{"boxWithCenter",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      auto& box = o.AddComponent<engine::BoxCollider>();
                      // The box reaches half a unit below its centre, so its underside is 1 + 0.5
                      // = 1.5 below the origin.
                      box.setCenter({0, -1, 0});
                      return WithBody(o);
                  },
                  1.5f},
        ShapeCase{"scaledSphere",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      // The scale has to reach the shape: a radius of 0.5 doubled gives a resting
                      // height of 1.0.
                      o.transform().setLocalScale({2, 2, 2});
                      o.AddComponent<engine::SphereCollider>().setRadius(0.5f);
                      return WithBody(o);
                  },
                  1.0f},
        ShapeCase{"standingCapsule",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                      capsule.setRadius(0.25f);
                      capsule.setHeight(2.0f);
                      // The body comes before the foot here, so this case also needs a collider
                      // added after the body to join it.
                      auto& body = WithBody(o);
                      // Standing upright needs help: pin it with a second, wide foot.
                      auto& foot = o.AddComponent<engine::BoxCollider>();
                      foot.setSize({2, 0.1f, 2});
                      // The foot's underside is at -0.95 - 0.05 = -1, level with the capsule's
                      // lower end, so it steadies the capsule without raising it.
                      foot.setCenter({0, -0.95f, 0});
                      return body;
                  },
                  1.0f},
        ShapeCase{"lyingCapsule",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                      capsule.setRadius(0.25f);
                      capsule.setHeight(2.0f);
                      // Direction 0 lays the capsule along x, so it rests at its radius, 0.25, and
                      // not at half its height.
                      capsule.setDirection(0);
                      return WithBody(o);
                  },
                  0.25f},
        ShapeCase{"childCollider",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      engine::GameObject& child = engine::GameObject::Create("child", &o.transform());
                      // The collider belongs to the body on the parent, and the child's offset
                      // must count: 1 + 0.5 = 1.5.
                      child.transform().setLocalPosition({0, -1, 0});
                      child.AddComponent<engine::BoxCollider>();
                      return WithBody(o);
                  },
                  1.5f},
        ShapeCase{"childOfAScaledBody",
                  [](engine::GameObject& o) -> engine::Rigidbody& {
                      // The parent's scale applies to both the child's offset and its box: 2 * 1 +
                      // 2 * 0.5 = 3.
                      o.transform().setLocalScale({2, 2, 2});
                      engine::GameObject& child = engine::GameObject::Create("child", &o.transform());
                      child.transform().setLocalPosition({0, -1, 0});
                      child.AddComponent<engine::BoxCollider>();
                      return WithBody(o);
                  },
                  3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AStaticColliderMovedByGameCodeMovesInPhysics) {
    auto& shelf = StaticBox("shelf", {0, -0.5f, 0}, {4, 1, 4});
    engine::Rigidbody& ball = Ball("ball", {0, 2, 0});
    // A ball that fell asleep on the shelf could stay hanging in the air after the shelf moves
    // away.
    ball.setNeverSleep(true);
    Step(60);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // The top face goes from y = 0 to -3.5 + 0.5 = -3, so the ball of radius 0.5 should settle at
    // -2.5.
    shelf.transform().setPosition({0, -3.5f, 0});
    Step(80);
    EXPECT_NEAR(ball.transform().position().y, -2.5f, 0.05f);
}

// Changes to a shelf that has settled in the world and does not move: the world must pick
// them up although the shelf's transform and mesh stay the same.
struct SettledChangeCase {
    const char* name;
    std::function<void(engine::BoxCollider&)> prepare;  // before the ball lands
    std::function<void(engine::BoxCollider&)> change;
    std::optional<float> ballRestsAt;  // none: the ball falls past the shelf
};
void PrintTo(const SettledChangeCase& c, std::ostream* out) { *out << c.name; }

class SettledShelf : public PhysicsTest, public testing::WithParamInterface<SettledChangeCase> {};

TEST_P(SettledShelf, TakesChangesThatLeaveItsTransformAlone) {
    auto& shelf = StaticBox("shelf", {0, -0.5f, 0}, {4, 1, 4});
    // Runs before the ball exists, so the ball lands on the shelf in its prepared state.
    GetParam().prepare(shelf);
    engine::Rigidbody& ball = Ball("ball", {0, 2, 0});
    ball.setNeverSleep(true);
    Step(60);
    // Every case must start from a ball held at 0.5; otherwise the height after the change would
    // prove nothing.
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    GetParam().change(shelf);
    Step(80);
    if (GetParam().ballRestsAt)
        EXPECT_NEAR(ball.transform().position().y, *GetParam().ballRestsAt, 0.05f);
    else
        EXPECT_LT(ball.transform().position().y, -2.0f);
}

void Nothing(engine::BoxCollider&) {}

// Resizing keeps the centre at y = -0.5, so a thickness of 0.2 puts the top at -0.4 and the ball
// at 0.1. The trigger case has an empty height because a trigger no longer holds the ball.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettledShelf,
    testing::Values(
        SettledChangeCase{"resized", Nothing, [](engine::BoxCollider& s) { s.setSize({4, 0.2f, 4}); }, 0.1f},
        SettledChangeCase{"madeTrigger", Nothing, [](engine::BoxCollider& s) { s.setIsTrigger(true); }, {}},
        SettledChangeCase{"leftByItsKinematicBody",
                          [](engine::BoxCollider& s) {
                              s.gameObject().AddComponent<engine::Rigidbody>().setIsKinematic(true);
                          },
                          [](engine::BoxCollider& s) {
                              // Destroys the body component alone. The collider has to go on
                              // holding the ball at 0.5 as a static one.
                              engine::GameObject::Destroy(*s.GetComponent<engine::Rigidbody>());
                          },
                          0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ASettledStaticColliderJoinsABodyAddedToItsObject) {
    auto& shelf = StaticBox("shelf");
    // Lets the collider settle as a static one first, so that the body added below has to take
    // over a collider already in the world.
    Step();
    ASSERT_EQ(shelf.attachedRigidbody(), nullptr);
    engine::Rigidbody& body = shelf.gameObject().AddComponent<engine::Rigidbody>();
    body.setIsKinematic(true);  // stays where it is
    Step();
    EXPECT_EQ(shelf.attachedRigidbody(), &body);
}

}  // namespace
}  // namespace physics_test
