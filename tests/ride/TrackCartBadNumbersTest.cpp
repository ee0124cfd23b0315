/*
 * Each case lets a cart ride normally for a few steps, spoils one number through a callback, then
 * rides on for 300 steps. The ride must keep a finite position and velocity and stay on the same
 * piece. Afterwards the log must hold the expected warning, the cart's own settings must be usable
 * again, and the cart must still be short of the dead end. The table at the bottom pairs each
 * spoilt number with the start of its warning.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDeadEnd = 20.0f;

struct BadNumberCase {
    const char* name;
    // Gets the cart, its piece and its body, so a row can spoil a number on whichever of the three
    // holds it.
    std::function<void(TrackCart&, Track&, engine::Rigidbody&)> spoil;
    std::string warning;  // the start of the line that must be logged
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const BadNumberCase& c, std::ostream* out) { *out << c.name; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The text must match from position 0 but may end early, so a row can leave out the part that
// follows, such as which piece is meant.
bool Warned(const std::string& start) {
    for (const engine::LogEntry& entry : engine::Log::entries())
        if (entry.level == engine::LogLevel::Warning && entry.message.rfind(start, 0) == 0) return true;
    return false;
}

// The cart is driven along a level piece into a dead end, with an end stop; a number it
// works with is spoilt while it rides.
class BadNumbers : public CartRig, public ::testing::WithParamInterface<BadNumberCase> {
protected:
    void SetUp() override {
        piece_ = &AddPiece(SimpleTransform(), SimpleTransform({0, 0, kDeadEnd}, {1, 0, 0, 0}));
        piece_->outOfTrack = EndOfLineBehavior::EndStop;
        *piece_->acceleration = {4.0f, 20.0f, ActDirection::Forward};
        AddCart(*piece_, 0.5f);
        // The value the row CurvePreservationNaN expects to be kept: its warning ends in "keeping
        // 0.5".
        cart().curvePreservation = 0.5f;
    }
    Track* piece_ = nullptr;
};

TEST_P(BadNumbers, AreRefusedAndTheCartRidesOnSoundly) {
    Step(5);
    // Read before the spoiling, because some rows overwrite this very field and the last check
    // needs the good value.
    const float clearance = cart().clearingDistance;
    GetParam().spoil(cart(), *piece_, cartBody());
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_TRUE(Finite(cartObject().transform().position()) && Finite(cartBody().velocity())) << "step " << i;
        ASSERT_EQ(cart().CurrentTrack(), piece_) << "step " << i;
    }
    EXPECT_TRUE(Warned(GetParam().warning)) << GetParam().warning;
    EXPECT_TRUE(std::isfinite(cart().curvePreservation));
    // NaN fails this comparison too, so it covers all three spoilt clearing distances: NaN, -0.5
    // and 0.
    EXPECT_GT(cart().clearingDistance, 0.0f);
    // Either driven into the dead end and stopped short of it, or, without a drive, still
    // rolling towards it.
    const float shortOfTheEnd = kDeadEnd - cartObject().transform().position().z;
    // With a clearance of 0.5 the cart must be more than 0.45 from the end, that is below z =
    // 19.55.
    EXPECT_GT(shortOfTheEnd, 0.9f * clearance);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, BadNumbers,
    ::testing::Values(
        BadNumberCase{"CurvePreservationNaN", [](TrackCart& cart, Track&, engine::Rigidbody&) { cart.curvePreservation = kNaN; },
                      "The cart refuses curvePreservation nan, keeping 0.5"},
        BadNumberCase{"CurvePreservationInfinite",
                      [](TrackCart& cart, Track&, engine::Rigidbody&) {
                          cart.curvePreservation = std::numeric_limits<float>::infinity();
                      },
                      "The cart refuses curvePreservation inf"},
        BadNumberCase{"ClearingDistanceNaN", [](TrackCart& cart, Track&, engine::Rigidbody&) { cart.clearingDistance = kNaN; },
                      "The cart refuses clearingDistance nan, keeping 0.5"},
        BadNumberCase{"ClearingDistanceNegative",
                      [](TrackCart& cart, Track&, engine::Rigidbody&) { cart.clearingDistance = -0.5f; },
                      "The cart refuses clearingDistance -0.5, keeping 0.5"},
        BadNumberCase{"ClearingDistanceZero", [](TrackCart& cart, Track&, engine::Rigidbody&) { cart.clearingDistance = 0.0f; },
                      "The cart refuses clearingDistance 0"},
        BadNumberCase{"DriveForceNaN", [](TrackCart&, Track& piece, engine::Rigidbody&) { piece.acceleration->maxForce = kNaN; },
                      "The cart ignores the drive of piece"},
        BadNumberCase{"DriveTargetNaN",
                      [](TrackCart&, Track& piece, engine::Rigidbody&) { piece.acceleration->targetSpeed = kNaN; },
                      "The cart ignores the drive of piece"},
        BadNumberCase{"BrakeForceNaN",
                      [](TrackCart&, Track& piece, engine::Rigidbody&) {
                          *piece.brakes = {1.0f, kNaN, ActDirection::Both};
                      },
                      "The cart ignores the brakes of piece"},
        BadNumberCase{"MassNaN", [](TrackCart&, Track&, engine::Rigidbody& body) { body.setMass(kNaN); },
                      "Rigidbody mass refused: the value is not a finite number; the old one stays"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velocor::Track
