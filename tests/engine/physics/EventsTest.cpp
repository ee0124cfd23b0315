#include <functional>

#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

// A trigger volume at the origin and a ball that can pass through it.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest()
        : zone(StaticBox("zone", {0, 0, 0}, {2, 2, 2})),
          zoneLog(zone.gameObject().AddComponent<Recorder>()),
          ball(Ball("ball", {-3, 0, 0})),
          ballLog(ball.gameObject().AddComponent<Recorder>()) {
        zone.setIsTrigger(true);
        ball.setUseGravity(false);
    }

    // Parks the ball inside the zone and lets the enter events happen.
    void ParkInside() {
        ball.transform().setPosition({0, 0, 0});
        Step(2);
        ASSERT_THAT(zoneLog.log, ElementsAre("trigger enter ball"));
        ASSERT_THAT(ballLog.log, ElementsAre("trigger enter zone"));
    }

    engine::BoxCollider& zone;
    Recorder& zoneLog;
    engine::Rigidbody& ball;
    Recorder& ballLog;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterAndOneExitToBothSides) {
    ball.setVelocity({5, 0, 0});
    int enteredAt = -1;
    for (int i = 0; i < 60 && enteredAt < 0; ++i) {
        Step();
        if (!zoneLog.log.empty()) enteredAt = i;
    }
    // The ball (radius 0.5) meets the box face at x = -1 from x = -1.5 on. Bullet finds
    // overlaps at the start of a step, so the event comes with the pose after that step:
    // at most two steps of motion past the touching point.
    EXPECT_GT(ball.transform().position().x, -1.5f);
    EXPECT_LE(ball.transform().position().x, -1.5f + 2 * 5 * kStep + 1e-4f);
    EXPECT_GE(enteredAt, 0);
    Step(60);
    EXPECT_THAT(zoneLog.log, ElementsAre("trigger enter ball", "trigger exit ball"));
    EXPECT_THAT(ballLog.log, ElementsAre("trigger enter zone", "trigger exit zone"));
    EXPECT_TRUE(testing_support::VecNear(ball.velocity(), {5, 0, 0}, 1e-5f)) << "a trigger must not push";
}

TEST_F(TriggerTest, TheBodyObjectHearsItsChildCollidersToo) {
    engine::GameObject& cart = Object("cart", {0, 5, 0});
    auto& body = cart.AddComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    auto& cartLog = cart.AddComponent<Recorder>();
    engine::GameObject& wheel = engine::GameObject::Create("wheel", &cart.transform());
    wheel.AddComponent<engine::SphereCollider>().setRadius(0.25f);
    auto& wheelLog = wheel.AddComponent<Recorder>();
    Step();
    cart.transform().setPosition({0, 0, 0});
    Step(2);
    EXPECT_THAT(cartLog.log, ElementsAre("trigger enter zone"));
    EXPECT_THAT(wheelLog.log, ElementsAre("trigger enter zone"));
    EXPECT_THAT(zoneLog.log, ElementsAre("trigger enter wheel"));
}

