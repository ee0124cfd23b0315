/*
 * Checks the geometry that LayOutTrack makes from a list of designed pieces. Each laid piece holds
 * its end relative to its own start, so LaidEnds chains them into poses in the level, and the
 * tests compare those poses with ends worked out by hand. The parameterised cases check the number
 * of laid pieces and the final pose; the LayoutShape tests look at poses part of the way along and
 * at how tightly the curves bend. Track starts at the origin heading along +z, with +x to the
 * right.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "play/TrackLayout.h"

namespace {

using Velocor::Track::SimpleTransform;
using Kind = TrackPieceDesign::Kind;
using Side = TrackPieceDesign::Side;

// These helpers fill TrackPieceDesign by position: kind, length, height, angle, radius, bank,
// side. Members left off the end take their defaults, so a new member put in the middle would
// shift the values.
TrackPieceDesign Straight(float length) { return {Kind::Straight, length}; }
TrackPieceDesign Turn(Side side, float angle, float radius, float bank = 0.0f) {
    return {Kind::Turn, 0.0f, 0.0f, angle, radius, bank, side};
}
TrackPieceDesign Hill(float length, float height) { return {Kind::Hill, length, height}; }
TrackPieceDesign Climb(float length, float height) { return {Kind::Climb, length, height}; }
TrackPieceDesign Loop(float radius, Side exit) { return {Kind::Loop, 0.0f, 0.0f, 0.0f, radius, 0.0f, exit}; }

// Each laid piece's end in the level, the pieces laid one after the other from the origin.
std::vector<SimpleTransform> LaidEnds(const std::vector<LaidPiece>& laid) {
    std::vector<SimpleTransform> ends;
    SimpleTransform at;
    for (const LaidPiece& piece : laid) {
        // The new end goes on the right of the product because it is relative to the pose reached
        // so far; the other order would turn the whole track about the origin.
        at = at * piece.end;
        ends.push_back(at);
    }
    return ends;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct LayoutCase {
    const char* name;
    std::vector<TrackPieceDesign> pieces;
    size_t laidPieces;
    glm::vec3 endPosition;
    glm::vec3 endHeading;
};
// Google Test finds this through the argument's namespace and prints the case's name in its
// messages instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, EndsWhereTheDesignerMeantHeadingOnLevel) {
    const LayoutCase& c = GetParam();
    const std::vector<LaidPiece> laid = LayOutTrack(c.pieces);
    // A wrong count ends the test here, so back() below is not reached with an empty list: each
    // case expects at least one piece.
    ASSERT_EQ(laid.size(), c.laidPieces);
    const SimpleTransform end = LaidEnds(laid).back();
    ExpectNear(end.position, c.endPosition);
    ExpectNear(end.forward(), c.endHeading);
    ExpectNear(end.up(), {0.0f, 1.0f, 0.0f});
}

// A turn of angle a and radius r moves r(1 - cos a) sideways and r sin a ahead: 60 degrees left at
// 30 gives x = -15 and z = 15√3. In the last case the track goes from (20, 0, 20) to (50, 0, 20),
// (70, 0, 40) and (70, 5, 70), in 2 + 1 + 2 + 1 = 6 laid pieces.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfPiece, Layout,
    ::testing::Values(
        LayoutCase{"Straight", {Straight(30)}, 1, {0, 0, 30}, {0, 0, 1}},
        // Turns are laid in pieces of at most 45 degrees.
        LayoutCase{"RightTurn", {Turn(Side::Right, 90, 20)}, 2, {20, 0, 20}, {1, 0, 0}},
        LayoutCase{
            "LeftTurn", {Turn(Side::Left, 60, 30)}, 2, {-15, 0, 15 * std::sqrt(3.0f)}, {-std::sqrt(3.0f) / 2, 0, 0.5f}},
        LayoutCase{"GentleTurn",
                   {Turn(Side::Right, 45, 40)},
                   1,
                   {40 - 20 * std::sqrt(2.0f), 0, 20 * std::sqrt(2.0f)},
                   {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        // A banked turn is laid in two pieces at least, to lean in and out again.
        LayoutCase{"BankedTurn",
                   {Turn(Side::Right, 30, 20, 20)},
                   2,
                   {20 - 10 * std::sqrt(3.0f), 0, 10},
                   {0.5f, 0, std::sqrt(3.0f) / 2}},
        LayoutCase{"Hill", {Hill(40, 6)}, 2, {0, 0, 40}, {0, 0, 1}},
        LayoutCase{"Climb", {Climb(30, 5)}, 1, {0, 5, 30}, {0, 0, 1}},
        LayoutCase{"LoopExitsBesideItsEntry", {Loop(15, Side::Right)}, 4, {3, 0, 0}, {0, 0, 1}},
        LayoutCase{"LoopToTheLeft", {Loop(15, Side::Left)}, 4, {-3, 0, 0}, {0, 0, 1}},
        LayoutCase{"PiecesFollowTheHeading",
                   {Turn(Side::Right, 90, 20), Straight(30), Turn(Side::Left, 90, 20), Climb(30, 5)},
                   6,
                   {70, 5, 70},
                   {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutShape, ABankedTurnLeansIntoTheTurnHalfWay) {
    const std::vector<SimpleTransform> right = LaidEnds(LayOutTrack({Turn(Side::Right, 90, 20, 25)}));
    const std::vector<SimpleTransform> left = LaidEnds(LayOutTrack({Turn(Side::Left, 90, 20, 25)}));
    // Leaning right lowers the right rail: the up axis tips towards the turn's inside.
    const auto lean = [](const SimpleTransform& pose) {
        // World up crossed with forward is the level right-hand direction: heading +z gives +x.
        // The up axis's share along it is the sine of the lean, so leaning right is positive and
        // leaning left negative.
        const glm::vec3 levelRight = glm::normalize(glm::cross(glm::vec3(0, 1, 0), pose.forward()));
        return glm::degrees(std::asin(glm::dot(pose.up(), levelRight)));
    };
    // A 90 degree turn is laid as two pieces of 45, so the end of the first is the middle of the
    // turn, where the full bank is due.
    EXPECT_NEAR(lean(right[0]), 25.0f, 0.01f);
    EXPECT_NEAR(lean(left[0]), -25.0f, 0.01f);
}

TEST(LayoutShape, AHillCrestsHalfWayAndALoopTopsUpsideDown) {
    const std::vector<SimpleTransform> hill = LaidEnds(LayOutTrack({Hill(40, 6)}));
    ExpectNear(hill[0].position, {0, 6, 20});
    const std::vector<SimpleTransform> loop = LaidEnds(LayOutTrack({Loop(15, Side::Right)}));
    // The second of four pieces ends at the top: twice the radius of 15 up, and half of the 3
    // units by which the loop's exit lies beside its entry.
    ExpectNear(loop[1].position, {1.5f, 30, 0});
    ExpectNear(loop[1].up(), {0, -1, 0});
}

TEST(LayoutShape, ATurnBendsAtItsRadiusAndAStraightNotAtAll) {
    // The curve only approximates an arc, so its tightest radius may be off by 0.6, which is 3 per
    // cent of 20.
    for (const LaidPiece& piece : LayOutTrack({Turn(Side::Right, 90, 20)}))
        EXPECT_NEAR(TightestBendRadius(CurveOf(piece)), 20.0f, 0.6f);
    EXPECT_EQ(TightestBendRadius(CurveOf(LayOutTrack({Straight(30)})[0])), std::numeric_limits<float>::infinity());
    // A hill too high for its length bends far tighter than the cart rides.
    EXPECT_LT(TightestBendRadius(CurveOf(LayOutTrack({Hill(20, 10)})[0])), kMinimumBendRadius);
}

}  // namespace
