/*
 * Overwrites the process-wide selection and ride values, calls both resets and expects the
 * start-up values back. The selections return to 1, the ride counters to 0 and the flags to false.
 */
#include "progress/SelectionValues.h"
#include "progress/RideCounters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessValues, AFreshStartBringsBackTheStartUpValues) {
    // Each value set here differs from its start-up value, so a reset that skipped one would be
    // noticed.
    SelectionValues::SelectedMissionMode = 3;
    SelectionValues::SelectedLevel = 8;
    SelectionValues::LevelStar = 11;
    RideCounters::ex = 40;
    RideCounters::fr = -20;
    RideCounters::isPause = true;
    RideCounters::isPlayerDieOnce = true;

    SelectionValues::ResetForGameStart();
    RideCounters::ResetForGameStart();

    EXPECT_EQ(SelectionValues::SelectedMissionMode, 1);
    EXPECT_EQ(SelectionValues::SelectedLevel, 1);
    EXPECT_EQ(SelectionValues::LevelStar, 1);
    EXPECT_EQ(RideCounters::ex, 0);
    EXPECT_EQ(RideCounters::fr, 0);
    EXPECT_FALSE(RideCounters::isPause);
    EXPECT_FALSE(RideCounters::isPlayerDieOnce);
}

}  // namespace
