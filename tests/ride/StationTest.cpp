/*
 * Rolls a cart along a straight line through a station and judges the run by the events raised:
 * their order, their physics step and the cart's speed at that moment. A listed cart arrives, is
 * braked until its speed is within the tolerance, waits, and is then driven off until it has left
 * the piece. The station does this by exchanging the brakes and the drive of the track piece it
 * sits on. Recording starts in the setup, and tests change the station's settings before they
 * step, so a run is seen from its beginning.
 */
#include "ride/Station.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;

struct StationEvent {
    std::string name;
    std::uint64_t step;  // physics step it was raised in
    TrackCart* cart;
    float speed;  // of the cart's body
};

// A straight line along +Z of an approach piece (z -10 to 0), the station's piece (0 to
// 10) and an exit piece (10 to 15), with a cart rolling along the approach towards the
// station at 3 units per second.
class StationTest : public CartRig {
protected:
    // Turns seconds into calls of Step. The waits and the expected step counts below rest on it,
    // so it has to match the physics rate.
    static constexpr int kStepsPerSecond = 50;

    void SetUp() override {
        const SimpleTransform ten({0, 0, 10}, {1, 0, 0, 0});
        const std::vector<Track*> line =
            AddChain(SimpleTransform({0, 0, -10}, {1, 0, 0, 0}), {ten, ten, SimpleTransform({0, 0, 5}, {1, 0, 0, 0})});
        approach = line[0];
        stationPiece = line[1];
        exit = line[2];
        // Added to the piece's own object, since the station works on the track it shares that
        // object with.
        station = &stationPiece->gameObject().AddComponent<Station>();
        rider = &RollingCart("cart");
        // Being on this list is what makes the station hold and send a cart; others are merely
        // braked.
        station->cartsToStop.emplace_back(rider);
        Record(station->onCartArriving, "arriving");
        Record(station->onCartArrived, "arrived");
        Record(station->onCartLeaving, "leaving");
        Record(station->onCartLeft, "left");
    }

    TrackCart& RollingCart(const std::string& name) {
        TrackCart& added = AddCart(*approach, 0.4f, false, name);
        added.GetComponent<engine::Rigidbody>()->setVelocity({0, 0, 3});
        return added;
    }

    void Record(engine::Event<TrackCart*>& event, const std::string& name) {
        // The callback keeps a pointer to the fixture, so the events must not be raised after the
        // fixture is gone.
        event.Add([this, name](TrackCart* c) {
            // Read at once, because the body moves on after the event. A missing cart gives -1,
            // which no real speed can be.
            const float speed = c ? glm::length(c->GetComponent<engine::Rigidbody>()->velocity()) : -1.0f;
            events.push_back({name, engine::Time::physicsStepCount(), c, speed});
        });
    }

    // Steps until the named event has been raised, at most `seconds` long.
    bool StepUntil(const std::string& name, float seconds = 15.0f) {
        // Looks before each step, so an event already raised costs no further step. The check
        // after the loop covers one raised in the very last step.
        for (int i = 0; i < seconds * kStepsPerSecond; ++i) {
            if (Raised(name)) return true;
            Step();
        }
        return Raised(name);
    }

    bool Raised(const std::string& name) const { return Find(name) != nullptr; }
    // The first such event; copy it, as later events move the list.
    const StationEvent* Find(const std::string& name) const {
        for (const StationEvent& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const StationEvent& e : events) names.push_back(e.name);
        return names;
    }
    float CartSpeed(const TrackCart& c) const { return glm::length(c.GetComponent<engine::Rigidbody>()->velocity()); }

    Track* approach = nullptr;
    Track* stationPiece = nullptr;
    Track* exit = nullptr;
    Station* station = nullptr;
    TrackCart* rider = nullptr;
    std::vector<StationEvent> events;
};