// Ways the ball or the zone can leave while they overlap: the one left behind hears the
// exit at once, the one leaving hears nothing more.
struct LeaveCase {
    const char* name;
    bool zoneLeaves;
    std::function<void(engine::Collider& leaving)> leave;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class TriggerLeave : public TriggerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeave, EndsTheOverlapCleanly) {
    ParkInside();
    engine::Collider& leaving = GetParam().zoneLeaves ? static_cast<engine::Collider&>(zone)
                                                      : *ball.gameObject().GetComponent<engine::Collider>();
    Recorder& stays = GetParam().zoneLeaves ? ballLog : zoneLog;
    engine::Ref<Recorder> goes(GetParam().zoneLeaves ? zoneLog : ballLog);
    GetParam().leave(leaving);
    EXPECT_EQ(stays.log.size(), 2u) << "the exit comes at once, not a step later";
    Step(3);
    ASSERT_EQ(stays.log.size(), 2u);
    EXPECT_EQ(stays.log[1], std::string("trigger exit ") + (GetParam().zoneLeaves ? "zone" : "ball"));
    if (goes) {
        EXPECT_THAT(goes->log, testing::SizeIs(1)) << "the leaving side heard of its own leave";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeave,
    testing::Values(LeaveCase{"disableBall", false, [](engine::Collider& c) { c.setEnabled(false); }},
                    LeaveCase{"deactivateBall", false, [](engine::Collider& c) { c.gameObject().SetActive(false); }},
                    LeaveCase{"destroyBall", false,
                              [](engine::Collider& c) {
                                  engine::GameObject::Destroy(c.gameObject());
                                  engine::Engine::current().RunFrame(0.0f);  // destruction happens at frame end
                              }},
                    LeaveCase{"disableZone", true, [](engine::Collider& c) { c.setEnabled(false); }},
                    LeaveCase{"destroyZone", true,
                              [](engine::Collider& c) {
                                  engine::GameObject::Destroy(c);
                                  engine::Engine::current().RunFrame(0.0f);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
    ParkInside();
    zone.setEnabled(false);
    zone.setEnabled(true);
    Step(2);
    EXPECT_THAT(ballLog.log, ElementsAre("trigger enter zone", "trigger exit zone", "trigger enter zone"));
    EXPECT_THAT(zoneLog.log, ElementsAre("trigger enter ball", "trigger enter ball"));
}

// A star pick-up: the zone's handler switches off whatever enters. Two balls enter in
// the same step; each is switched off during its own enter, so each pair ends right
// there, and the switched-off ball's side never hears its enter.
struct SwitchOffOnEnter : engine::Component, engine::PhysicsListener {
    std::vector<std::string> log;
    void OnTriggerEnter(engine::Collider& other) override {
        log.push_back("enter " + other.gameObject().name());
        other.gameObject().SetActive(false);
    }
    void OnTriggerExit(engine::Collider& other) override { log.push_back("exit " + other.gameObject().name()); }
};

TEST_F(TriggerTest, HandlersThatSwitchOffTheirPartnersAreSafe) {
    auto& picker = zone.gameObject().AddComponent<SwitchOffOnEnter>();
    engine::Rigidbody& other = Ball("other", {0, 0, 0});
    other.setUseGravity(false);
    auto& otherLog = other.gameObject().AddComponent<Recorder>();
    ball.transform().setPosition({0, 0, 0});
    Step(3);
    ASSERT_EQ(picker.log.size(), 4u);
    EXPECT_EQ(picker.log[0].substr(0, 6), "enter ");
    EXPECT_EQ(picker.log[1], "exit " + picker.log[0].substr(6));
    EXPECT_EQ(picker.log[2].substr(0, 6), "enter ");
    EXPECT_EQ(picker.log[3], "exit " + picker.log[2].substr(6));
    EXPECT_THAT(ballLog.log, IsEmpty());
    EXPECT_THAT(otherLog.log, IsEmpty());
}

TEST_F(TriggerTest, HandlersMayDestroyObjectsAndThemselves) {
    struct DestroyAll : engine::Component, engine::PhysicsListener {
        void OnTriggerEnter(engine::Collider& other) override {
            engine::GameObject::Destroy(other.gameObject());
            engine::GameObject::Destroy(*this);
        }
    };
    zone.gameObject().AddComponent<DestroyAll>();
    engine::Ref<engine::GameObject> ballObject(ball.gameObject());
    ball.transform().setPosition({0, 0, 0});
    Step(3);
    EXPECT_FALSE(ballObject);
    EXPECT_EQ(zoneLog.log.size(), 2u);  // enter, then the exit when the ball went at frame end
}

struct PairCase {
    const char* name;
    bool kinematic;  // a kinematic body, or a static collider without any
    bool heard;
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class TriggerPartners : public PhysicsTest, public testing::WithParamInterface<PairCase> {};

// Trigger volumes pair with bodies only: a static collider inside one stays unheard (and
// unchecked: that is what keeps a level of triggers over track meshes cheap).
TEST_P(TriggerPartners, OnlyBodiesAreHeard) {
    auto& zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
    zone.setIsTrigger(true);
    auto& zoneLog = zone.gameObject().AddComponent<Recorder>();
    auto& thing = StaticBox("thing", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    if (GetParam().kinematic) thing.gameObject().AddComponent<engine::Rigidbody>().setIsKinematic(true);
    Step(3);
    EXPECT_EQ(zoneLog.log.size(), GetParam().heard ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPartners,
                         testing::Values(PairCase{"static", false, false}, PairCase{"kinematic", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sensor on a moving body: it rides along, hears other bodies, never its own body.
TEST_F(PhysicsTest, ABodysOwnTriggerFollowsItAndIgnoresItsBody) {
    engine::Rigidbody& cart = Box("cart", {0, 0, 0});
    cart.setIsKinematic(true);
    auto& cartLog = cart.gameObject().AddComponent<Recorder>();
    engine::GameObject& sensor = engine::GameObject::Create("sensor", &cart.transform());
    sensor.transform().setLocalPosition({1.5f, 0, 0});
    sensor.AddComponent<engine::BoxCollider>().setIsTrigger(true);
    engine::Rigidbody& ball = Ball("ball", {5, 0, 0});
    ball.setUseGravity(false);
    auto& ballLog = ball.gameObject().AddComponent<Recorder>();
    for (int i = 1; i <= 80 && ballLog.log.empty(); ++i) {
        cart.MovePosition({0.05f * static_cast<float>(i), 0, 0});
        Step();
    }
    // The sensor's face (cart x + 2) meets the ball's surface (x = 4.5) at cart x = 2.5.
    EXPECT_THAT(ballLog.log, ElementsAre("trigger enter sensor"));
    EXPECT_THAT(cartLog.log, ElementsAre("trigger enter ball"));
    EXPECT_NEAR(cart.transform().position().x, 2.5f, 0.1f + 1e-4f);
}

TEST_F(PhysicsTest, ContactGivesOneEnterPerPairWithPointAndNormal) {
    auto& floor = StaticBox("floor");
    auto& floorLog = floor.gameObject().AddComponent<Recorder>();
    engine::Rigidbody& box = Box("box", {0, 1, 0});  // four corners touch: still one event
    auto& boxLog = box.gameObject().AddComponent<Recorder>();
    Step(100);
    ASSERT_THAT(boxLog.log, ElementsAre("collision enter floor"));
    ASSERT_THAT(floorLog.log, ElementsAre("collision enter box"));
    const engine::Collision& seenByBox = boxLog.collisions[0];
    EXPECT_EQ(seenByBox.collider, &floor);
    EXPECT_EQ(seenByBox.rigidbody, nullptr);
    EXPECT_TRUE(testing_support::VecNear(seenByBox.normal, {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(seenByBox.point.y, 0.0f, 0.05f);  // within the collision margin of the face
    const engine::Collision& seenByFloor = floorLog.collisions[0];
    EXPECT_EQ(seenByFloor.rigidbody, &box);
    EXPECT_EQ(&seenByFloor.gameObject(), &box.gameObject());
    EXPECT_TRUE(testing_support::VecNear(seenByFloor.normal, {0, -1, 0}, 1e-3f));

    box.transform().setPosition({0, 5, 0});
    Step(2);
    EXPECT_THAT(boxLog.log, ElementsAre("collision enter floor", "collision exit floor"));
    EXPECT_THAT(floorLog.log, ElementsAre("collision enter box", "collision exit box"));
}

}  // namespace
}  // namespace physics_test
