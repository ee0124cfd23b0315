/*
 * Checks the lift from its smallest part up to a whole round trip. The first tests set the drive
 * and brakes of a single piece. LiftControlTest then places the lifted piece by hand and reads
 * back the speed that the lift asks of its lifter pieces. LiftCycleTest runs real carts and
 * follows one passenger from the feed-in piece to the feed-out piece. Progress is mostly read from
 * the lift's log lines, so their wording and order are part of what is tested, and the object must
 * keep the name "lift".
 */
#include "ride/LiftControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"
#include "tests/support/EngineFixture.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;

// The piece keeps its default curve, which the layouts below take to be straight and five units
// long: one placed at z -5 ends at z 0.
Track& MakeLiftPiece(const std::string& name, const glm::vec3& position) {
    GameObject& object = GameObject::Create(name);
    object.transform().setPosition(position);
    return object.AddComponent<Track>();
}

// What the lift (an object named "lift") has told the log so far.
std::vector<std::string> LiftLines() {
    std::vector<std::string> lines;
    // Taking Info entries alone keeps warnings out, so a lift that warns and then stays idle still
    // gives an empty list.
    for (const engine::LogEntry& entry : engine::Log::entries())
        if (entry.level == engine::LogLevel::Info && entry.context == "lift") lines.push_back(entry.message);
    return lines;
}

struct TrackSpeedCase {
    float speed;
    ActDirection drive;
    float target;
};

class LiftSetTrackSpeed : public testsupport::EngineFixture, public testing::WithParamInterface<TrackSpeedCase> {};

TEST_P(LiftSetTrackSpeed, EditsThePiecesOwnDriveAndBrakes) {
    const TrackSpeedCase c = GetParam();
    Track& piece = MakeLiftPiece("piece", {0, 0, 0});
    // The addresses are kept to show that the settings are edited in place. The two pointer checks
    // are fatal because the old addresses could not be read safely if the objects had been
    // replaced.
    const SpeedAndForce* drive = piece.acceleration.get();
    const SpeedAndForce* brakes = piece.brakes.get();
    LiftControl::SetTrackSpeed(piece, c.speed);
    ASSERT_EQ(piece.acceleration.get(), drive);
    ASSERT_EQ(piece.brakes.get(), brakes);
    EXPECT_EQ(drive->direction, c.drive);
    EXPECT_EQ(drive->targetSpeed, c.target);
    EXPECT_EQ(drive->maxForce, 1000.0f);
    EXPECT_EQ(brakes->direction, ActDirection::Both);
    EXPECT_EQ(brakes->targetSpeed, c.target);
    EXPECT_EQ(brakes->maxForce, 1000.0f);
}

// The sign goes into the direction and the target speed is the magnitude: -2 becomes Backward at
// 2. Zero counts as Backward, which makes no difference at speed 0.
INSTANTIATE_TEST_SUITE_P(Speeds, LiftSetTrackSpeed,
                         testing::Values(TrackSpeedCase{-2.0f, ActDirection::Backward, 2.0f},
                                         TrackSpeedCase{0.0f, ActDirection::Backward, 0.0f},
                                         TrackSpeedCase{3.0f, ActDirection::Forward, 3.0f}));

