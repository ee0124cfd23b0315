/*
 * Exercises track pieces on a running engine: their curve, their joints with neighbours, the mesh
 * and collider built from them, the faults that make them unrideable, and the drives they carry.
 * Most tests build pieces through a fixture, run frames so pending work is done and the dirty flag
 * drops, make one change, then look at poses, flags, the mesh version or the log. That order
 * matters, because a piece that was never settled is already dirty and would prove nothing. Later
 * fixtures add a bare collider and then a whole cart, to follow which pieces ignore the cart as it
 * moves along linked pieces.
 */
#include "ride/Track.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "ride/TrackCart.h"
#include "ride/TrackMeshGenerator.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"
#include "tests/support/EngineFixture.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using engine::math::AngleAxis;
using engine::math::Euler;
using testing_support::SameRotation;
using testing_support::VecNear;

// Supplies the ways of making a piece and comparing poses that the tests below share. The helpers
// are static and hold no state, so whatever a test needs to remember stays in the test.
class TrackTest : public testsupport::EngineFixture {
protected:
    // Poses the object before adding the component, so the piece wakes up where it will stand. The
    // quaternion takes w first, which makes the default rotation the identity.
    static Track& MakePiece(const std::string& name, const glm::vec3& position = {0, 0, 0},
                            const glm::quat& rotation = {1, 0, 0, 0}) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPositionAndRotation(position, rotation);
        return object.AddComponent<Track>();
    }

    // Builds the whole object before the piece wakes up, the way a level scene does.
    static Track& MakePieceShowing(const std::string& name, const engine::MeshPtr& shown) {
        GameObject& object = engine::Instantiate({name, [&](GameObject& root) {
                                                      // The filter gets its mesh before the Track is
                                                      // added, so the piece finds a mesh already on show
                                                      // when it wakes. MakePiece gives it none, and that
                                                      // difference is what the mesh ownership tests rely
                                                      // on.
                                                      root.AddComponent<engine::MeshFilter>().setSharedMesh(shown);
                                                      root.AddComponent<Track>();
                                                  }});
        return *object.GetComponent<Track>();
    }

    // Reads the mesh from the object's filter without checking for one, so it needs a piece that
    // has a MeshFilter. Pieces from MakePiece have one too once created.
    static const engine::MeshPtr& Shown(const Track& piece) {
        return piece.GetComponent<engine::MeshFilter>()->sharedMesh();
    }

    static testing::AssertionResult PoseNear(const SimpleTransform& actual, const SimpleTransform& expected,
                                             float tolerance = 1e-4f) {
        // A position mismatch is returned at once, so the failure text speaks of the position even
        // if the rotation is off as well. The tolerance argument loosens the position alone;
        // rotation is held to a fixed 0.01.
        if (auto near = VecNear(actual.position, expected.position, tolerance); !near) return near;
        return SameRotation(actual.rotation, expected.rotation, 0.01f);
    }
};

