/*
 * Checks how level selection keeps progress in the store: a count of open levels per mission mode
 * and a star record per mode and level. The LevelSelection calls take the mode, and the setters
 * also the level, from static fields of UIController, so each test sets those fields before it
 * calls anything. A test then seeds the store where it needs to, makes the call and reads the
 * result back by its key.
 */
#include "play/LevelSelection.h"

#include "tests/play/ProgressFixture.h"

namespace {

using LevelSelectionTest = ProgressFixture;

// The first read in each pass must give 0, so initializing one mode must not create the count of
// the next; otherwise the pass for mode 2 or 3 fails at its first check.
TEST_F(LevelSelectionTest, AModeHasNoUnlockedLevelUntilItIsFirstShown) {
    for (int mode = 1; mode <= 3; ++mode) {
        UIController::SelectedMissionMode = mode;
        EXPECT_EQ(LevelSelection::GetTotalUnlockLevels(), 0);
        LevelSelection::Initialize();
        EXPECT_EQ(LevelSelection::GetTotalUnlockLevels(), 1);
        EXPECT_EQ(store.getInt("MissionMode_" + std::to_string(mode)), 1);
    }
}

TEST_F(LevelSelectionTest, InitializeLeavesAnExistingCountAlone) {
    UIController::SelectedMissionMode = 2;
    // The seeded 6 differs from the 1 that a new mode gets, so an overwrite would show.
    store.setInt("MissionMode_2", 6);
    LevelSelection::Initialize();
    EXPECT_EQ(LevelSelection::GetTotalUnlockLevels(), 6);
}

// A stored count, the level just completed and the count expected afterwards. With 4 open,
// completing 4 gives 5, but replaying 3 leaves 4. Completing 10 with 10 open stays at 10, the last
// level of a mode, and a level beyond the count (5 with 3 open) changes nothing.
struct UnlockCase {
    int unlocked;
    int completed;
    int after;
};

class Completing : public LevelSelectionTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Completing, OnlyTheHighestUnlockedLevelOpensTheNext) {
    UIController::SelectedMissionMode = 2;
    UIController::SelectedLevel = GetParam().completed;
    store.setInt("MissionMode_2", GetParam().unlocked);
    LevelSelection::SetTotalUnlockLevels();
    EXPECT_EQ(store.getInt("MissionMode_2"), GetParam().after);
    EXPECT_FALSE(store.hasKey("MissionMode_1"));
    EXPECT_FALSE(store.hasKey("MissionMode_3"));
}

INSTANTIATE_TEST_SUITE_P(Counts, Completing,
                         testing::Values(UnlockCase{4, 4, 5}, UnlockCase{4, 3, 4}, UnlockCase{9, 9, 10},
                                         UnlockCase{10, 10, 10}, UnlockCase{1, 1, 2}, UnlockCase{3, 5, 3}));

// The counter is added only when it beats the record, and the sum stops at 3. A record of 1 with a
// counter of 2 gives 3, and 2 with 3 gives 3 rather than 5, but 1 with 1 stays 1.
struct StarCase {
    int recorded;
    int counter;  // LevelStar, also passed as newVal as the level-complete screen does
    int after;
};

class RecordingStars : public LevelSelectionTest, public testing::WithParamInterface<StarCase> {};

TEST_P(RecordingStars, AddsTheCounterUpToThreeAndNeverLowers) {
    UIController::SelectedMissionMode = 2;
    UIController::SelectedLevel = 7;
    UIController::LevelStar = GetParam().counter;
    store.setInt("MissionModeStars_2_7", GetParam().recorded);
    LevelSelection::SetTotalStarsInEachLevel(GetParam().counter);
    EXPECT_EQ(store.getInt("MissionModeStars_2_7"), GetParam().after);
    EXPECT_EQ(LevelSelection::GetTotalStarsInEachLevel(7), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Counts, RecordingStars,
                         testing::Values(StarCase{0, 1, 1}, StarCase{1, 1, 1}, StarCase{2, 3, 3}, StarCase{1, 2, 3},
                                         StarCase{3, 1, 3}, StarCase{0, 3, 3}, StarCase{3, 9, 3}));

TEST_F(LevelSelectionTest, StarsAreKeptPerModeAndLevelUnderPlainDecimalKeys) {
    UIController::SelectedMissionMode = 3;
    UIController::SelectedLevel = 10;
    UIController::LevelStar = 2;
    LevelSelection::SetTotalStarsInEachLevel(2);
    EXPECT_EQ(store.getInt("MissionModeStars_3_10"), 2);
    // A single entry shows that the write made no second key. The reads that follow, for level 9
    // and for mode 1, have nothing stored and so give 0.
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(LevelSelection::GetTotalStarsInEachLevel(9), 0);
    UIController::SelectedMissionMode = 1;
    EXPECT_EQ(LevelSelection::GetTotalStarsInEachLevel(10), 0);
}

// Only a stored 1 counts as taken: it raises the count from 2 to 10, while 0 and 2 both leave it
// at 2.
struct UnlockAllCase {
    int offerTaken;  // stored "unlock_all"
    int after;
};

class UnlockingAll : public LevelSelectionTest, public testing::WithParamInterface<UnlockAllCase> {};

TEST_P(UnlockingAll, OpensEveryLevelOfTheShownModeOnlyOnceTheOfferIsTaken) {
    UIController::SelectedMissionMode = 3;
    store.setInt("MissionMode_3", 2);
    store.setInt("unlock_all", GetParam().offerTaken);
    LevelSelection::UnlockAll();
    EXPECT_EQ(store.getInt("MissionMode_3"), GetParam().after);
    EXPECT_FALSE(store.hasKey("MissionMode_1"));
}

INSTANTIATE_TEST_SUITE_P(Offer, UnlockingAll,
                         testing::Values(UnlockAllCase{1, 10}, UnlockAllCase{0, 2}, UnlockAllCase{2, 2}));

}  // namespace