TEST_F(LiftSetTrackSpeed, SpeedThatIsNotANumberLeavesThePieceAsItWas) {
    Track& piece = MakeLiftPiece("piece", {0, 0, 0});
    // A known speed is set first so that any change shows, and the log is then cleared so that the
    // single entry expected below must come from the refused call.
    LiftControl::SetTrackSpeed(piece, 3.0f);
    engine::Log::Clear();
    LiftControl::SetTrackSpeed(piece, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(piece.acceleration->direction, ActDirection::Forward);
    EXPECT_EQ(piece.acceleration->targetSpeed, 3.0f);
    EXPECT_EQ(piece.brakes->targetSpeed, 3.0f);
    ASSERT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(engine::Log::entries()[0].context, "piece");
}

// A lift whose lifter cart sits on the middle one of three lifter pieces stacked
// upwards; the feed-in piece ends at height 0 and the feed-out piece starts at height 10.
// No physics runs: where the lift has to move, the test moves the lifted piece itself.
class LiftControlTest : public testsupport::EngineFixture {
protected:
    LiftControlTest() {
        // Upright pieces: their forward axis points up.
        for (int i = 0; i < 3; ++i) {
            Track& piece = MakeLiftPiece("lifter " + std::to_string(i), {-5, 5.0f * i, 0});
            piece.transform().setRotation(engine::math::Euler({-90, 0, 0}));
            if (i > 0) lifterPieces.back()->ConnectTo(piece);
            lifterPieces.push_back(&piece);
        }
        feedIn = &MakeLiftPiece("feed in", {0, 0, -5});
        lifted = &MakeLiftPiece("lifted", {0, 3, 0});
        feedOut = &MakeLiftPiece("feed out", {0, 10, 5});
        GameObject& lifterObject = GameObject::Create("lifter cart");
        // The middle piece rises from height 5 to 10, so the lifter cart starts halfway up it.
        lifterObject.transform().setPosition({-5, 7.5f, 0});
        lifterObject.AddComponent<engine::Rigidbody>().setUseGravity(false);
        lifterCart = &lifterObject.AddComponent<TrackCart>();
        lifterCart->SetCurrentTrack(lifterPieces[1]);
        lift = &GameObject::Create("lift").AddComponent<LiftControl>();
        lift->feedInTrack = feedIn;
        lift->feedOutTrack = feedOut;
        lift->liftedTrack = lifted;
        lift->lifterCart = lifterCart;
    }

    // The lifter pieces all drive at one signed speed; this is it.
    float LifterSpeed() const {
        // The first piece is the reference for the others. A mismatch is recorded as a failure but
        // does not stop the test, so a speed is still returned.
        const SpeedAndForce& drive = *lifterPieces[0]->acceleration;
        for (const Track* piece : lifterPieces) {
            EXPECT_EQ(piece->acceleration->targetSpeed, drive.targetSpeed);
            EXPECT_EQ(piece->acceleration->direction, drive.direction);
        }
        // Backward reads as negative. A stopped lifter is set to Backward at 0 and so reads as -0,
        // which compares equal to the 0 that the tests expect.
        return drive.direction == ActDirection::Forward ? drive.targetSpeed : -drive.targetSpeed;
    }

    void PlaceLiftedAt(float height) { lifted->transform().setPosition({0, height, 0}); }

    std::vector<Track*> lifterPieces;
    Track* feedIn = nullptr;
    Track* lifted = nullptr;
    Track* feedOut = nullptr;
    TrackCart* lifterCart = nullptr;
    LiftControl* lift = nullptr;
};

TEST_F(LiftControlTest, LifterTracksAreTheCartsPieceThenTheOnesAfterThenTheOnesBefore) {
    const std::span<Track* const> pieces = lift->lifterTracks();
    EXPECT_EQ(std::vector<Track*>(pieces.begin(), pieces.end()),
              (std::vector<Track*>{lifterPieces[1], lifterPieces[2], lifterPieces[0]}));
}

TEST_F(LiftControlTest, ClosedLifterChainIsWalkedOnceWithOneWarning) {
    // Both ends are linked, so the ring is closed whether it is walked forwards or backwards.
    lifterPieces[2]->SetNextTrack(lifterPieces[0]);
    lifterPieces[0]->SetPrevTrack(lifterPieces[2]);
    EXPECT_EQ(lift->lifterTracks().size(), 3u);
    // The second call must give the same three pieces without adding another warning to the count
    // below.
    EXPECT_EQ(lift->lifterTracks().size(), 3u);
    int warnings = 0;
    for (const engine::LogEntry& entry : engine::Log::entries())
        warnings += entry.message == "The lifter pieces form a closed chain; each is driven once";
    EXPECT_EQ(warnings, 1);
}

struct MoveCase {
    float deltaHeight;
    float speed;
};

class LiftSetLifterToMove : public LiftControlTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(LiftSetLifterToMove, SlowsToHalfWithinOneAndToAQuarterWithinAQuarter) {
    lift->SetLifterToMove(GetParam().deltaHeight);
    EXPECT_EQ(LifterSpeed(), GetParam().speed);
}

// Both limits are exclusive: a distance of exactly 1 still gets the full 4, and exactly 0.25 still
// gets 2, while 0.99 gets 2 and 0.2 gets 1. The sign of the distance sets the direction, and zero
// counts as upwards.
INSTANTIATE_TEST_SUITE_P(Heights, LiftSetLifterToMove,
                         testing::Values(MoveCase{3.0f, 4.0f}, MoveCase{-3.0f, -4.0f}, MoveCase{1.0f, 4.0f},
                                         MoveCase{0.99f, 2.0f}, MoveCase{-0.5f, -2.0f}, MoveCase{0.25f, 2.0f},
                                         MoveCase{0.2f, 1.0f}, MoveCase{-0.1f, -1.0f}, MoveCase{0.0f, 1.0f}));

TEST_F(LiftControlTest, TravelSlowsDownNearTheFeedInAndStopsWithinATenth) {
    // Heights of the lifted piece frame by frame, and the lifter speed each one asks for.
    const std::vector<MoveCase> travel = {{3.0f, -4.0f}, {0.8f, -2.0f}, {0.2f, -1.0f}, {-0.15f, 1.0f}};
    PlaceLiftedAt(travel[0].deltaHeight);
    frames(1);
    EXPECT_EQ(LiftLines(), std::vector<std::string>{"Travelling to (0.0, 0.0, 0.0)"});
    // The target height is 0, so the distance to go is the negated height: 0.8 gives -0.8 and a
    // speed of -2. At -0.15 the piece has gone too far but is not yet within a tenth, so the lift
    // turns round and creeps up at 1.
    for (const MoveCase& step : travel) {
        PlaceLiftedAt(step.deltaHeight);
        frames(1);
        EXPECT_EQ(LifterSpeed(), step.speed) << "at height " << step.deltaHeight;
        EXPECT_EQ(LiftLines().size(), 1u) << "still travelling at height " << step.deltaHeight;
    }
    PlaceLiftedAt(0.08f);
    // Two frames let the lift pass from aligned to waiting, since both lines are expected below.
    frames(1);
    frames(1);
    const std::vector<std::string> lines = LiftLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Tracks aligned");
    EXPECT_EQ(lines[2], "Waiting for cart");
    EXPECT_EQ(LifterSpeed(), 0.0f) << "the lifter pieces hold the lifter cart";
    EXPECT_EQ(lifterPieces[0]->brakes->targetSpeed, 0.0f);
    EXPECT_EQ(feedIn->NextTrack(), lifted);
    EXPECT_EQ(lifted->PrevTrack(), feedIn);
    EXPECT_EQ(feedIn->acceleration->targetSpeed, 4.0f) << "the feed-in piece lets waiting carts roll in";
    EXPECT_EQ(lift->stateAction, &LiftControl::WaitForCart);
}

TEST_F(LiftControlTest, LiftSpeedThatWouldNeverArriveIsRefusedAtStartUp) {
    for (float refused : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Each round names its lift "other lift", so without clearing, the refusal from an earlier
        // round could satisfy this one's check.
        engine::Log::Clear();
        LiftControl& other = GameObject::Create("other lift").AddComponent<LiftControl>();
        other.feedInTrack = feedIn;
        other.feedOutTrack = feedOut;
        other.liftedTrack = lifted;
        other.lifterCart = lifterCart;
        other.liftSpeed = refused;
        frames(1);
        EXPECT_EQ(other.liftSpeed, LiftControl::kDefaultLiftSpeed) << refused;
        EXPECT_TRUE(std::ranges::any_of(engine::Log::entries(), [](const engine::LogEntry& entry) {
            return entry.context == "other lift" && entry.message.starts_with("Refused liftSpeed");
        })) << refused;
        GameObject::Destroy(other.gameObject());
    }
}

TEST_F(LiftControlTest, WithoutItsPiecesTheLiftWarnsAndStaysIdle) {
    // The piece is removed before the first frame, so the lift meets the gap when it starts.
    lift->feedOutTrack = nullptr;
    frames(3);
    EXPECT_TRUE(LiftLines().empty());
    EXPECT_TRUE(engine::Log::Contains("The lift needs its feed-in, feed-out and lifted pieces and its lifter cart",
                                      engine::LogLevel::Warning));
}

// A lift standing level with both docks, so that no travel is needed: feed-in piece
// (z -10 to 0), lifted piece (0 to 6) and feed-out piece (6 to 16) in one line, not
// linked, and a passenger cart resting halfway along the feed-in piece. The lifter cart
// rides a piece of its own off to the side.
class LiftCycleTest : public CartRig {
protected:
    void SetUp() override {
        const auto straight = [](float length) { return SimpleTransform({0, 0, length}, {1, 0, 0, 0}); };
        feedIn = &AddPiece(SimpleTransform({0, 0, -10}, {1, 0, 0, 0}), straight(10), "feed in");
        lifted = &AddPiece(SimpleTransform(), straight(6), "lifted");
        feedOut = &AddPiece(SimpleTransform({0, 0, 6}, {1, 0, 0, 0}), straight(10), "feed out");
        passenger = &AddCart(*feedIn, 0.5f, false, "passenger");
        // The lifter piece lies level and far to the side, so its cart can be driven along it
        // without changing height or meeting the passenger.
        Track& lifterPiece = AddPiece(SimpleTransform({-20, 0, 0}, {1, 0, 0, 0}), straight(100), "lifter piece");
        lifterPiece.outOfTrack = EndOfLineBehavior::ContinueStraight;
        TrackCart& lifter = AddCart(lifterPiece, 0.1f, false, "lifter");
        lift = &engine::GameObject::Create("lift").AddComponent<LiftControl>();
        lift->feedInTrack = feedIn;
        lift->feedOutTrack = feedOut;
        lift->liftedTrack = lifted;
        lift->lifterCart = &lifter;
    }

    // Steps until the lift has logged the line `times` times in all.
    bool StepUntilLogged(const std::string& line, int times = 1, int maxSteps = 500) {
        for (int i = 0; i < maxSteps; ++i) {
            // The log is read before each step, so a line that is already there succeeds without
            // stepping. The count covers the whole log, not just what is new since the last call,
            // and whole lines are compared, so "Waiting for cart to leave" does not count as
            // "Waiting for cart".
            const std::vector<std::string> lines = LiftLines();
            if (std::count(lines.begin(), lines.end(), line) >= times) return true;
            Step();
        }
        return false;
    }

    Track* feedIn = nullptr;
    Track* lifted = nullptr;
    Track* feedOut = nullptr;
    TrackCart* passenger = nullptr;
    LiftControl* lift = nullptr;
};

TEST_F(LiftCycleTest, TakesACartInCentresItAndLetsItOutOnTheFarSide) {
    ASSERT_TRUE(StepUntilLogged("Cart in place"));
    EXPECT_EQ(lift->passengerCart.get(), passenger);
    EXPECT_EQ(passenger->CurrentTrack(), lifted);
    EXPECT_GE(passenger->transform().position().z, 3.0f) << "past the middle of the lifted piece";
    // A brake target of 0 holds the passenger on the lifted piece, and the same on the feed-in
    // piece keeps a following cart from rolling in while the lift is occupied.
    EXPECT_EQ(lifted->brakes->targetSpeed, 0.0f);
    EXPECT_EQ(feedIn->brakes->targetSpeed, 0.0f);

    ASSERT_TRUE(StepUntilLogged("Waiting for cart to leave"));
    EXPECT_EQ(lifted->NextTrack(), feedOut);
    EXPECT_EQ(feedOut->PrevTrack(), lifted);
    EXPECT_EQ(lifted->acceleration->direction, ActDirection::Forward);
    EXPECT_EQ(lifted->acceleration->targetSpeed, 4.0f);

    ASSERT_TRUE(StepUntilLogged("Cart is gone"));
    EXPECT_EQ(passenger->CurrentTrack(), feedOut);
    EXPECT_EQ(lift->passengerCart.get(), nullptr);
    const std::vector<std::string> cycle = {"Travelling to (0.0, 0.0, 0.0)", "Tracks aligned", "Waiting for cart",
                                            "Cart arrived, waiting for centering", "Cart in place",
                                            "Travelling to (0.0, 0.0, 6.0)", "Tracks aligned",
                                            "Waiting for cart to leave", "Cart is gone"};
    const std::vector<std::string> lines = LiftLines();
    ASSERT_GE(lines.size(), cycle.size());
    // The lift may already have logged more than one cycle's lines, so just the beginning of the
    // log is compared.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + cycle.size()), cycle);

    // And round again: back down to the feed-in piece for the next cart.
    ASSERT_TRUE(StepUntilLogged("Waiting for cart", 2));
    EXPECT_EQ(feedIn->NextTrack(), lifted);
    EXPECT_EQ(lifted->NextTrack(), nullptr) << "the lift let go of the feed-out piece to travel";
}

}  // namespace
}  // namespace Velocor::Track