// Pins the defaults a fresh piece starts with. Many later tests count on them, above all the
// length of 5 and the tie interval of 2.
TEST_F(TrackTest, NewPieceIsAStraightRunOfFiveAlongItsForwardAxis) {
    Track& piece = MakePiece("piece");
    EXPECT_EQ(piece.curveType, CurveType::HermiteV2);
    EXPECT_EQ(piece.curveStartStrength, 1.4142135f);
    EXPECT_EQ(piece.curveEndStrength, 1.4142135f);
    EXPECT_EQ(piece.tieInterval, 2.0f);
    EXPECT_EQ(piece.resolution, 1.0f);
    EXPECT_EQ(piece.outOfTrack, EndOfLineBehavior::FallOffTrack);
    EXPECT_NEAR(piece.Length(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(piece.Distance(), 5.0f);
    // The parameter does not run evenly along the piece, but the middle is the middle.
    for (float f : {0.0f, 0.5f, 1.0f})
        EXPECT_TRUE(PoseNear(piece.Curve().GetPointAt(f), SimpleTransform({0, 0, 5 * f}, {1, 0, 0, 0}))) << f;
    // The expected pose borrows the sample's own z, so this checks that no sample strays sideways,
    // upwards or in rotation, while leaving open how the samples are spread along the run.
    for (const PathPoint& sample : piece.Curve().pathData)
        EXPECT_TRUE(PoseNear(sample.pos, SimpleTransform({0, 0, sample.pos.position.z}, {1, 0, 0, 0})));
}

TEST_F(TrackTest, CreationGivesEmptyDrivesTheirDefaultsAndKeepsTheDesignersOwn) {
    Track& plain = MakePiece("plain");
    ASSERT_TRUE(plain.acceleration && plain.brakes);
    // Compares pointers, not values: two drives sharing one object would change together when
    // either is edited.
    EXPECT_NE(plain.acceleration, plain.brakes);
    EXPECT_EQ(plain.brakes->targetSpeed, 10.0f);
    EXPECT_EQ(plain.brakes->maxForce, 0.0f);
    EXPECT_EQ(plain.brakes->direction, ActDirection::Both);

    auto stationDrive = std::make_shared<SpeedAndForce>(SpeedAndForce{10, 5, ActDirection::Forward});
    // Instantiating with a builder sets the drive before the piece wakes, so creation meets a
    // drive that is already there. Assigning it after AddComponent on a live object would come too
    // late to show that it is kept.
    GameObject& object = engine::Instantiate({"designed", [&](GameObject& root) {
                                                  root.AddComponent<Track>().acceleration = stationDrive;
                                              }});
    EXPECT_EQ(object.GetComponent<Track>()->acceleration, stationDrive);

    // Brakes the designer left broken come back switched off rather than pushing NaN.
    auto broken = std::make_shared<SpeedAndForce>(SpeedAndForce{4, std::numeric_limits<float>::quiet_NaN()});
    GameObject& repaired = engine::Instantiate({"broken", [&](GameObject& root) {
                                                    root.AddComponent<Track>().brakes = broken;
                                                }});
    // The repair happens inside the designer's object rather than by swapping in a new one, so
    // others holding the same pointer see it too. Just the broken force changes, to the 0 that
    // default brakes have; the target speed of 4 survives.
    EXPECT_EQ(repaired.GetComponent<Track>()->brakes, broken);
    EXPECT_EQ(broken->maxForce, 0.0f);
    EXPECT_EQ(broken->targetSpeed, 4.0f);
    EXPECT_TRUE(engine::Log::Contains("Refused maximum force nan: not a finite number of 0 or more; set to 0",
                                      engine::LogLevel::Warning));
}

// A mesh found in the piece's own filter, and shown by no other object, is adopted as the
// generated mesh instead of being replaced.
TEST_F(TrackTest, PieceKeepsAMeshOnlyItsOwnHolderShows) {
    auto saved = std::make_shared<engine::Mesh>();
    Track& piece = MakePieceShowing("piece", saved);
    EXPECT_EQ(piece.generatedMesh, saved);
    EXPECT_EQ(Shown(piece), saved);
}

// Two pieces writing into one mesh would overwrite each other's geometry, so a copy that arrives
// showing the original's mesh has to get a new one, and the original has to keep its own.
TEST_F(TrackTest, DuplicatedPieceGetsAGeneratedMeshOfItsOwn) {
    // The inactive round matters because a switched-off original still owns its mesh: a search for
    // other holders that skipped inactive objects would let the copy take it.
    for (const bool originalActive : {true, false}) {
        SCOPED_TRACE(originalActive ? "original active" : "original inactive");
        Track& original = MakePiece("original");
        ASSERT_TRUE(original.generatedMesh);
        ASSERT_EQ(Shown(original), original.generatedMesh);
        original.gameObject().SetActive(originalActive);

        // Stands in for duplicating an object: the new filter starts out pointing at the very mesh
        // the original generated.
        Track& copy = MakePieceShowing("copy", original.generatedMesh);
        ASSERT_TRUE(copy.generatedMesh);
        EXPECT_NE(copy.generatedMesh, original.generatedMesh);
        EXPECT_EQ(Shown(copy), copy.generatedMesh);
        EXPECT_EQ(Shown(original), original.generatedMesh);
    }
}

// One way of placing a piece in the world. Position and rotation go in at creation, and the tests
// apply the scale afterwards.
struct PlacementCase {
    const char* what;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// The cases grow harder in turn. The uneven scale in the last one shows whether converting between
// world and local poses undoes the scale on each axis separately, and the turn shows whether it
// does so in the right order.
const PlacementCase kPlacements[] = {
    {"at the origin", {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
    {"moved and turned", {3, -2, 7}, Euler({20, 75, 30}), {1, 1, 1}},
    {"moved, turned and scaled unevenly", {-4, 1, 2}, Euler({-10, 140, 5}), {2, 0.5f, 3}},
};

TEST_F(TrackTest, AbsoluteEndReadsBackWhatWasSet) {
    const SimpleTransform target({1, 4, -6}, Euler({10, -35, 60}));
    for (const PlacementCase& c : kPlacements) {
        Track& piece = MakePiece(c.what, c.position, c.rotation);
        piece.transform().setLocalScale(c.scale);
        // Settles the piece first, so that the dirty flag checked below can come from nothing but
        // the setter.
        frames(1);
        piece.SetTrackAbsoluteEnd(target);
        EXPECT_TRUE(piece.Dirty()) << c.what;
        EXPECT_TRUE(PoseNear(piece.TrackAbsoluteEnd(), target)) << c.what;
    }
}

// Start and end are stored in relation to each other, so moving the start has to recompute the
// stored end. Without that, the end would be dragged along by the same move.
TEST_F(TrackTest, SettingTheAbsoluteStartKeepsTheAbsoluteEnd) {
    const SimpleTransform newStart({5, 1, -3}, Euler({0, -60, 15}));
    for (const PlacementCase& c : kPlacements) {
        Track& piece = MakePiece(c.what, c.position, c.rotation);
        piece.transform().setLocalScale(c.scale);
        // Taken in world terms before the start moves, as the value to compare with afterwards.
        const SimpleTransform end = piece.TrackAbsoluteEnd();
        frames(1);
        piece.SetTrackAbsoluteStart(newStart);
        EXPECT_TRUE(piece.Dirty()) << c.what;
        EXPECT_TRUE(PoseNear(piece.TrackAbsoluteStart(), newStart)) << c.what;
        EXPECT_TRUE(PoseNear(piece.TrackAbsoluteEnd(), end)) << c.what;
    }
}

TEST_F(TrackTest, NearestPointAbsoluteOnAMovedPieceStaysOnThePiece) {
    // Turned to face +X: the piece runs from (10, 0, 0) to (15, 0, 0).
    const glm::quat facingRight = AngleAxis(90, {0, 1, 0});
    Track& piece = MakePiece("piece", {10, 0, 0}, facingRight);
    struct Case {
        glm::vec3 query;
        glm::vec3 nearest;
        bool startNearest;
    };
    // Queries past either end are held to that end: (0, 0, 0) lies before the start and gives (10,
    // 0, 0), while (30, 2, 2) lies beyond the end and gives (15, 0, 0). For the inner ones, x = 12
    // is 2 from the start and 3 from the end, so the start is nearer; x = 14 is nearer the end.
    const Case cases[] = {
        {{12, 3, 0}, {12, 0, 0}, true},
        {{14, 0, -1}, {14, 0, 0}, false},
        {{0, 0, 0}, {10, 0, 0}, true},
        {{30, 2, 2}, {15, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const SimpleTransform nearest = piece.NearestPointAbsolute(c.query);
        // The search runs on chords between samples, so inner points are near, not exact.
        const SimpleTransform expected(c.nearest, facingRight);
        EXPECT_TRUE(PoseNear(nearest, expected, 0.02f)) << testing_support::Text(c.query);
        EXPECT_EQ(piece.IsStartNearest(c.query), c.startNearest) << testing_support::Text(c.query);
    }
    // Halfway between x = 10 and x = 15.
    EXPECT_TRUE(VecNear(piece.Centeroid(), {12.5f, 0, 0}));
}

// The object's scale is in the curve already: a point on a stretched piece is its own
// nearest point, not one the scale was divided out of a second time.
TEST_F(TrackTest, NearestPointAbsoluteOnAScaledPieceFindsThePointOnItsCurve) {
    Track& piece = MakePiece("piece", {10, 0, 0}, AngleAxis(90, {0, 1, 0}));
    piece.transform().setLocalScale(glm::vec3(2.5f));
    for (const float fraction : {0.0f, 0.3f, 0.8f, 1.0f}) {
        // The curve's point is carried into the world by the object's position and rotation, which
        // gives a query known to lie on the piece, so the nearest point should be the query
        // itself.
        const glm::vec3 onCurve = (piece.transform() * piece.Curve().GetPointAt(fraction)).position;
        EXPECT_TRUE(VecNear(piece.NearestPointAbsolute(onCurve).position, onCurve, 0.02f)) << "fraction " << fraction;
    }
    // The length of 5 times 2.5 is 12.5, which puts the end at x = 22.5. Applying the scale twice
    // would give 41.25.
    EXPECT_TRUE(VecNear(piece.TrackAbsoluteEnd().position, {10 + 5 * 2.5f, 0, 0}));
}

// The piece being called bends its end to fit; the other piece stays where it is. Both links of
// the joint are set in the one call, and the two outer ends stay unlinked.
TEST_F(TrackTest, ConnectToMovesTheEndOntoTheNextStartAndLinksBoth) {
    Track& a = MakePiece("a");
    const SimpleTransform bStart({3, 1, 7}, Euler({-15, 40, 10}));
    Track& b = MakePiece("b", bStart.position, bStart.rotation);
    a.ConnectTo(b);
    EXPECT_TRUE(Track::IsAligned(a.TrackAbsoluteEnd(), b.TrackAbsoluteStart()));
    EXPECT_TRUE(PoseNear(b.TrackAbsoluteStart(), bStart));
    EXPECT_EQ(a.NextTrack(), &b);
    EXPECT_EQ(b.PrevTrack(), &a);
    EXPECT_EQ(a.PrevTrack(), nullptr);
    EXPECT_EQ(b.NextTrack(), nullptr);
}

TEST_F(TrackTest, SnapTogetherMovesTheChosenPieceAndLinksTheJoint) {
    // The two flags are independent. snapMe says which piece gives way, and snapEnd says which
    // joint is made: true joins my end to the target's start, false joins my start to the target's
    // end.
    struct Case {
        bool snapMe;
        bool snapEnd;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "snapMe " << c.snapMe << ", snapEnd " << c.snapEnd);
        Track& me = MakePiece("me", {0, 0, 0}, Euler({0, 30, 0}));
        Track& target = MakePiece("target", {8, 2, -3}, Euler({10, -50, 0}));
        // Taken before snapping, since afterwards one of these four poses has been replaced by the
        // joint.
        const SimpleTransform meStart = me.TrackAbsoluteStart(), meEnd = me.TrackAbsoluteEnd();
        const SimpleTransform targetStart = target.TrackAbsoluteStart(), targetEnd = target.TrackAbsoluteEnd();

        me.SnapTogether(target, c.snapMe, c.snapEnd);

        // Both sides of the joint meet where the unmoved piece had it; every other end stays put.
        const SimpleTransform joint = c.snapMe ? (c.snapEnd ? targetStart : targetEnd) : (c.snapEnd ? meEnd : meStart);
        EXPECT_TRUE(PoseNear(me.TrackAbsoluteStart(), c.snapEnd ? meStart : joint));
        EXPECT_TRUE(PoseNear(me.TrackAbsoluteEnd(), c.snapEnd ? joint : meEnd));
        EXPECT_TRUE(PoseNear(target.TrackAbsoluteStart(), c.snapEnd ? joint : targetStart));
        EXPECT_TRUE(PoseNear(target.TrackAbsoluteEnd(), c.snapEnd ? targetEnd : joint));
        EXPECT_EQ(c.snapEnd ? me.NextTrack() : me.PrevTrack(), &target);
        EXPECT_EQ(c.snapEnd ? target.PrevTrack() : target.NextTrack(), &me);
    }
}

// Whether there is a neighbour affects the piece's own geometry; which neighbour it is does not.
// Swapping one for another therefore must not cost a rebuild.
TEST_F(TrackTest, OnlyANeighbourAppearingOrDisappearingMarksThePieceDirty) {
    Track& piece = MakePiece("piece");
    Track& b = MakePiece("b");
    Track& c = MakePiece("c");
    struct Side {
        const char* name;
        // A pointer to the setter lets the same steps run against both sides of the piece.
        void (Track::*set)(Track*);
    };
    struct Step {
        Track* to;
        bool dirty;
    };
    for (const Side side : {Side{"next", &Track::SetNextTrack}, Side{"prev", &Track::SetPrevTrack}}) {
        // The order carries the meaning: none to b is an appearance, b to c a swap, c to c no
        // change, and c to none a disappearance. Ending on none also leaves that side empty again
        // before the other side is tried.
        for (const Step step : {Step{&b, true}, Step{&c, false}, Step{&c, false}, Step{nullptr, true}}) {
            // Clears the flag left by the previous step, so each step is judged by itself.
            frames(1);
            ASSERT_FALSE(piece.Dirty());
            (piece.*side.set)(step.to);
            EXPECT_EQ(piece.Dirty(), step.dirty) << side.name << " to " << (step.to ? step.to->name() : "none");
        }
    }
}

TEST_F(TrackTest, DestroyingAPieceMarksBothNeighboursDirtyAndUnlinksThem) {
    Track& a = MakePiece("a");
    Track& b = MakePiece("b", {0, 0, 5});
    Track& c = MakePiece("c", {0, 0, 10});
    a.ConnectTo(b);
    b.ConnectTo(c);
    frames(1);
    // Reading the length also makes the piece cache its curve, which the edit below depends on.
    ASSERT_NEAR(a.Length(), 5.0f, 1e-4f);
    ASSERT_FALSE(a.Dirty() || c.Dirty());
    // An edit that bypasses the setters shows up only once the cached curve is dropped.
    a.endTransform.position = {0, 0, 7};

    GameObject::Destroy(b.gameObject());
    frames(1);
    // The flag is still up after the frame has run, so the neighbours were marked later in that
    // frame than their own rebuild.
    EXPECT_TRUE(a.Dirty());
    EXPECT_TRUE(c.Dirty());
    EXPECT_EQ(a.NextTrack(), nullptr);
    EXPECT_EQ(c.PrevTrack(), nullptr);
    // The 7 comes from the direct edit above. A result of 5 would mean the neighbour was marked
    // dirty but went on using its old curve.
    EXPECT_NEAR(a.Length(), 7.0f, 1e-4f);
}

// Given the neighbour one came from, the piece answers the one on the far side, so travel works in
// either direction. A piece that is neither neighbour gives null and a warning.
TEST_F(TrackTest, GetNextAnswersTheOtherSideOrWarnsAboutAStranger) {
    Track& prev = MakePiece("prev");
    Track& piece = MakePiece("piece");
    Track& next = MakePiece("next");
    Track& stranger = MakePiece("stranger");
    piece.SetPrevTrack(&prev);
    piece.SetNextTrack(&next);
    EXPECT_EQ(piece.GetNext(&prev), &next);
    EXPECT_EQ(piece.GetNext(&next), &prev);
    // Checked before the stranger is tried, so the warning found below cannot have come from the
    // two valid questions.
    EXPECT_TRUE(engine::Log::entries().empty());

    EXPECT_EQ(piece.GetNext(&stranger), nullptr);
    EXPECT_TRUE(engine::Log::Contains("called Track.getNext with a previous track that's not connected - piece",
                                      engine::LogLevel::Warning));
}

TEST_F(TrackTest, EndOnTheStartIsMovedOneUnitAheadOnFirstCurveUse) {
    Track& piece = MakePiece("piece");
    const glm::quat endRotation = AngleAxis(30, {0, 0, 1});
    piece.endTransform = SimpleTransform({0, 0, 0}, endRotation);
    // Passing a frame leaves the log empty, which shows that the coincident ends go unnoticed
    // until something asks for the curve.
    frames(1);
    ASSERT_TRUE(engine::Log::entries().empty());

    // This call is the first use of the curve, and it sets off the two messages and the move
    // checked below. The length of 1 is the gap that was put between the ends.
    EXPECT_NEAR(piece.Length(), 1.0f, 1e-3f);
    const auto& log = engine::Log::entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log[0].message, "This track's end is coincident with the start.");
    EXPECT_EQ(log[0].context, "piece");
    EXPECT_EQ(log[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[1].message, "Moving start and end apart.");
    EXPECT_EQ(log[1].context, "piece");
    // The correction is written back to the stored end, not just used for the curve, and it keeps
    // the end's rotation. The piece is then dirty because its shape has really changed.
    EXPECT_EQ(piece.endTransform.position, glm::vec3(0, 0, 1));
    EXPECT_TRUE(SameRotation(piece.endTransform.rotation, endRotation));
    EXPECT_TRUE(piece.Dirty());
}

// A z scale of 0 turns the default end (0, 0, 5) into the start itself, so the curve runs into the
// same coincidence as an end placed on the start.
TEST_F(TrackTest, PieceSquashedToNothingStillGetsACurve) {
    Track& piece = MakePiece("piece");
    piece.transform().setLocalScale({1, 1, 0});
    EXPECT_NEAR(piece.Length(), 1.0f, 1e-3f);  // the unscaled, moved-apart end
    EXPECT_TRUE(engine::Log::Contains("This track's end is coincident with the start.", engine::LogLevel::Error));
}

TEST_F(TrackTest, PieceScaledToNothingOnAnAxisPassesOnlyNumbersAlongTheChain) {
    // Looks at all seven numbers of a pose, because a NaN in the rotation alone would spoil
    // whatever is placed from it.
    const auto finite = [](const SimpleTransform& pose) {
        const glm::quat& q = pose.rotation;
        for (float v : {pose.position.x, pose.position.y, pose.position.z, q.x, q.y, q.z, q.w})
            if (!std::isfinite(v)) return false;
        return true;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Dividing by a scale of 0 yields infinity or NaN, and a NaN scale spreads through any sum it
    // enters. The cases put such a value on z, on x, on all axes and, as NaN, on y.
    for (const glm::vec3& scale : {glm::vec3(1, 1, 0), glm::vec3(0, 1, 1), glm::vec3(0, 0, 0), glm::vec3(1, kNaN, 1)}) {
        Track& first = MakePiece("first");
        first.SetTrackEnd(SimpleTransform({0, 0, 1}, {1, 0, 0, 0}));
        Track& squashed = MakePiece("squashed", {3, 0, 0});
        squashed.transform().setLocalScale(scale);
        Track& last = MakePiece("last");
        // With snapMe false the piece passed in gives way, so each call hands the finished end of
        // one piece to the start of the next. A bad number made by the squashed piece would reach
        // the last one this way.
        first.SnapTogether(squashed, false, true);
        squashed.SnapTogether(last, false, true);
        frames(1);
        for (const Track* piece : {&first, &squashed, &last}) {
            const std::string what = piece->name() + " after a piece scaled " + std::to_string(scale.x) + ", " +
                                     std::to_string(scale.y) + ", " + std::to_string(scale.z);
            EXPECT_TRUE(finite(piece->TrackAbsoluteStart())) << what;
            EXPECT_TRUE(finite(piece->TrackAbsoluteEnd())) << what;
            EXPECT_TRUE(std::isfinite(piece->Length())) << piece->name();
            EXPECT_TRUE(finite(piece->NearestPointAbsolute({0.5f, 0.5f, 0.5f}))) << piece->name();
        }
        EXPECT_TRUE(PoseNear(squashed.TrackAbsoluteStart(), first.TrackAbsoluteEnd()));
        EXPECT_TRUE(PoseNear(last.TrackAbsoluteStart(), squashed.TrackAbsoluteEnd()));
    }
}

TEST_F(TrackTest, FirstFrameRepairsABrokenEndEvenIfTheCurveWasUsedBefore) {
    Track& piece = MakePiece("piece");
    piece.endTransform.position.x = std::numeric_limits<float>::quiet_NaN();
    // Asks for the curve before the first frame so that a broken one is already cached. The repair
    // in that frame has to drop the cache as well as mend the end, or the length below would still
    // come from NaN.
    ASSERT_FALSE(piece.Curve().IsValid());
    frames(1);
    EXPECT_NEAR(piece.Length(), 5.0f, 1e-4f);
}

// The mesh version serves as a count of writes to the mesh. Without source meshes a rebuild writes
// once, so the difference between two readings is the number of rebuilds.
TEST_F(TrackTest, GeometryIsRebuiltOncePerFrameAndOnlyWhenDirty) {
    Track& piece = MakePiece("piece");
    frames(1);
    const auto clean = piece.generatedMesh->version();
    frames(2);
    EXPECT_EQ(piece.generatedMesh->version(), clean);

    piece.SetTrackAbsoluteEnd(SimpleTransform({0, 1, 6}, {1, 0, 0, 0}));
    // Two changes before the same frame, yet the version rises by one: setters merely mark the
    // piece, and the frame does the work.
    piece.SetTrackAbsoluteEnd(SimpleTransform({0, 2, 6}, {1, 0, 0, 0}));
    frames(1);
    EXPECT_FALSE(piece.Dirty());
    EXPECT_EQ(piece.generatedMesh->version(), clean + 1);
}

// A single triangle: pieces with it as their tie mesh get generated geometry to collide with.
engine::MeshPtr TieTriangle() {
    // Three corners and no more, so the vertex count of a generated mesh divided by 3 tells how
    // many ties were placed.
    const glm::vec3 corners[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0.2f}};
    const glm::vec3 normals[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const glm::vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}};
    const std::uint32_t triangle[] = {0, 1, 2};
    auto tie = std::make_shared<engine::Mesh>();
    tie->SetVertices(corners);
    tie->SetNormals(normals);
    tie->SetUVs(uv);
    tie->SetTriangles(triangle);
    return tie;
}

// Stretches a piece a little every physics step, the way a switch or a lift moves one.
struct EveryStepStretcher : engine::Component {
    // Has to be set before the next physics step, since FixedUpdate follows it without a check.
    Track* piece = nullptr;
    void FixedUpdate() override {
        // Reads the end back and moves it by 0.01, so every step really changes the piece and
        // marks it dirty again.
        SimpleTransform end = piece->TrackAbsoluteEnd();
        end.position.z += 0.01f;
        piece->SetTrackAbsoluteEnd(end);
    }
};

TEST_F(TrackTest, PieceMovedEveryPhysicsStepIsRebuiltOnceInEachFrameBeforeTheNextSteps) {
    // Without source meshes each rebuild empties the generated mesh once.
    Track& piece = MakePiece("piece");
    frames(1);
    piece.gameObject().AddComponent<EveryStepStretcher>().piece = &piece;
    for (int frame = 1; frame <= 3; ++frame) {
        const auto before = piece.generatedMesh->version();
        // A frame of 0.1 holds five steps of 0.02, so the piece is marked five times and its end
        // moves 0.05 in all, while the version may rise by just one.
        frames(1, 0.1f);  // five physics steps
        EXPECT_FALSE(piece.Dirty()) << frame;
        EXPECT_EQ(piece.generatedMesh->version(), before + 1) << frame;
    }
}

// A switched-off piece does no work but must not forget that it owes a rebuild: the flag stays up
// through idle frames and is honoured in the first frame after the return.
TEST_F(TrackTest, PieceChangedWhileSwitchedOffIsRebuiltWhenItComesBack) {
    // Switching off the whole object and switching off just the component are separate paths in
    // the engine, so both are tried.
    for (bool wholeObject : {true, false}) {
        Track& piece = MakePiece("piece");
        frames(1);
        const auto clean = piece.generatedMesh->version();
        const auto switchOn = [&](bool on) {
            if (wholeObject)
                piece.gameObject().SetActive(on);
            else
                piece.setEnabled(on);
        };
        switchOn(false);
        piece.SetTrackEnd(SimpleTransform({0, 0, 9}, {1, 0, 0, 0}));
        frames(2);
        EXPECT_TRUE(piece.Dirty()) << wholeObject;
        EXPECT_EQ(piece.generatedMesh->version(), clean) << wholeObject;
        switchOn(true);
        frames(1);
        EXPECT_FALSE(piece.Dirty()) << wholeObject;
        EXPECT_EQ(piece.generatedMesh->version(), clean + 1) << wholeObject;
        // Removes the piece, and the frame after it lets the removal happen before the second
        // round makes another with the same name.
        GameObject::Destroy(piece.gameObject());
        frames(1);
    }
}

TEST_F(TrackTest, GeneratedMeshFollowsTheSourceMeshes) {
    const engine::MeshPtr tie = TieTriangle();

    Track& piece = MakePiece("piece");
    piece.tieMesh = tie;
    // The generator is made when the piece is built, so a frame has to pass before there is one to
    // look at.
    frames(1);
    ASSERT_NE(piece.meshGenerator, nullptr);
    EXPECT_EQ(piece.generatedMesh->vertexCount(), 6);  // two ties on a length of 5
    EXPECT_EQ(Shown(piece), piece.generatedMesh);

    // Throws away the generator made from the old source meshes and marks the piece, so the next
    // build makes a new one from whatever the fields hold by then.
    piece.ResetMeshGenerator();
    EXPECT_TRUE(piece.Dirty());
    EXPECT_EQ(piece.meshGenerator, nullptr);

    // The piece is still dirty from the reset, so the coming frame rebuilds without a source mesh.
    // The result has to be an emptied mesh, not the 6 old vertices left standing.
    piece.tieMesh = nullptr;
    frames(1);
    EXPECT_EQ(piece.generatedMesh->vertexCount(), 0);
    EXPECT_TRUE(piece.generatedMesh->triangles().empty());
}

TEST_F(TrackTest, PiecesLinkedBothWaysAtAnAngleAreKinkedWhileOneSidedOrSnappedLinksAreNot) {
    // Two angles lie just either side of the connect tolerance and one well beyond it, so the
    // limit itself is tested as well as a plain kink.
    for (float degrees : {0.09f, 0.11f, 5.0f}) {
        const bool kinked = degrees > Track::connectAngleTolerance;
        Track& a = MakePiece("a");
        Track& b = MakePiece("b", {0, 0, 5}, Euler({0, degrees, 0}));
        frames(1);
        // Drops whatever was logged while the pieces were being set up, so the count below covers
        // the joint alone.
        engine::Log::Clear();

        a.SetNextTrack(&b);  // as a switch leaves it while it moves
        EXPECT_TRUE(a.IsRideable()) << degrees;
        // The second link completes the joint, and from here both pieces report the kink without
        // waiting for a frame. The frame that follows is needed for the warnings.
        b.SetPrevTrack(&a);
        EXPECT_EQ(a.GeometryFaults(), kinked ? GeometryFault::Kink : GeometryFault::None) << degrees;
        EXPECT_EQ(b.GeometryFaults(), kinked ? GeometryFault::Kink : GeometryFault::None) << degrees;
        frames(1);
        int warnings = 0;
        // Adds 1 for each message that ends in this text, which also means that no further fault
        // is named after the kink. Two are expected, one from each side of the joint.
        for (const engine::LogEntry& entry : engine::Log::entries())
            warnings += entry.message.ends_with("cannot be ridden: kinked where it meets a neighbour");
        EXPECT_EQ(warnings, kinked ? 2 : 0) << degrees;

        // Turns a's end to match b's start, so the joint is straight and the same links no longer
        // count as a kink.
        a.ConnectTo(b);
        EXPECT_TRUE(a.IsRideable()) << degrees;
        EXPECT_TRUE(b.IsRideable()) << degrees;
        GameObject::Destroy(a.gameObject());
        GameObject::Destroy(b.gameObject());
        frames(1);
    }
}

// Two pieces may meet at their starts, each being the other's previous piece. A smooth ride across
// then needs the starts to face opposite ways, so comparing them as they stand would wrongly call
// this a kink.
TEST_F(TrackTest, PiecesMeetingStartToStartFacingAwayAreNotKinked) {
    Track& switchedTo = MakePiece("switched to", {0, 0, 0}, Euler({0, 30, 0}));
    Track& switched = MakePiece("switched");
    // Places the second piece on the first one's start, turned about, which is the pose where the
    // two run on into each other.
    switchedTo.TrackAbsoluteStart().AboutFaced().ApplyTo(switched.transform());
    switched.SetPrevTrack(&switchedTo);
    switchedTo.SetPrevTrack(&switched);
    frames(1);
    EXPECT_TRUE(switched.IsRideable());
    EXPECT_TRUE(switchedTo.IsRideable());
    // Turns the piece to 0 degrees while its neighbour stands at 30, so the starts no longer face
    // opposite ways. Both pieces notice at once, though just one of them was turned.
    switched.transform().setRotation(Euler({0, 0, 0}));
    EXPECT_EQ(switched.GeometryFaults(), GeometryFault::Kink);
    EXPECT_EQ(switchedTo.GeometryFaults(), GeometryFault::Kink);
}

// A shape for one piece, with the faults it should show. The expected value may combine several
// flags, while the warning text needs to match just one of them.
struct GeometryCase {
    const char* what;
    SimpleTransform end;
    glm::vec3 scale;
    float strength;
    GeometryFault expected;
    const char* warned;  // part of the warning naming the fault
};

class RideableGeometry : public testsupport::EngineFixture, public testing::WithParamInterface<GeometryCase> {};

// The flags are compared for equality, so a case fails on an extra fault as well as on a missing
// one.
TEST_P(RideableGeometry, PieceIsFlaggedAndWarnsOnceNamingItselfAndTheFault) {
    const GeometryCase& c = GetParam();
    GameObject& object = GameObject::Create("piece");
    object.transform().setLocalScale(c.scale);
    Track& piece = object.AddComponent<Track>();
    // These fields are set after the piece exists but before its first frame, so the first build
    // already sees the shape under test.
    piece.endTransform = c.end;
    piece.curveStartStrength = piece.curveEndStrength = c.strength;
    frames(1);
    EXPECT_EQ(piece.GeometryFaults(), c.expected) << Describe(piece.GeometryFaults(), 0);
    EXPECT_EQ(piece.IsRideable(), c.expected == GeometryFault::None);

    // Rebuilding the same geometry says nothing new. (The curve says for itself what it
    // stood in for an unusable number; the piece's own word is what counts here.)
    piece.SetDirty(true);
    frames(2);
    std::vector<engine::LogEntry> warnings;
    for (const engine::LogEntry& entry : engine::Log::entries())
        if (entry.level == engine::LogLevel::Warning && entry.context == "piece") warnings.push_back(entry);
    if (c.expected == GeometryFault::None) {
        // The message after the check is evaluated just when the check fails, which is when the
        // list has a first entry to read.
        EXPECT_TRUE(warnings.empty()) << warnings.front().message;
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].message.starts_with("Track piece \"piece\" cannot be ridden: ")) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find(c.warned), std::string::npos) << warnings[0].message;
    EXPECT_EQ(warnings[0].context, "piece");
}

const glm::quat kIdentity{1, 0, 0, 0};
const glm::vec3 kUnitScale{1, 1, 1};

// The turns are told apart by their radius in the world, not by their stored shape: the broad turn
// of 20 units passes at full size and at double, but scaled by 0.1 it shrinks to about 2 and falls
// below the limit of 3 named in its warning. A y scale of 0 is both nothing and uneven, so the
// flattened piece carries two flags.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RideableGeometry,
    testing::Values(
        GeometryCase{"straight", SimpleTransform({0, 0, 5}, kIdentity), kUnitScale, Track::DefaultCurveStrength,
                     GeometryFault::None, ""},
        GeometryCase{"broad turn", SimpleTransform({20, 0, 20}, Euler({0, 90, 0})), kUnitScale,
                     Track::DefaultCurveStrength, GeometryFault::None, ""},
        GeometryCase{"evenly scaled", SimpleTransform({20, 0, 20}, Euler({0, 90, 0})), {2, 2, 2},
                     Track::DefaultCurveStrength, GeometryFault::None, ""},
        GeometryCase{"tight turn", SimpleTransform({4, 0, 4}, Euler({0, 90, 0})), kUnitScale,
                     Track::DefaultCurveStrength, GeometryFault::TooTight, "too tight (radius "},
        GeometryCase{"broad turn scaled down", SimpleTransform({20, 0, 20}, Euler({0, 90, 0})), {0.1f, 0.1f, 0.1f},
                     Track::DefaultCurveStrength, GeometryFault::TooTight, "below 3)"},
        GeometryCase{"doubling back", SimpleTransform({0, 0, -5}, Euler({0, 180, 0})), kUnitScale,
                     Track::DefaultCurveStrength, GeometryFault::Fold, "folds back on itself"},
        GeometryCase{"stretched", SimpleTransform({0, 0, 5}, kIdentity), {1, 2, 1}, Track::DefaultCurveStrength,
                     GeometryFault::UnevenScale, "scaled unevenly or mirrored"},
        GeometryCase{"mirrored", SimpleTransform({0, 0, 5}, kIdentity), {-1, 1, 1}, Track::DefaultCurveStrength,
                     GeometryFault::UnevenScale, "scaled unevenly or mirrored"},
        GeometryCase{"flattened", SimpleTransform({0, 0, 5}, kIdentity), {1, 0, 1}, Track::DefaultCurveStrength,
                     GeometryFault::ScaledToNothing | GeometryFault::UnevenScale, "scaled to nothing"},
        GeometryCase{"endless strength", SimpleTransform({0, 0, 5}, kIdentity), kUnitScale,
                     std::numeric_limits<float>::infinity(), GeometryFault::NotANumber, "not a finite number"}),
    [](const testing::TestParamInfo<GeometryCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so the spaces of
        // the readable descriptions are replaced.
        std::ranges::replace(name, ' ', '_');
        return name;
    });

TEST(SpeedAndForce, IsActiveByDirectionAndSpeed) {
    struct Case {
        ActDirection direction;
        float maxForce;
        float speed;
        // The sign gives the direction of the push: 1 forwards, -1 backwards, 0 for no push.
        int expected;
    };
    // A speed very close to 0 counts as standing still. At -0.0005 a forward drive still pushes
    // and a two-way drive picks forwards, while at -0.002 the first gives up and the second pushes
    // backwards. Without that margin, a cart trembling around 0 would switch its drive on and off.
    // A force of 0 never acts, whatever the speed.
    const Case cases[] = {
        {ActDirection::Both, 0, 5, 0},           {ActDirection::Forward, 0, 5, 0},
        {ActDirection::Backward, 0, -5, 0},      {ActDirection::Both, 10, 3, 1},
        {ActDirection::Both, 10, -0.0005f, 1},   {ActDirection::Both, 10, -0.002f, -1},
        {ActDirection::Forward, 10, -0.0005f, 1}, {ActDirection::Forward, 10, -0.002f, 0},
        {ActDirection::Backward, 10, 0.0005f, -1}, {ActDirection::Backward, 10, 0.002f, 0},
        {ActDirection::Backward, 10, -4, -1},
    };
    for (const Case& c : cases) {
        const SpeedAndForce drive{10, c.maxForce, c.direction};
        EXPECT_EQ(drive.IsActive(c.speed), c.expected)
            << "direction " << static_cast<int>(c.direction) << ", force " << c.maxForce << ", speed " << c.speed;
    }
}

TEST(SpeedAndForce, SettingsThatAreNotNumbersNeverAct) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float targetSpeed;
        float maxForce;
    };
    // Infinity and a negative force are refused along with NaN. Each row breaks a single value and
    // keeps the other good, so either one is enough to switch the drive off.
    const Case cases[] = {{kNaN, 10}, {kInfinity, 10}, {-kInfinity, 10}, {5, kNaN}, {5, kInfinity}, {5, -10}};
    for (const Case& c : cases) {
        for (ActDirection direction : {ActDirection::Both, ActDirection::Forward, ActDirection::Backward}) {
            const SpeedAndForce drive{c.targetSpeed, c.maxForce, direction};
            EXPECT_FALSE(drive.Usable());
            for (float speed : {-3.0f, 0.0f, 3.0f})
                EXPECT_EQ(drive.IsActive(speed), 0)
                    << "target " << c.targetSpeed << ", force " << c.maxForce << ", speed " << speed;
        }
    }
}

