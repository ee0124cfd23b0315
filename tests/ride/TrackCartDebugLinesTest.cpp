/*
 * These tests step a cart with the two debug views switched on or off and read back the line
 * vertices it produced. The tracking view gives four lines, the speed view two, and both together
 * six. The views are static switches shared by all carts, so the fixture turns them off after each
 * test.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "ride/SpeedAndForce.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using testing_support::VecNear;

constexpr glm::vec3 kForward{0, 0, 1};

// The straight of the rig with a drive of 50 towards 10 u/s and a cart of mass 2.
class TrackCartDebugLinesTest : public CartRig {
protected:
    void SetUp() override {
        // Must come first: it lays the piece and adds the cart that the next lines change.
        CartRig::SetUp();
        cart().CurrentTrack()->acceleration->maxForce = 50.0f;
        cartBody().setMass(2.0f);
    }
    void TearDown() override {
        TrackCart::DebugDrawTracking = false;
        TrackCart::DebugDrawSpeed = false;
    }

    glm::vec3 From(int line) const { return cart().debugLines().vertices()[2 * line].position; }
    glm::vec3 To(int line) const { return cart().debugLines().vertices()[2 * line + 1].position; }
};

TEST_F(TrackCartDebugLinesTest, NoLinesWhileNeitherViewIsOn) {
    Step(5);
    EXPECT_TRUE(cart().debugLines().empty());
}

TEST_F(TrackCartDebugLinesTest, TheTrackingViewShowsWhereTheCartHeadsAndThePoseItIsHeldTo) {
    TrackCart::DebugDrawTracking = true;
    Step(10);
    ASSERT_EQ(cart().debugLines().lineCount(), 4);
    EXPECT_TRUE(VecNear(To(0), From(1), 1e-6f)) << "the cart to where it heads, then on to the curve";
    EXPECT_TRUE(VecNear(To(1), From(2), 1e-6f));
    EXPECT_TRUE(VecNear(From(2), cart().LastTangent()->position, 1e-5f));
    EXPECT_TRUE(VecNear(To(2) - From(2), kForward, 1e-4f));
    EXPECT_TRUE(VecNear(To(3) - From(3), glm::vec3(0, 1, 0), 1e-4f));
}

TEST_F(TrackCartDebugLinesTest, TheSpeedViewShowsTheVelocityAndThePushForTheCartsMass) {
    TrackCart::DebugDrawSpeed = true;
    Step(3);
    ASSERT_EQ(cart().debugLines().lineCount(), 2);
    // At zero speed the velocity line would have no length, and the next check would prove
    // nothing.
    ASSERT_GT(cart().speed, 0.0f);
    // Lines are drawn at a quarter of the value: a speed of 2 gives half a unit, and the push
    // below, 50 / 2 = 25, gives 6.25 units.
    EXPECT_TRUE(VecNear(To(0) - From(0), kForward * (cart().speed * 0.25f), 1e-4f));
    // The drive's full 50 (less than what reaches 10 u/s in a step) over a mass of 2.
    EXPECT_TRUE(VecNear(To(1) - From(1), kForward * (50.0f * 0.25f / 2.0f), 1e-4f));
}

TEST_F(TrackCartDebugLinesTest, EachStepReplacesTheLinesAndACartOffTheTrackHasNone) {
    TrackCart::DebugDrawTracking = true;
    TrackCart::DebugDrawSpeed = true;
    for (int step = 0; step < 5; ++step) {
        Step();
        // Four tracking lines and two speed lines; if old ones were kept, the second step would
        // show 12.
        EXPECT_EQ(cart().debugLines().lineCount(), 6);
    }
    cart().RemoveFromTrack();
    Step();
    EXPECT_TRUE(cart().debugLines().empty());
}

}  // namespace
}  // namespace Velocor::Track