TEST_F(StationTest, CatchesStopsHoldsAndSendsAListedCart) {
    // Has to be an ASSERT: without the event, Find returns null and the next lines would
    // dereference it.
    ASSERT_TRUE(StepUntil("arrived"));
    const StationEvent arriving = *Find("arriving");
    const StationEvent arrived = *Find("arrived");
    EXPECT_EQ(arriving.cart, rider);
    EXPECT_EQ(arrived.cart, rider);
    // Still close to the approach speed of 3, so arriving is raised before the brakes have done
    // much.
    EXPECT_GT(arriving.speed, 2.5f) << "caught in the step it rolled on";
    // 0.01 is the default tolerance; the small extra allows for rounding when the speed is worked
    // out again here.
    EXPECT_LE(arrived.speed, 0.01f + 1e-6f);
    EXPECT_EQ(rider->CurrentTrack(), stationPiece);

    // Four of the five seconds of waiting: too early to leave, long enough for an unheld cart to
    // creep.
    Step(4 * kStepsPerSecond);
    EXPECT_FALSE(Raised("leaving"));
    EXPECT_LT(CartSpeed(*rider), 0.01f) << "held by the holding brake";

    ASSERT_TRUE(StepUntil("leaving"));
    const StationEvent leaving = *Find("leaving");
    EXPECT_EQ(leaving.cart, rider);
    // Five seconds are 250 steps, give or take one. The counts are unsigned, so leaving before
    // arriving would wrap to a huge number and fail as well.
    EXPECT_NEAR(static_cast<double>(leaving.step - arrived.step), 5.0 * kStepsPerSecond, 1.0);
    // The station's own force object is put into the piece, not a copy, so later changes to it
    // take effect on the track. With the brake force at 0, nothing works against the drive.
    EXPECT_EQ(stationPiece->acceleration, station->startingForce);
    EXPECT_EQ(stationPiece->brakes->maxForce, 0.0f);

    ASSERT_TRUE(StepUntil("left"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"arriving", "arrived", "leaving", "left"}));
    EXPECT_EQ(Find("left")->cart, rider);
    EXPECT_EQ(rider->CurrentTrack(), exit);
    // From rest at 5 units per second squared, a speed of 5 takes 2.5 units of track, since 5 * 5
    // = 2 * 5 * 2.5.
    EXPECT_GT(Find("left")->speed, 5.0f) << "driven off at up to 5 units per second squared";
    EXPECT_EQ(station->currentCart.get(), nullptr);
    // Waiting for the next cart again.
    EXPECT_EQ(stationPiece->brakes, station->stoppingForce);
    EXPECT_EQ(stationPiece->acceleration->maxForce, 0.0f);
}

TEST_F(StationTest, UnlistedCartIsBrakedToAStandstillButNeitherHeldNorSent) {
    station->cartsToStop.clear();
    // The stopping brake is in place whenever the station waits, so it slows any cart. The list
    // decides only about events, holding and sending.
    Step(10 * kStepsPerSecond);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rider->CurrentTrack(), stationPiece);
    EXPECT_LT(CartSpeed(*rider), 0.01f);
    EXPECT_FALSE(station->holdCart);
    EXPECT_EQ(station->currentCart.get(), nullptr);
}

TEST_F(StationTest, NegativeWaitTimeHoldsTheCartUntilSend) {
    station->waitTime = -1.0f;
    ASSERT_TRUE(StepUntil("arrived"));
    // A wait without end is kept as an infinite start time, so no amount of elapsed time completes
    // it.
    EXPECT_TRUE(std::isinf(station->waitStartTime));
    Step(20 * kStepsPerSecond);
    EXPECT_FALSE(Raised("leaving"));
    EXPECT_EQ(rider->CurrentTrack(), stationPiece);

    station->Send();
    // Checked without a step in between: Send raises the event within the call.
    EXPECT_EQ(Names().back(), "leaving");
    EXPECT_FALSE(station->holdCart);
    ASSERT_TRUE(StepUntil("left"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"arriving", "arrived", "leaving", "left"}));
}

TEST_F(StationTest, ZeroWaitTimeSendsTheCartInTheStepItStopped) {
    station->waitTime = 0.0f;
    ASSERT_TRUE(StepUntil("leaving"));
    // Stopping and the end of the wait are handled in the same physics step, so a wait of 0 costs
    // none.
    EXPECT_EQ(Find("leaving")->step, Find("arrived")->step);
    ASSERT_TRUE(StepUntil("left"));
    EXPECT_EQ(rider->CurrentTrack(), exit);
}