// Values are mended one by one, so a good value next to a broken one is kept. The result is true
// just when nothing had to be mended.
TEST(SpeedAndForce, MakeUsablePutsBackTheFallbackForEachBrokenValueOnly) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const SpeedAndForce fallback{0.0f, 10.0f, ActDirection::Both};
    struct Case {
        SpeedAndForce given;
        SpeedAndForce expected;
        int warnings;
    };
    // In the third case the force of -1 becomes the fallback's 10 while the speed of 3 stays. The
    // direction is kept as given in each case, even where the fallback says Both. The last case
    // breaks two values and so warns twice.
    const Case cases[] = {
        {{3, 7, ActDirection::Forward}, {3, 7, ActDirection::Forward}, 0},
        {{kNaN, 7, ActDirection::Forward}, {0, 7, ActDirection::Forward}, 1},
        {{3, -1, ActDirection::Backward}, {3, 10, ActDirection::Backward}, 1},
        {{kNaN, std::numeric_limits<float>::infinity(), ActDirection::Forward}, {0, 10, ActDirection::Forward}, 2},
    };
    engine::Log::setEcho(false);
    for (const Case& c : cases) {
        // Starts each case with an empty log, so the number of entries is the number of warnings
        // that case gave.
        engine::Log::Clear();
        SpeedAndForce force = c.given;
        EXPECT_EQ(force.MakeUsable(fallback, nullptr), c.warnings == 0);
        EXPECT_EQ(force.targetSpeed, c.expected.targetSpeed);
        EXPECT_EQ(force.maxForce, c.expected.maxForce);
        EXPECT_EQ(force.direction, c.expected.direction);
        EXPECT_EQ(engine::Log::entries().size(), static_cast<size_t>(c.warnings));
    }
    // The log is shared beyond this test, so its warnings are cleared away at the end.
    engine::Log::Clear();
}

