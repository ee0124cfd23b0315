/*
 * Checks how unlocked-level counts and stars are written to the settings store and read back. Each
 * test picks a mode and level through the static SelectionValues, calls LevelProgress, and then
 * looks in the fixture's store under the literal key, so the key format is pinned down along with
 * the numbers. The fixture hands every test an empty store and reset selections, so a test sets
 * only what its result depends on.
 */
#include "progress/LevelProgress.h"

#include "tests/progress/ProgressFixture.h"

namespace {

using LevelProgressTest = ProgressFixture;

TEST_F(LevelProgressTest, AModeHasNoUnlockedLevelUntilItIsFirstShown) {
    for (int mode = 1; mode <= 3; ++mode) {
        SelectionValues::SelectedMissionMode = mode;
        // Modes 2 and 3 still read 0 here although the earlier passes have already stored a 1, so
        // initializing one mode must not open another.
        EXPECT_EQ(LevelProgress::GetTotalUnlockLevels(), 0);
        LevelProgress::Initialize();
        EXPECT_EQ(LevelProgress::GetTotalUnlockLevels(), 1);
        EXPECT_EQ(store.GetInt("MissionMode_" + std::to_string(mode)), 1);
    }
}

TEST_F(LevelProgressTest, InitializeLeavesAnExistingCountAlone) {
    SelectionValues::SelectedMissionMode = 2;
    store.SetInt("MissionMode_2", 6);
    LevelProgress::Initialize();
    EXPECT_EQ(LevelProgress::GetTotalUnlockLevels(), 6);
}

struct UnlockCase {
    int unlocked;
    int completed;
    int after;
};

class Completing : public LevelProgressTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Completing, OnlyTheHighestUnlockedLevelOpensTheNext) {
    SelectionValues::SelectedMissionMode = 2;
    SelectionValues::SelectedLevel = GetParam().completed;
    store.SetInt("MissionMode_2", GetParam().unlocked);
    LevelProgress::SetTotalUnlockLevels();
    EXPECT_EQ(store.GetInt("MissionMode_2"), GetParam().after);
    // HasKey tells an absent key from a stored 0: completing a level in mode 2 must not even
    // create entries for the other modes.
    EXPECT_FALSE(store.HasKey("MissionMode_1"));
    EXPECT_FALSE(store.HasKey("MissionMode_3"));
}

// Replaying level 3 with 4 unlocked changes nothing, nor does completing level 5 with only 3
// unlocked. Ten is the ceiling, so 10 stays 10 where 9 becomes 10.
INSTANTIATE_TEST_SUITE_P(Counts, Completing,
                         testing::Values(UnlockCase{4, 4, 5}, UnlockCase{4, 3, 4}, UnlockCase{9, 9, 10},
                                         UnlockCase{10, 10, 10}, UnlockCase{1, 1, 2}, UnlockCase{3, 5, 3}));

struct StarCase {
    int recorded;
    int counter;  // LevelStar, also passed as newVal as the level-complete screen does
    int after;
};

class RecordingStars : public LevelProgressTest, public testing::WithParamInterface<StarCase> {};

TEST_P(RecordingStars, AddsTheCounterUpToThreeAndNeverLowers) {
    SelectionValues::SelectedMissionMode = 2;
    SelectionValues::SelectedLevel = 7;
    SelectionValues::LevelStar = GetParam().counter;
    store.SetInt("MissionModeStars_2_7", GetParam().recorded);
    LevelProgress::SetTotalStarsInEachLevel(GetParam().counter);
    EXPECT_EQ(store.GetInt("MissionModeStars_2_7"), GetParam().after);
    EXPECT_EQ(LevelProgress::GetTotalStarsInEachLevel(7), GetParam().after);
}

// {1, 2, 3} tells adding from replacing, since 1 + 2 is 3. An equal counter, as in {1, 1, 1}, adds
// nothing, and {3, 9, 3} ends at the cap.
INSTANTIATE_TEST_SUITE_P(Counts, RecordingStars,
                         testing::Values(StarCase{0, 1, 1}, StarCase{1, 1, 1}, StarCase{2, 3, 3}, StarCase{1, 2, 3},
                                         StarCase{3, 1, 3}, StarCase{0, 3, 3}, StarCase{3, 9, 3}));

TEST_F(LevelProgressTest, StarsAreKeptPerModeAndLevelUnderPlainDecimalKeys) {
    SelectionValues::SelectedMissionMode = 3;
    SelectionValues::SelectedLevel = 10;
    SelectionValues::LevelStar = 2;
    LevelProgress::SetTotalStarsInEachLevel(2);
    EXPECT_EQ(store.GetInt("MissionModeStars_3_10"), 2);
    // A single entry shows that recording stars writes no unlock count on the side.
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(LevelProgress::GetTotalStarsInEachLevel(9), 0);
    SelectionValues::SelectedMissionMode = 1;
    EXPECT_EQ(LevelProgress::GetTotalStarsInEachLevel(10), 0);
}

struct UnlockAllCase {
    int offerTaken;  // stored "unlock_all"
    int after;
};

class UnlockingAll : public LevelProgressTest, public testing::WithParamInterface<UnlockAllCase> {};

TEST_P(UnlockingAll, OpensEveryLevelOfTheShownModeOnlyOnceTheOfferIsTaken) {
    SelectionValues::SelectedMissionMode = 3;
    store.SetInt("MissionMode_3", 2);
    store.SetInt("unlock_all", GetParam().offerTaken);
    LevelProgress::UnlockAll();
    EXPECT_EQ(store.GetInt("MissionMode_3"), GetParam().after);
    EXPECT_FALSE(store.HasKey("MissionMode_1"));
}

// Only a stored 1 counts as taken; 2 is treated like 0 and leaves the count at 2.
INSTANTIATE_TEST_SUITE_P(Offer, UnlockingAll,
                         testing::Values(UnlockAllCase{1, 10}, UnlockAllCase{0, 2}, UnlockAllCase{2, 2}));

}  // namespace
