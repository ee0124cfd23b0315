/*
 * Checks the player's saved settings and totals, written and read through Constants and also read
 * straight from the store, which fixes the key names and the stored form. The two setters for
 * totals add to what is there instead of replacing it, and consuming cash stops at zero. A read
 * with nothing saved gives a default and writes nothing.
 */
#include "progress/Constants.h"

#include <limits>

#include "tests/progress/ProgressFixture.h"

namespace {

using ConstantsTest = ProgressFixture;

TEST_F(ConstantsTest, AFreshInstallHasSoundAndMusicOnNoCashNoScoreAndTilt) {
    EXPECT_TRUE(Constants::isMusicOn());
    EXPECT_TRUE(Constants::isSoundOn());
    EXPECT_EQ(Constants::GetTotalCash(), 0);
    EXPECT_EQ(Constants::GetTotalScore(), 0);
    EXPECT_EQ(Constants::GetVehicleControl(), "tilt");
    // Checked after all the reads above: asking for a default must not create its key.
    EXPECT_TRUE(store.entries().empty());
}

struct SwitchCase {
    int stored;
    bool on;
};

class SwitchValue : public ConstantsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchValue, OnlyZeroMeansOn) {
    Constants::setMusic(GetParam().stored);
    Constants::setSound(GetParam().stored);
    // -99 is not among the stored cases, so a missing key cannot pass for a saved value.
    EXPECT_EQ(store.GetInt("music", -99), GetParam().stored);
    EXPECT_EQ(store.GetInt("sound", -99), GetParam().stored);
    EXPECT_EQ(Constants::isMusicOn(), GetParam().on);
    EXPECT_EQ(Constants::isSoundOn(), GetParam().on);
}

// -1 and 2 are here to show that any value but 0 counts as off, not just 1.
INSTANTIATE_TEST_SUITE_P(Values, SwitchValue,
                         testing::Values(SwitchCase{0, true}, SwitchCase{1, false}, SwitchCase{2, false},
                                         SwitchCase{-1, false}));

struct CashCase {
    int before;
    int consumed;
    int after;
};

class Consuming : public ConstantsTest, public testing::WithParamInterface<CashCase> {};

TEST_P(Consuming, TakesThePriceButNeverGoesBelowZero) {
    store.SetInt("TotalCash", GetParam().before);
    Constants::ConsumeTotalCash(GetParam().consumed);
    EXPECT_EQ(store.GetInt("TotalCash", -1), GetParam().after);
}

// 300 - 500 would be -200 and is held at 0; 800 - 500 leaves 300. The equal pair sits right on the
// limit.
INSTANTIATE_TEST_SUITE_P(Prices, Consuming,
                         testing::Values(CashCase{300, 500, 0}, CashCase{500, 500, 0}, CashCase{800, 500, 300},
                                         CashCase{0, 0, 0}));

TEST_F(ConstantsTest, CashAndScoreAreAddedNotReplacedAndKeptApart) {
    store.SetInt("TotalCash", 120);
    store.SetInt("TotalScore", 1000);
    Constants::SetTotalCash(50);
    EXPECT_EQ(Constants::GetTotalCash(), 170);
    EXPECT_EQ(Constants::GetTotalScore(), 1000);
    Constants::SetTotalScore(250);
    EXPECT_EQ(Constants::GetTotalScore(), 1250);
    EXPECT_EQ(Constants::GetTotalCash(), 170);
}

TEST_F(ConstantsTest, EarningsOnAFreshInstallCreateTheKeys) {
    Constants::SetTotalCash(50);
    Constants::SetTotalScore(180);
    EXPECT_EQ(store.GetInt("TotalCash"), 50);
    EXPECT_EQ(store.GetInt("TotalScore"), 180);
}

TEST_F(ConstantsTest, TotalsStopAtTheTopInsteadOfWrappingNegative) {
    const int top = std::numeric_limits<int>::max();
    store.SetInt("TotalCash", top - 10);
    // Only 10 is left below the top, so adding 50 would overflow the int by 40, which the sum has
    // to foresee.
    Constants::SetTotalCash(50);
    EXPECT_EQ(Constants::GetTotalCash(), top);
    // Taking away the lowest int amounts to adding more than an int can hold, and its negative
    // does not exist as an int either; the total must stay at the top.
    Constants::ConsumeTotalCash(std::numeric_limits<int>::min());
    EXPECT_EQ(Constants::GetTotalCash(), top);
    store.SetInt("TotalScore", top);
    Constants::SetTotalScore(1);
    EXPECT_EQ(Constants::GetTotalScore(), top);
}

TEST_F(ConstantsTest, TheControlSchemeIsStoredAsGiven) {
    Constants::SetVehicleControl("buttons");
    EXPECT_EQ(store.GetString("VehicleControl"), "buttons");
    EXPECT_EQ(Constants::GetVehicleControl(), "buttons");
}

}  // namespace