TEST_F(StationTest, BrokenOrMissingForcesFallBackToTheStationsOwnAndStillStopTheCart) {
    station->stoppingForce->targetSpeed = std::numeric_limits<float>::quiet_NaN();
    station->startingForce = nullptr;
    // One step is enough for the repair, well before the cart gets to the station: at 3 units per
    // second it rolls 0.06 of the 10 units.
    Step();
    EXPECT_EQ(station->stoppingForce->targetSpeed, Station::kStoppingForce.targetSpeed);
    EXPECT_EQ(station->stoppingForce->maxForce, Station::kStoppingForce.maxForce);
    // A missing force is replaced by a new one with the default values; it has to exist before its
    // fields are read.
    ASSERT_NE(station->startingForce, nullptr);
    EXPECT_EQ(station->startingForce->maxForce, Station::kStartingForce.maxForce);
    EXPECT_EQ(station->startingForce->direction, Station::kStartingForce.direction);
    EXPECT_TRUE(
        engine::Log::Contains("Refused target speed nan: not a finite number; set to 0", engine::LogLevel::Warning));

    ASSERT_TRUE(StepUntil("arrived"));
    EXPECT_LE(Find("arrived")->speed, station->speedTolerance);
}

// One setting of a case is unusable and the other is the default, so the warning can be traced to
// a single cause.
struct UnusableSetting {
    float waitTime;
    float speedTolerance;
    const char* warning;
};

class StationSettingTest : public StationTest, public testing::WithParamInterface<UnusableSetting> {};

// A wait time that is not a number would send the cart off the moment it stopped, and a
// tolerance that is not a finite number of at least 0 would count a rolling cart as stopped.
TEST_P(StationSettingTest, UnusableWaitTimeOrToleranceFallsBackToTheDefault) {
    station->waitTime = GetParam().waitTime;
    station->speedTolerance = GetParam().speedTolerance;
    ASSERT_TRUE(StepUntil("leaving"));
    EXPECT_TRUE(engine::Log::Contains(GetParam().warning, engine::LogLevel::Warning));
    // The bad value is overwritten in the station itself, not just ignored, and both settings must
    // end at their defaults.
    EXPECT_EQ(station->waitTime, Station::kDefaultWaitTime);
    EXPECT_EQ(station->speedTolerance, Station::kDefaultSpeedTolerance);
    EXPECT_LE(Find("arrived")->speed, Station::kDefaultSpeedTolerance + 1e-6f);
    EXPECT_NEAR(static_cast<double>(Find("leaving")->step - Find("arrived")->step),
                Station::kDefaultWaitTime * kStepsPerSecond, 1.0);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kWait = Station::kDefaultWaitTime;
// A negative wait is missing from these cases because it is valid: it means holding until Send. A
// negative tolerance has no such meaning and is refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, StationSettingTest,
    testing::Values(
        UnusableSetting{kNaN, Station::kDefaultSpeedTolerance, "Refused wait time nan: not a number; set to 5"},
        UnusableSetting{kWait, kNaN, "Refused speed tolerance nan: not a finite number of at least 0; set to 0.01"},
        UnusableSetting{kWait, -0.5f, "Refused speed tolerance -0.5: not a finite number of at least 0; set to 0.01"},
        UnusableSetting{kWait, std::numeric_limits<float>::infinity(),
                        "Refused speed tolerance inf: not a finite number of at least 0; set to 0.01"}));

TEST_F(StationTest, CartTooFastToStopIsReportedGoneAndTheStationWaitsAgain) {
    // Stopping from 20 within the station's 10 units would take 20 units per second squared. The
    // cart crosses the piece, so arrived and leaving are never raised, but left still has to free
    // the station.
    rider->GetComponent<engine::Rigidbody>()->setVelocity({0, 0, 20});
    ASSERT_TRUE(StepUntil("left", 3.0f));
    EXPECT_EQ(Names(), (std::vector<std::string>{"arriving", "left"}));
    EXPECT_EQ(Find("left")->cart, rider);
    EXPECT_EQ(stationPiece->brakes, station->stoppingForce);

    // Nothing is held now: sending must not start a second cycle.
    station->Send();
    // Two seconds give a wrongly started cycle time to raise its events.
    Step(2 * kStepsPerSecond);
    EXPECT_EQ(Names(), (std::vector<std::string>{"arriving", "left"}));
    EXPECT_TRUE(engine::Log::Contains("Send ignored: the station holds no cart", engine::LogLevel::Warning));

    // The next listed cart is caught as usual.
    TrackCart& second = RollingCart("second");
    // Added while the station is already running, so the list must be consulted afresh for each
    // cart.
    station->cartsToStop.emplace_back(&second);
    ASSERT_TRUE(StepUntil("arrived"));
    EXPECT_EQ(Find("arrived")->cart, &second);
}

}  // namespace
}  // namespace Velocor::Track