TEST(TrackAlignment, PosesWithinTheConnectTolerancesAreAligned) {
    struct Case {
        glm::vec3 offset;
        float degrees;
        bool aligned;
    };
    // Distance and angle are tried apart, each just inside and just outside its limit: 0.001
    // against 0.0011 units, and 0.09 against 0.11 degrees.
    const Case cases[] = {
        {{0, 0, 0}, 0, true},
        {{0.001f, 0, 0}, 0, true},
        {{0.0011f, 0, 0}, 0, false},
        {{0, 0, 0}, 0.09f, true},
        {{0, 0, 0}, 0.11f, false},
    };
    const SimpleTransform base({0, 0, 0}, {1, 0, 0, 0});
    for (const Case& c : cases) {
        const SimpleTransform other(c.offset, AngleAxis(c.degrees, {0, 1, 0}));
        EXPECT_EQ(Track::IsAligned(base, other), c.aligned) << testing_support::Text(c.offset) << ", " << c.degrees;
    }
}

// --- Collision exclusion --------------------------------------------------------------


// Three linked pieces a, b, c in a row, with geometry, and a cart's collider beside them.
class CollisionExclusionTest : public TrackTest {
protected:
    // The pieces already exist here, made by the member initialisers below. Their tie meshes are
    // set before any frame runs, so the first build has geometry to make.
    void SetUp() override {
        for (Track* piece : {&a, &b, &c}) piece->tieMesh = TieTriangle();
        a.ConnectTo(b);
        b.ConnectTo(c);
    }

