// The thirty levels as a set: each one complete, no two on the same track, and harder
// level by level within a mission mode and mode by mode.

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "play/LevelFile.h"
#include "tests/play/GameLevels.h"

namespace {

using testsupport::kLevelCount;

class LevelSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int levelNo = 1; levelNo <= kLevelCount; ++levelNo) {
            LevelLoadResult read = testsupport::ReadGameLevel(levelNo);
            ASSERT_TRUE(read.ok()) << read.error;
            levels_.push_back(std::move(*read.level));
        }
    }
    static void TearDownTestSuite() { levels_.clear(); }

    static const LevelFile& Level(int levelNo) { return levels_[static_cast<size_t>(levelNo - 1)]; }

    static inline std::vector<LevelFile> levels_;
};

// The seconds the level gives per unit of track: lower is a tighter time.
float TimePerUnit(const LevelFile& level) { return level.time / level.trackLength; }

TEST_F(LevelSet, EveryLevelHasAnExcitementZoneThreeStarsAndADestinationPastEverythingElse) {
    for (int levelNo = 1; levelNo <= kLevelCount; ++levelNo) {
        const LevelFile& level = Level(levelNo);
        SCOPED_TRACE(level.fileName);
        EXPECT_GE(level.excitement.size(), 1u);
        EXPECT_EQ(level.stars.size(), 3u);
        float last = 0.0f;
        for (const auto* stretches : {&level.excitement, &level.fear, &level.obstacleVolumes})
            for (const TrackStretch& stretch : *stretches) last = std::max(last, stretch.at + stretch.length);
        for (const auto* solids : {&level.obstacleSolids, &level.hurdles})
            for (const SolidDesign& solid : *solids) last = std::max(last, solid.place.at);
        for (const TracksidePlace& star : level.stars) last = std::max(last, star.at);
        EXPECT_GT(level.destination.at, last);
    }
}

TEST_F(LevelSet, NoTwoLevelsShareATrack) {
    using PieceKey = std::tuple<TrackPieceDesign::Kind, float, float, float, float, float, TrackPieceDesign::Side>;
    std::set<std::vector<PieceKey>> tracks;
    for (const LevelFile& level : levels_) {
        std::vector<PieceKey> track;
        for (const TrackPieceDesign& p : level.track)
            track.emplace_back(p.kind, p.length, p.height, p.angle, p.radius, p.bank, p.side);
        EXPECT_TRUE(tracks.insert(track).second) << level.fileName << " repeats the track of an earlier level";
    }
}

// The sky each level asks for is the one the level manager gives it.
TEST_F(LevelSet, SkiesAreTheLevelManagersChoice) {
    for (int levelNo = 1; levelNo <= kLevelCount; ++levelNo) {
        const LevelFile::Sky expected = levelNo == 1 || levelNo == 5 || levelNo == 9 ? LevelFile::Sky::First
                                        : levelNo == 3 || levelNo == 7               ? LevelFile::Sky::Second
                                                                                     : LevelFile::Sky::Scene;
        EXPECT_EQ(Level(levelNo).sky, expected) << Level(levelNo).fileName;
    }
}

// `harder` comes after `easier`: a longer track, at least as many fear zones and hazards,
// at least as fast a top speed, and less time per unit of track.
void ExpectHarder(const LevelFile& harder, const LevelFile& easier) {
    SCOPED_TRACE(harder.fileName + " after " + easier.fileName);
    EXPECT_GT(harder.trackLength, easier.trackLength);
    EXPECT_GE(harder.fear.size(), easier.fear.size());
    EXPECT_GE(harder.HazardCount(), easier.HazardCount());
    EXPECT_GE(harder.maxSpeed, easier.maxSpeed);
    EXPECT_LT(TimePerUnit(harder), TimePerUnit(easier));
}

TEST_F(LevelSet, EachLevelOfAModeIsHarderThanTheOneBefore) {
    for (int mode = 0; mode < 3; ++mode) {
        for (int level = 2; level <= 10; ++level) ExpectHarder(Level(mode * 10 + level), Level(mode * 10 + level - 1));
        EXPECT_GT(Level(mode * 10 + 10).HazardCount(), Level(mode * 10 + 1).HazardCount());
        EXPECT_GT(Level(mode * 10 + 10).fear.size(), Level(mode * 10 + 1).fear.size());
    }
}

TEST_F(LevelSet, EachLevelIsHarderThanTheSameLevelOfTheModeBefore) {
    for (int mode = 1; mode < 3; ++mode)
        for (int level = 1; level <= 10; ++level)
            ExpectHarder(Level(mode * 10 + level), Level((mode - 1) * 10 + level));
}

}  // namespace
