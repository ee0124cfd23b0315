/*
 * Hands NaN, infinite or negative values to the setters, forces and moves of a body and its joint,
 * and checks that they are refused. The fixture gives both a known finite state and takes a step;
 * each case then makes its bad call twice, compares the state read before and after the first
 * call, and counts the warnings. Further steps show that nothing non-finite reached the
 * simulation. A last test covers the infinities that must be accepted without a log entry.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What the setters hold, read back.
struct Settings {
    float mass, drag, angularDrag, breakForce, linearLimit;
    glm::vec3 velocity, angularVelocity, anchor, axis, angularLimits;
    // Compares exactly, member by member. A NaN that got stored also fails the check, since NaN is
    // unequal even to itself.
    bool operator==(const Settings&) const = default;
};

struct RefusedCase {
    const char* name;
    // Looked up as a substring of the warning's message, so it must match the wording there.
    const char* field;  // as the warning names it
    // Makes the one bad call of the case; it runs twice on the same objects, so it must be
    // repeatable.
    std::function<void(engine::Rigidbody&, engine::ConfigurableJoint&)> hand;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedValue : public PhysicsTest, public testing::WithParamInterface<RefusedCase> {
protected:
    // The joint is added to the body's own object, so body must be initialised first; the members
    // are declared in that order.
    RefusedValue() : body(Box("cart", {0, 5, 0})), joint(body.gameObject().AddComponent<engine::ConfigurableJoint>()) {
        StaticBox("floor");
        body.setMass(2.5f);
        body.setDrag(0.25f);
        body.setAngularDrag(0.5f);
        body.setVelocity({1, 0, 0});
        body.setAngularVelocity({0, 0.5f, 0});
        joint.setBreakForce(1000.0f);
        joint.setLinearLimit(0.5f);
        joint.setAnchor({0, 0.5f, 0});
        joint.setAxis({0, 0, 1});
        joint.setAngularLimits({10, 0, 0});
        // Lets the simulation take up the settings before the bad value arrives. Velocities may
        // change in this step, which is why the test takes its baseline by reading them back
        // afterwards.
        Step();
    }

    Settings Read() const {
        return {body.mass(),     body.drag(),          body.angularDrag(),     joint.breakForce(),
                joint.linearLimit(), body.velocity(), body.angularVelocity(), joint.anchor(),
                joint.axis(),    joint.angularLimits()};
    }

    // Counts warnings from any source since the base fixture cleared the log, so one raised during
    // setup would upset the count as well.
    int Warnings() const {
        int count = 0;
        for (const engine::LogEntry& entry : engine::Log::entries())
            if (entry.level == engine::LogLevel::Warning) ++count;
        return count;
    }

    engine::Rigidbody& body;
    engine::ConfigurableJoint& joint;
};

TEST_P(RefusedValue, KeepsTheOldValueWarnsOnceAndTheWorldStaysFinite) {
    const Settings before = Read();
    GetParam().hand(body, joint);
    // No step runs between the two reads, so even the velocities must match exactly.
    EXPECT_EQ(Read(), before);
    GetParam().hand(body, joint);  // once more: no second warning for the same field
    // Must stop the test on failure, because back() below needs an entry to exist.
    ASSERT_EQ(Warnings(), 1);
    const engine::LogEntry& warning = engine::Log::entries().back();
    EXPECT_NE(warning.message.find(GetParam().field), std::string::npos) << warning.message;
    // Holds for the joint cases too, as the joint sits on the cart itself.
    EXPECT_EQ(warning.context, "cart");

    // Forces and move targets are not part of Settings, so for those cases a value that slipped
    // through would only show up here, once a step has used it.
    Step(5);
    EXPECT_TRUE(Finite(body.transform().position()));
    EXPECT_TRUE(Finite(body.velocity()));
    EXPECT_TRUE(Finite(body.angularVelocity()));
    EXPECT_TRUE(Finite(joint.currentForce()));
}

// The negative mass is the one finite value among the cases. The vector cases spoil a single
// component, so a check of x alone would miss some of them, such as the velocity with NaN in y.
INSTANTIATE_TEST_SUITE_P(
    Setters, RefusedValue,
    testing::Values(
        RefusedCase{"NaNMass", "Rigidbody mass", [](auto& b, auto&) { b.setMass(kNaN); }},
        RefusedCase{"InfiniteMass", "Rigidbody mass", [](auto& b, auto&) { b.setMass(kInf); }},
        RefusedCase{"NegativeMass", "Rigidbody mass", [](auto& b, auto&) { b.setMass(-1.0f); }},
        RefusedCase{"NaNDrag", "Rigidbody drag", [](auto& b, auto&) { b.setDrag(kNaN); }},
        RefusedCase{"InfiniteAngularDrag", "Rigidbody angularDrag", [](auto& b, auto&) { b.setAngularDrag(kInf); }},
        RefusedCase{"NaNVelocity", "Rigidbody velocity", [](auto& b, auto&) { b.setVelocity({0, kNaN, 0}); }},
        RefusedCase{"InfiniteSpin", "Rigidbody angularVelocity",
                    [](auto& b, auto&) { b.setAngularVelocity({-kInf, 0, 0}); }},
        RefusedCase{"NaNForce", "Rigidbody force", [](auto& b, auto&) { b.AddForce({kNaN, 0, 0}); }},
        RefusedCase{"InfiniteForceAtPoint", "Rigidbody force",
                    [](auto& b, auto&) { b.AddForceAtPosition({0, 0, kInf}, {0, 5, 0}); }},
        RefusedCase{"NaNForcePoint", "Rigidbody force position",
                    [](auto& b, auto&) { b.AddForceAtPosition({0, 1, 0}, {kNaN, 5, 0}); }},
        RefusedCase{"NaNMove", "Rigidbody position", [](auto& b, auto&) { b.MovePosition({kNaN, 0, 0}); }},
        RefusedCase{"NaNBreakForce", "Joint breakForce", [](auto&, auto& j) { j.setBreakForce(kNaN); }},
        RefusedCase{"NaNLinearLimit", "ConfigurableJoint linearLimit", [](auto&, auto& j) { j.setLinearLimit(kNaN); }},
        RefusedCase{"InfiniteAnchor", "ConfigurableJoint anchor", [](auto&, auto& j) { j.setAnchor({kInf, 0, 0}); }},
        RefusedCase{"NaNAxis", "ConfigurableJoint axis", [](auto&, auto& j) { j.setAxis({kNaN, 1, 0}); }},
        RefusedCase{"NaNAngularLimits", "ConfigurableJoint angularLimits",
                    [](auto&, auto& j) { j.setAngularLimits({kNaN, 0, 0}); }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Infinities that mean something stay allowed: a joint that never breaks, a one-sided stop.
TEST_F(PhysicsTest, MeaningfulInfinitiesAreKept) {
    engine::Rigidbody& body = Box("cart", {0, 5, 0});
    auto& joint = body.gameObject().AddComponent<engine::ConfigurableJoint>();
    // A finite value goes in first: if infinity were refused, 1000 would be read back, whatever
    // the default is.
    joint.setBreakForce(1000.0f);
    joint.setBreakForce(kInf);
    // Leaves the lower side open and stops only the upper side, at 1.
    joint.setLinearLimitRange(-kInf, 1.0f);
    Step();
    EXPECT_EQ(joint.breakForce(), kInf);
    EXPECT_EQ(joint.linearLimitLower(), -kInf);
    // Nothing at any level may be logged, neither by the setters nor by the step that uses the
    // values.
    EXPECT_TRUE(engine::Log::entries().empty());
}

}  // namespace
}  // namespace physics_test
