#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::math::LookRotation;

SimpleTransform Straight(float length) { return SimpleTransform({0, 0, length}, {1, 0, 0, 0}); }

SimpleTransform QuarterLoop(float radius) {
    return SimpleTransform({0, radius, radius}, LookRotation({0, 1, 0}, {0, 0, -1}));
}

// Unpowered, unbraked rides: only gravity works on the cart (mass 1).
class Energy : public CartRig {
protected:
    void SetUp() override {}

    float Total() const {
        const float speed = glm::length(cartBody().velocity());
        return 0.5f * speed * speed + kGravity * cartObject().transform().position().y;
    }

    // The largest rise of kinetic + potential energy over the steps, as a share of the
    // energy above the lowest point of the ride.
    float WorstRise(int steps, float lowest) {
        const float start = Total();
        float highest = start;
        for (int i = 0; i < steps; ++i) {
            Step();
            EXPECT_TRUE(cart().CurrentTrack()) << "let go after " << i << " steps";
            highest = std::max(highest, Total());
        }
        return (highest - start) / (start - kGravity * lowest);
    }
};

constexpr float kDrop = 20.0f;

// A piece that starts pointing 45 degrees down and levels out kDrop lower, then a level
// run-out.
TEST_F(Energy, ACartReleasedAtTheTopOfADropReachesTheFreeFallSpeedAtTheBottom) {
    Track& drop = AddPiece(SimpleTransform({0, 0, 0}, LookRotation({0, -1, 1})), Straight(1), "drop");
    drop.SetTrackAbsoluteEnd(SimpleTransform({0, -kDrop, 30}, {1, 0, 0, 0}));
    Track& runOut = AddPiece(drop.TrackAbsoluteEnd(), Straight(200), "run-out");
    drop.SnapTogether(runOut, false, true);
    runOut.outOfTrack = EndOfLineBehavior::ContinueStraight;
    AddCart(drop);

    // Tolerance 1%, within the required 3%: the energy the slider's corrections take.
    EXPECT_LT(WorstRise(200, -kDrop), 0.01f);
    ASSERT_EQ(cart().CurrentTrack(), &runOut);
    EXPECT_NEAR(glm::length(cartBody().velocity()), std::sqrt(2 * kGravity * kDrop), 0.03f * std::sqrt(2 * kGravity * kDrop));
}

struct RideCase {
    const char* name;
    std::vector<SimpleTransform> ends;
    bool closed;
    float speed;   // at the start
    float lowest;  // height of the ride's lowest point
};
void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

class EnergyOnEveryRide : public Energy, public ::testing::WithParamInterface<RideCase> {};

// 1%: a rise a rider would not notice, and far below what a faulty guide adds over a
// minute of riding.
TEST_P(EnergyOnEveryRide, NeverRisesByMoreThanOnePercentInAMinute) {
    const RideCase& c = GetParam();
    const std::vector<Track*> chain = AddChain(SimpleTransform(), c.ends);
    if (c.closed) chain.back()->SnapTogether(*chain.front(), true, true);
    chain.back()->outOfTrack = EndOfLineBehavior::ContinueStraight;
    AddCart(*chain.front(), 0.05f);
    cartBody().setVelocity(cartObject().transform().forward() * c.speed);
    EXPECT_LT(WorstRise(static_cast<int>(60.0f / kStep), c.lowest), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Rides, EnergyOnEveryRide,
    ::testing::Values(RideCase{"Hill",
                               {Straight(10), SimpleTransform({0, 6, 20}, {1, 0, 0, 0}),
                                SimpleTransform({0, -6, 20}, {1, 0, 0, 0}), Straight(200)},
                               false, 15, 0},
                      // The slowest a cart gets round this loop, and the top speed of any level.
                      RideCase{"LoopAt20", {QuarterLoop(8), QuarterLoop(8), QuarterLoop(8), QuarterLoop(8)}, true, 20, 0},
                      RideCase{"LoopAt40", {QuarterLoop(8), QuarterLoop(8), QuarterLoop(8), QuarterLoop(8)}, true, 40, 0},
                      RideCase{"Valley",
                               {Straight(10), SimpleTransform({0, -8, 20}, {1, 0, 0, 0}),
                                SimpleTransform({0, 8, 20}, {1, 0, 0, 0}), Straight(200)},
                               false, 10, -8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velocor::Track