    // Kept apart from SetUp because some tests must change a piece or its collider before the
    // first build. The check guards against tests that would pass merely because there was nothing
    // to collide with.
    void Build() {
        frames(1);
        for (Track* piece : {&a, &b, &c}) ASSERT_GT(piece->generatedMesh->vertexCount(), 0);
    }

    // Assumes the piece already has a MeshCollider, which holds after the first frame.
    static engine::MeshCollider& ColliderOf(const Track& piece) { return *piece.GetComponent<engine::MeshCollider>(); }

    // Which of a, b and c ignore the cart's collider, as "abc" with a dash for each that does not.
    std::string Ignoring() const {
        std::string out;
        for (const Track* piece : {&a, &b, &c})
            out += engine::Physics::GetIgnoreCollision(ColliderOf(*piece), cartCollider) ? piece->name() : "-";
        return out;
    }

    // Set 5 apart, the length of a new piece, so the joints already meet when SetUp connects them.
    Track& a = MakePiece("a");
    Track& b = MakePiece("b", {0, 0, 5});
    Track& c = MakePiece("c", {0, 0, 10});
    engine::BoxCollider& cartCollider = GameObject::Create("cart").AddComponent<engine::BoxCollider>();
};

TEST_F(CollisionExclusionTest, PieceCollidesThroughAMeshColliderShowingItsGeneratedMesh) {
    Build();
    EXPECT_EQ(ColliderOf(b).sharedMesh(), b.generatedMesh);
    // Asking for any collider finds this same one, so code that looks for the general type and
    // code that looks for the mesh collider agree.
    EXPECT_EQ(b.GetComponent<engine::Collider>(), &ColliderOf(b));
}

