#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"
#include "tests/ride/CurveSamples.h"

namespace Velocor::Track {
namespace {

using engine::math::Euler;

SimpleTransform Straight(float length) { return SimpleTransform({0, 0, length}, {1, 0, 0, 0}); }

bool LogMentions(const std::string& words) {
    for (const engine::LogEntry& entry : engine::Log::entries())
        if (entry.level == engine::LogLevel::Warning && entry.message.find(words) != std::string::npos) return true;
    return false;
}

struct BadBendCase {
    const char* name;
    SimpleTransform end;  // of the middle piece, between two straights
    EndOfLineBehavior outOfTrack;
};
void PrintTo(const BadBendCase& c, std::ostream* out) { *out << c.name; }

class CannotFollow : public CartRig, public ::testing::WithParamInterface<BadBendCase> {
protected:
    void SetUp() override {}
};

// Pieces no cart can ride at speed: the cart is held near its curve while it can be, and
// comes off with a warning where it cannot, never riding on far from the piece it names.
TEST_P(CannotFollow, TheCartComesOffWhereItCannotFollowThePiece) {
    constexpr float kSpeed = 10.0f;
    const std::vector<Track*> chain = AddChain(SimpleTransform(), {Straight(10), GetParam().end, Straight(10)});
    for (Track* piece : chain) piece->outOfTrack = GetParam().outOfTrack;
    const CurveSamples curve(chain);
    AddCart(*chain[0], 0.5f);
    cartBody().setVelocity({0, 0, kSpeed});
    Step();            // start-up: the cart enters its first piece
    int onPieces = 1;  // entered and not yet left
    for (Track* piece : chain) {
        piece->onCartEnter.Add([&](TrackCart&) { ++onPieces; });
        piece->onCartLeave.Add([&](TrackCart&) { --onPieces; });
    }

    const float held = cart().clearingDistance + kSpeed * kStep;  // heading at most this far off
    for (int i = 0; i < static_cast<int>(60.0f / kStep) && cart().CurrentTrack(); ++i) {
        Step();
        if (cart().CurrentTrack()) {
            ASSERT_LE(curve.DistanceTo(cartObject().transform().position()), held) << "step " << i;
        }
    }
    EXPECT_FALSE(cart().CurrentTrack());
    EXPECT_FALSE(cart().guide) << "a free body";
    EXPECT_EQ(onPieces, 0) << "the piece it could not follow let it go";
    EXPECT_TRUE(LogMentions("The cart came off piece "));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CannotFollow,
    ::testing::Values(BadBendCase{"FoldingBackOnItself", SimpleTransform({0, 0, 10}, Euler({0, 180, 0})),
                                  EndOfLineBehavior::FallOffTrack},
                      BadBendCase{"FoldingBackBeforeAnEndThatRunsOn", SimpleTransform({0, 0, 10}, Euler({0, 180, 0})),
                                  EndOfLineBehavior::ContinueStraight},
                      BadBendCase{"HairpinOfATenthUnitRadius", SimpleTransform({0.2f, 0, 10}, Euler({0, 180, 0})),
                                  EndOfLineBehavior::EndStop},
                      // Its end is moved one unit out, still turned: a kink.
                      BadBendCase{"EndsCoincidingWithTheEndTurned", SimpleTransform({0, 0, 0}, Euler({0, 90, 0})),
                                  EndOfLineBehavior::ContinueStraight}),
    [](const auto& info) { return std::string(info.param.name); });

class CartOnAScaledPiece : public CartRig {
protected:
    void SetUp() override {}
};

// The piece's object is scaled unevenly; its curve takes the scale, and so does the cart.
TEST_F(CartOnAScaledPiece, RidesTheScaledCurveAtItsOwnSpeed) {
    constexpr float kSpeed = 33.0f;
    Track& lead = AddPiece(SimpleTransform(), Straight(10), "lead");
    Track& scaled = AddPiece(lead.TrackAbsoluteEnd(), SimpleTransform({5, 0, 10}, Euler({0, 45, 0})), "scaled");
    scaled.transform().setLocalScale({2.4f, 1.0f, 2.0f});
    lead.SnapTogether(scaled, false, true);
    scaled.outOfTrack = EndOfLineBehavior::ContinueStraight;
    const CurveSamples curve({&lead, &scaled});
    AddCart(lead, 0.2f);
    cartBody().setVelocity({0, 0, kSpeed});
    float worst = 0.0f;
    const float ride = 8.0f + scaled.Length() - 1.0f;  // to a unit short of the scaled piece's end
    for (int i = 0; i < static_cast<int>(ride / (kSpeed * kStep)); ++i) {
        Step();
        ASSERT_TRUE(cart().CurrentTrack()) << "step " << i;
        ASSERT_NEAR(glm::length(cartBody().velocity()), kSpeed, 0.01f * kSpeed) << "step " << i;
        worst = std::max(worst, curve.DistanceTo(cartObject().transform().position()));
    }
    EXPECT_EQ(cart().CurrentTrack(), &scaled);
    EXPECT_LT(worst, 0.05f);
}

}  // namespace
}  // namespace Velocor::Track
