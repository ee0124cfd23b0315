#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"
#include "tests/ride/CurveSamples.h"

namespace Velocor::Track {
namespace {

using engine::math::Euler;
using engine::math::LookRotation;

constexpr float kTopSpeed = 40.0f;  // the fastest any level's slider goes
constexpr float kLeadIn = 3.0f;     // the cart starts this far along the first piece

SimpleTransform Straight(float length) { return SimpleTransform({0, 0, length}, {1, 0, 0, 0}); }

// A quarter of a vertical loop of the given radius: climbs and tips over backwards.
SimpleTransform QuarterLoop(float radius) {
    return SimpleTransform({0, radius, radius}, LookRotation({0, 1, 0}, {0, 0, -1}));
}

// A quarter of a flat turn to the right, rolled at its end by `roll` degrees.
SimpleTransform QuarterTurn(float radius, float roll = 0.0f) {
    return SimpleTransform({radius, 0, radius}, Euler({0, 90, roll}));
}

struct RideCase {
    const char* name;
    std::vector<SimpleTransform> ends;  // after a straight lead-in
    bool closed;                        // the last piece leads back into the first
    int solverIterations = 10;          // the physics world's default
};
void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

class Tracking : public CartRig, public ::testing::WithParamInterface<RideCase> {
protected:
    void SetUp() override {}
};

// The cart is held at the top speed by every piece's drive and brakes, as the slider
// does. 0.05 is what a rider cannot see: a hundredth of the cart's length.
TEST_P(Tracking, AtTopSpeedTheCartStaysOnTheCurveOfEveryKindOfPiece) {
    const RideCase& c = GetParam();
    world.setSolverIterations(c.solverIterations);
    std::vector<SimpleTransform> ends;
    if (!c.closed) ends.push_back(Straight(4 * kLeadIn));
    ends.insert(ends.end(), c.ends.begin(), c.ends.end());
    if (!c.closed) ends.push_back(Straight(60));
    const std::vector<Track*> chain = AddChain(SimpleTransform(), ends);
    if (c.closed) chain.back()->SnapTogether(*chain.front(), true, true);
    for (Track* piece : chain) {
        *piece->acceleration = {kTopSpeed, 2000.0f, ActDirection::Both};
        *piece->brakes = {kTopSpeed, 2000.0f, ActDirection::Both};
    }
    chain.back()->outOfTrack = EndOfLineBehavior::ContinueStraight;
    const CurveSamples curve(chain);
    AddCart(*chain.front(), kLeadIn / chain.front()->Length());
    cartBody().setVelocity(cartObject().transform().forward() * kTopSpeed);

    float length = 0.0f;
    for (const Track* piece : chain) length += piece->Length();
    // Two laps of a loop; an open chain up to a few units short of its end.
    const float ride = c.closed ? 2.0f * length : length - 2.0f * kLeadIn;
    const int steps = static_cast<int>(ride / (kTopSpeed * kStep));
    float worst = 0.0f;
    float slowest = kTopSpeed;
    for (int i = 0; i < steps; ++i) {
        Step();
        Track* on = cart().CurrentTrack();
        ASSERT_TRUE(on) << "let go after " << i << " steps";
        ASSERT_NE(std::find(chain.begin(), chain.end(), on), chain.end());
        worst = std::max(worst, curve.DistanceTo(cartObject().transform().position()));
        slowest = std::min(slowest, glm::length(cartBody().velocity()));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(slowest, 0.9f * kTopSpeed) << "the drive keeps the speed up";
    if (!c.closed) {
        EXPECT_EQ(cart().CurrentTrack(), chain.back()) << "rode the whole chain";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Tracking,
    ::testing::Values(RideCase{"Straight", {Straight(50)}, false},
                      RideCase{"Turn", {QuarterTurn(15), QuarterTurn(15)}, false},
                      RideCase{"BankedTurn", {QuarterTurn(15, -30), QuarterTurn(15, 30)}, false},
                      // One piece of some 470 units: its parameter runs far from evenly along it.
                      RideCase{"WideSweep", {QuarterTurn(300)}, false},
                      RideCase{"Hill",
                               {SimpleTransform({0, 6, 20}, {1, 0, 0, 0}), SimpleTransform({0, -6, 20}, {1, 0, 0, 0})},
                               false},
                      RideCase{"Loop", {QuarterLoop(8), QuarterLoop(8), QuarterLoop(8), QuarterLoop(8)}, true},
                      // The guide is moved, not pulled by joints: the solver has little to do.
                      RideCase{"LoopWithFourSolverIterations",
                               {QuarterLoop(8), QuarterLoop(8), QuarterLoop(8), QuarterLoop(8)},
                               true,
                               4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velocor::Track