TEST_F(CollisionExclusionTest, NeighboursIgnoreWhatAPieceListsUntilNoPieceListsItAnyMore) {
    Build();
    // Just b lists the collider, yet all three ignore it: a cart on b overlaps the ends of the
    // pieces next to it and would otherwise bump into them.
    b.IgnoreCollisionsWith(cartCollider);
    EXPECT_EQ(Ignoring(), "abc");
    b.ResumeCollisionsWith(cartCollider);
    EXPECT_EQ(Ignoring(), "---");
    EXPECT_TRUE(b.ignoredColliders.empty());

    // Still listed by a: a and its neighbour b go on ignoring it.
    a.IgnoreCollisionsWith(cartCollider);
    b.IgnoreCollisionsWith(cartCollider);
    b.ResumeCollisionsWith(cartCollider);
    // b no longer lists the collider but is next to a, which does. c is next to b alone and so
    // collides again.
    EXPECT_EQ(Ignoring(), "ab-");
}

// A cart rolling along the chain, jumping back to its start, then leaving it.
TEST_F(CollisionExclusionTest, PassingTheColliderOnMovesTheExclusionAlongTheChain) {
    Build();
    struct Pass {
        Track* from;
        Track* to;
        const char* ignoring;
    };
    // A null from is a cart arriving and a null to is a cart leaving. The jump from c back to a
    // must release c, which is not next to a, and keep b, which is next to both.
    for (const Pass& pass : {Pass{nullptr, &a, "ab-"}, Pass{&a, &b, "abc"}, Pass{&b, &c, "-bc"},
                             Pass{&c, &a, "ab-"}, Pass{&a, nullptr, "---"}}) {
        Track::PassCollisionsOn(pass.from, pass.to, cartCollider);
        EXPECT_EQ(Ignoring(), pass.ignoring);
        // The list on a piece holds what that piece was given, not what it ignores for a
        // neighbour's sake, so just the piece passed to has an entry.
        for (const Track* piece : {&a, &b, &c})
            EXPECT_EQ(piece->ignoredColliders.size(), piece == pass.to ? 1u : 0u) << piece->name();
    }
}

