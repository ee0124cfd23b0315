/*
 * Rides a cart in a scenario and collects its debug lines twice, first with both views off, then
 * with them on. The first collection must leave the list empty, and the second must equal the
 * cart's own lines vertex by vertex.
 */
#include "scenes/CartDebugLines.h"

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/render/LineList.h"
#include "ride/TrackCart.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using Velocor::Track::TrackCart;

class CartDebugLinesTest : public scenetest::ScenarioPlay {
protected:
    // The switches are static and outlive the test, so they are turned off here even when an
    // assertion ends it early.
    ~CartDebugLinesTest() override {
        TrackCart::DebugDrawTracking = false;
        TrackCart::DebugDrawSpeed = false;
    }
};

TEST_F(CartDebugLinesTest, TheRidingCartsLinesAreHandedToTheRendererOnlyWhileAViewIsOn) {
    ASSERT_EQ(Play("pref int VideoPlayCounter 1\npref int VehicleControls 1\nstart GamePlay\nwait 3\nspeed 10\n"
                   "wait 1\n")
                  .status,
              0);
    const TrackCart* cart = engine::FindObjectOfType<TrackCart>();
    ASSERT_NE(cart, nullptr);
    engine::LineList lines;
    AddCartDebugLines(lines);
    EXPECT_TRUE(lines.empty());

    TrackCart::DebugDrawTracking = true;
    TrackCart::DebugDrawSpeed = true;
    // The cart records its lines while a frame runs, so one must pass after the switches change.
    session.driver()->RunFrame();
    AddCartDebugLines(lines);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.lineCount(), cart->debugLines().lineCount());
    for (std::size_t i = 0; i < lines.vertices().size(); ++i) {
        EXPECT_EQ(lines.vertices()[i].position, cart->debugLines().vertices()[i].position) << i;
        EXPECT_EQ(lines.vertices()[i].color, cart->debugLines().vertices()[i].color) << i;
    }
}

}  // namespace