// The ignored pairs have to be worked out again when links change, not only when a collider is
// listed or dropped. Just b's side of the joint is cut and restored here, and that is enough to
// change what b ignores.
TEST_F(CollisionExclusionTest, RelinkingMovesTheExclusionWithTheChain) {
    Build();
    c.IgnoreCollisionsWith(cartCollider);
    EXPECT_EQ(Ignoring(), "-bc");
    b.SetNextTrack(nullptr);
    EXPECT_EQ(Ignoring(), "--c") << "b no longer neighbours c";
    b.SetNextTrack(&c);
    EXPECT_EQ(Ignoring(), "-bc");
}

struct LeftAloneCase {
    const char* name;
    std::function<void(Track& piece, engine::Collider& cartCollider)> prepare;  // before the first frame
    std::function<void(Track& piece, engine::Collider& cartCollider)> disable;  // after it
};
// GoogleTest finds this by its name and argument type and uses it to print the parameter, whose
// function members have no readable form.
void PrintTo(const LeftAloneCase& c, std::ostream* out) { *out << c.name; }

class ExclusionLeavesAlone : public CollisionExclusionTest, public ::testing::WithParamInterface<LeftAloneCase> {};

// Either hook may be empty, so each is tested before the call. The frame between them gives the
// piece its collider, which the checks below read.
TEST_P(ExclusionLeavesAlone, ColliderThatCannotCollide) {
    if (GetParam().prepare) GetParam().prepare(b, cartCollider);
    frames(1);
    if (GetParam().disable) GetParam().disable(b, cartCollider);
    // Listing still succeeds, but no pair is set to ignore, since one side of it cannot collide.
    // Keeping the entry is what lets the exclusion be applied later.
    b.IgnoreCollisionsWith(cartCollider);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(ColliderOf(b), cartCollider));
    EXPECT_EQ(b.ignoredColliders.size(), 1u) << "still listed, for when it can collide again";
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, ExclusionLeavesAlone,
    ::testing::Values(
        LeftAloneCase{"DisabledCartCollider", nullptr, [](Track&, engine::Collider& cart) { cart.setEnabled(false); }},
        LeftAloneCase{"DisabledPieceCollider", nullptr,
                      [](Track& piece, engine::Collider&) {
                          piece.GetComponent<engine::MeshCollider>()->setEnabled(false);
                      }},
        LeftAloneCase{"PieceWithoutGeometry", [](Track& piece, engine::Collider&) { piece.tieMesh = nullptr; },
                      nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionExclusionTest, DisabledPieceColliderKeepsItsMeshThroughRebuilds) {
    // Added and switched off before the first frame, so the piece finds a collider already there
    // and has to use it instead of adding another.
    auto& collider = b.gameObject().AddComponent<engine::MeshCollider>();
    collider.setEnabled(false);
    frames(1);
    // The build leaves a disabled collider untouched, so it still has the empty mesh it was
    // created with.
    EXPECT_EQ(collider.sharedMesh(), nullptr);
    EXPECT_EQ(b.GetComponent<engine::MeshCollider>(), &collider) << "no second collider";

    collider.setEnabled(true);
    // The piece is clean after the first frame, so it is marked to make the next one rebuild and
    // hand its mesh to the collider that is now enabled.
    b.SetDirty(true);
    frames(1);
    EXPECT_EQ(collider.sharedMesh(), b.generatedMesh);
}

// --- With a cart ----------------------------------------------------------------------

// Three pieces with geometry in a row along +Z, 5 units each; the cart starts on the first.
class TrackWithCartTest : public CartRig {
protected:
    void SetUp() override {
        const SimpleTransform five({0, 0, 5}, {1, 0, 0, 0});
        // Each piece ends 5 units ahead of its own start, so the three cover z = 0 to 15 in a
        // straight line.
        chain = AddChain(SimpleTransform(), {five, five, five});
        for (Track* piece : chain) {
            piece->tieMesh = TieTriangle();
            // The piece pointer is captured by value because the loop variable is gone by the time
            // a cart arrives.
            piece->onCartEnter.Add([this, piece](TrackCart& rider) { Heard("enter", *piece, rider); });
            piece->onCartLeave.Add([this, piece](TrackCart& rider) { Heard("leave", *piece, rider); });
        }
        // Added after the listeners, so that the cart's first entry at start-up is heard as well.
        AddCart(*chain[0], 0.5f);
    }

    // Writes down the event in the order it came and checks that the cart handed to the listener
    // is the one in the rig.
    void Heard(const char* what, const Track& piece, const TrackCart& rider) {
        EXPECT_EQ(&rider, &cart());
        events.push_back(std::string(what) + " " + piece.name());
    }

    // Which pieces ignore the cart's collider, with a dash for each that does not.
    std::string Ignoring() const {
        std::string out;
        const engine::Collider& own = *cartObject().GetComponent<engine::Collider>();
        for (const Track* piece : chain)
            out += engine::Physics::GetIgnoreCollision(*piece->GetComponent<engine::Collider>(), own) ? "x" : "-";
        return out;
    }

    // Steps until the cart is on the wanted piece; null means that it has left the track. The
    // limit of 200 steps turns a stuck cart into a failed check instead of an endless loop.
    void RideOnto(const Track* piece) {
        for (int i = 0; i < 200 && cart().CurrentTrack() != piece; ++i) Step();
        ASSERT_EQ(cart().CurrentTrack(), piece);
    }

    std::vector<Track*> chain;
    std::vector<std::string> events;
};

TEST_F(TrackWithCartTest, PiecesHearTheCartLeaveOneAndEnterTheNext) {
    Step();
    // Reading the last event needs at least one to exist, so the test stops here if none was
    // heard.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "enter piece 0") << "start-up registers the cart with its piece";
    // Drops the start-up entry, so the list compared below holds the ride alone.
    events.clear();
    cartBody().setVelocity({0, 0, 5});
    RideOnto(chain[2]);
    // The whole list is compared, so the order counts: a piece is left before the next is entered,
    // and no event is repeated or skipped on the way.
    EXPECT_EQ(events, (std::vector<std::string>{"leave piece 0", "enter piece 1", "leave piece 1", "enter piece 2"}));
    RideOnto(nullptr);
    // Riding off the last piece is still reported as leaving it, though no piece is entered
    // afterwards.
    EXPECT_EQ(events.back(), "leave piece 2");
}

// The same moving window as in the test with a bare collider, now driven by a real cart: its piece
// and those beside it. On the first piece that is two pieces, in the middle three, on the last
// two, and off the track none.
TEST_F(TrackWithCartTest, TheCartsCollidersAreIgnoredByItsPieceAndTheNeighboursOnly) {
    Step();
    EXPECT_EQ(Ignoring(), "xx-");
    cartBody().setVelocity({0, 0, 5});
    RideOnto(chain[1]);
    EXPECT_EQ(Ignoring(), "xxx");
    RideOnto(chain[2]);
    EXPECT_EQ(Ignoring(), "-xx");
    RideOnto(nullptr);
    EXPECT_EQ(Ignoring(), "---") << "a released cart collides with the track again";
}

}  // namespace
}  // namespace Velocor::Track
