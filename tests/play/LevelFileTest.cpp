/*
 * Feeds small JSON levels to the level reader and checks what comes back: a filled LevelFile for
 * good text, or a single error message that opens with the file's name and is also logged. The
 * faults in a level's content are rows of a table; each row breaks one clean level in one way, and
 * a shared parameterised test turns it into text and reads it. Other tests cover defaults, text
 * that is not JSON, files on disk and the file name for a level number. The error counts rely on
 * the fixture emptying the log before each test.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "play/LevelFile.h"

namespace {

using nlohmann::json;

// A small level that reads cleanly: 40 straight, a quarter turn of radius 20, 40 straight
// (111.4 long in all).
json SmallLevel() {
    // Every call parses a new copy, so a test may change its level freely. Time, speed and sky are
    // left out on purpose of the defaults: the first test below reads them back.
    return json::parse(R"({
        "track": [
            {"piece": "straight", "length": 40},
            {"piece": "turn", "direction": "right", "angle": 90, "radius": 20},
            {"piece": "straight", "length": 40}
        ],
        "excitement": [{"at": 5, "length": 10}],
        "stars": [{"at": 10}, {"at": 20}, {"at": 30}],
        "destination": {"at": 100, "length": 6}
    })");
}

class LevelFileRead : public ::testing::Test {
protected:
    // The log is shared by all tests in the process, so errors left by an earlier one would be
    // counted by ErrorsLogged if they were not cleared here.
    LevelFileRead() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
    }

    static int ErrorsLogged() {
        int errors = 0;
        for (const auto& entry : engine::Log::entries()) errors += entry.level == engine::LogLevel::Error;
        return errors;
    }
};

TEST_F(LevelFileRead, ASmallLevelReadsWithItsDefaultsAndItsMeasuredLength) {
    const LevelLoadResult read = ReadLevelText(SmallLevel().dump(), "small.json");
    ASSERT_TRUE(read.ok()) << read.error;
    const LevelFile& level = *read.level;
    EXPECT_EQ(level.fileName, "small.json");
    // The level names neither a time nor a sky, so 100 and Scene are the reader's defaults.
    EXPECT_EQ(level.time, 100.0f);
    EXPECT_EQ(level.sky, LevelFile::Sky::Scene);
    EXPECT_NEAR(level.trackLength, 80.0f + 10.0f * std::acos(-1.0f), 0.5f);
    ASSERT_EQ(level.stars.size(), 3u);
    EXPECT_EQ(level.stars[1].at, 20.0f);
    EXPECT_EQ(ErrorsLogged(), 0);
}

TEST_F(LevelFileRead, ObstaclesAreSortedIntoVolumesAndSolidsKeepingTheirPlaceInTheFile) {
    json level = SmallLevel();
    level["obstacles"] = json::parse(R"([
        {"kind": "solid", "at": 20, "side": 3, "size": [1, 2, 1]},
        {"kind": "volume", "at": 60, "length": 8}
    ])");
    const LevelLoadResult read = ReadLevelText(level.dump(), "small.json");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.level->obstacleSolids.size(), 1u);
    ASSERT_EQ(read.level->obstacleVolumes.size(), 1u);
    // Both entries are the first of their own list, yet each path keeps the index from the file, 0
    // for the solid and 1 for the volume. Messages can then point to the entry as it was written.
    EXPECT_EQ(read.level->obstacleSolids[0].place.path, "obstacles[0]");
    EXPECT_EQ(read.level->obstacleVolumes[0].path, "obstacles[1]");
    EXPECT_EQ(read.level->obstacleVolumes[0].length, 8.0f);
}

TEST(LevelFileName, CountsTenLevelsPerMode) {
    // The results agree with mode (n - 1) / 10 + 1 and level (n - 1) % 10 + 1, the level padded to
    // two digits. For 13 that gives mode 2 and level 03; 10 and 30 show that a tenth level stays
    // in its own mode.
    EXPECT_EQ(LevelFileName(1), "mode1/level01.json");
    EXPECT_EQ(LevelFileName(10), "mode1/level10.json");
    EXPECT_EQ(LevelFileName(13), "mode2/level03.json");
    EXPECT_EQ(LevelFileName(30), "mode3/level10.json");
}

// One broken file each, and the one message it gets (after "broken.json: ").
struct BrokenLevel {
    // This also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Works on the level in place and may replace the whole document, as the NotAnObject row does.
    std::function<void(json&)> breakIt;
    const char* message;  // the message starts with it
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BrokenLevel. Without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenLevel& c, std::ostream* out) { *out << c.name; }

// Deriving from LevelFileRead gives each row an empty log, which the count of exactly one error
// depends on.
class BrokenLevelFile : public LevelFileRead, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(BrokenLevelFile, IsRefusedWithOneMessageNamingTheFileTheFieldAndTheFault) {
    json level = SmallLevel();
    GetParam().breakIt(level);
    const LevelLoadResult read = ReadLevelText(level.dump(), "broken.json");
    EXPECT_FALSE(read.ok());
    // Only the start of the message is compared, so a row can stop where the exact text stops
    // mattering, as "the track is 111." does before the decimals.
    EXPECT_EQ(read.error.rfind(std::string("broken.json: ") + GetParam().message, 0), 0u) << read.error;
    // A reader that carried on after the first fault and logged further ones would fail here.
    EXPECT_EQ(ErrorsLogged(), 1);
    EXPECT_TRUE(engine::Log::Contains(read.error, engine::LogLevel::Error));
}

// Where a row breaks a limit, its value mostly lies close beyond it (11.9 against 12, 36 against
// 35, 5.5 against 5), so a moved limit shows up. The destination row moves a stretch of length 6
// to 108, which ends at 114 on a track of 111.4. Braced lists of name and value pairs become JSON
// objects, while plain lists such as the waypoints become arrays. The last argument names each
// test after its row.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFault, BrokenLevelFile,
    ::testing::Values(
        BrokenLevel{"NotAnObject", [](json& l) { l = json::array({1, 2}); }, "must be a JSON object (got a list)"},
        BrokenLevel{"TrackMissing", [](json& l) { l.erase("track"); }, "track: is missing"},
        BrokenLevel{"TrackEmpty", [](json& l) { l["track"] = json::array(); },
                    "track: must be a list of at least one piece"},
        BrokenLevel{"DestinationMissing", [](json& l) { l.erase("destination"); }, "destination: is missing"},
        BrokenLevel{"LengthMistyped", [](json& l) { l["track"][0]["length"] = "forty"; },
                    "track[0].length: must be a number (got a string)"},
        BrokenLevel{"PieceLengthMissing", [](json& l) { l["track"][2].erase("length"); },
                    "track[2].length: is missing"},
        BrokenLevel{"UnknownPieceKind", [](json& l) { l["track"][1]["piece"] = "corkscrew"; },
                    "track[1].piece: must be one of straight, turn, hill, drop, climb, loop (got \"corkscrew\")"},
        BrokenLevel{"MisspeltField", [](json& l) { l["track"][1]["bnak"] = 10; }, "track[1].bnak: unknown field"},
        BrokenLevel{"MisspeltTopField", [](json& l) { l["tme"] = 90; }, "tme: unknown field"},
        BrokenLevel{"TurnTighterThanTheCartRides", [](json& l) { l["track"][1]["radius"] = 11.9; },
                    "track[1].radius: must be at least 12 (got 11.9)"},
        BrokenLevel{"HillTooSteepToRide",
                    [](json& l) {
                        // The hill goes in between the turn and the last straight, which makes it
                        // entry 2 of the track, the index the message has to give.
                        l["track"].insert(l["track"].begin() + 2,
                                          json::parse(R"({"piece": "hill", "length": 20, "height": 10})"));
                    },
                    "track[2]: bends tighter than radius 12"},
        BrokenLevel{"TopSpeedAboveTheCartsLimit", [](json& l) { l["speed"] = {{"min", 0}, {"max", 36}}; },
                    "speed.max: must be at most 35 (got 36)"},
        BrokenLevel{"SlowestSpeedTooFastToFinish", [](json& l) { l["speed"] = {{"min", 5.5}, {"max", 20}}; },
                    "speed.min: must be at most 5"},
        BrokenLevel{"TopSpeedTooSlowForExcitement", [](json& l) { l["speed"] = {{"min", 0}, {"max", 9.5}}; },
                    "speed.max: must be at least 10"},
        BrokenLevel{"NoTime", [](json& l) { l["time"] = 0; }, "time: must be more than 0 (got 0)"},
        BrokenLevel{"SkyUnknown", [](json& l) { l["sky"] = 2; }, "sky: must be 0, 1 or \"scene\" (got 2)"},
        BrokenLevel{"StarNotAnObject", [](json& l) { l["stars"][1] = 7; },
                    "stars[1]: must be an object (got a number)"},
        // The track is 111.4 long: a zone from 100 to 111.5 runs just past it.
        BrokenLevel{"ZonePastTheEnd", [](json& l) { l["excitement"][0] = {{"at", 100}, {"length", 11.5}}; },
                    "excitement[0]: runs past the end of the track (reaches 111.5, the track is 111."},
        BrokenLevel{"DestinationPastTheEnd", [](json& l) { l["destination"]["at"] = 108; },
                    "destination: runs past the end of the track"},
        BrokenLevel{"SecondObstaclePastTheEnd",
                    [](json& l) {
                        // The volume at 10 fits, and the solid at 200 lies far beyond the 111.4 of
                        // track. The solid is the first of its kind but the second entry, so the
                        // message must use the index from the file.
                        l["obstacles"] = json::parse(R"([
                            {"kind": "volume", "at": 10},
                            {"kind": "solid", "at": 200, "side": 3, "size": [1, 1, 1]}
                        ])");
                    },
                    "obstacles[1]: runs past the end of the track"},
        BrokenLevel{"HurdleInTheCartsWay",
                    [](json& l) { l["hurdles"] = json::parse(R"([{"at": 50, "height": 1, "size": [4, 1, 1]}])"); },
                    "hurdles[0]: stands in the cart's way"},
        BrokenLevel{"SizeNotThreeNumbers",
                    [](json& l) {
                        l["props"] = json::parse(R"([{"name": "Lamp", "at": 5, "side": 4, "size": [1, 2]}])");
                    },
                    "props[0].size: must be a list of three numbers [x, y, z]"},
        BrokenLevel{"WaypointsOutOfOrder", [](json& l) { l["waypoints"] = {10, 30, 20}; },
                    "waypoints[2]: must come after waypoints[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFileRead, TextThatIsNotJsonIsRefusedWithWhereTheParserStopped) {
    const LevelLoadResult read = ReadLevelText("{\"track\": [\n  {\"piece\": \"straight\",, }", "broken.json");
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error.rfind("broken.json: not valid JSON: ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find("line 2"), std::string::npos) << read.error;
    EXPECT_EQ(ErrorsLogged(), 1);
}

class LevelFileOnDisk : public LevelFileRead {
protected:
    void SetUp() override {
        // The running test's name is part of the folder's name, which keeps the tests of this
        // fixture out of each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velocor_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(LevelFileOnDisk, AFileReadsAsItsText) {
    const LevelLoadResult read = ReadLevelFile(Write("level.json", SmallLevel().dump()));
    ASSERT_TRUE(read.ok()) << read.error;
    // For a file on disk the level's name is the whole path, not just its last part.
    EXPECT_EQ(read.level->fileName, (folder_ / "level.json").string());
}

TEST_F(LevelFileOnDisk, WhatIsNoLevelFileIsRefusedByName) {
    const std::string missing = (folder_ / "missing.json").string();
    EXPECT_EQ(ReadLevelFile(missing).error, missing + ": cannot be read (no such file)");
    // A folder exists but is no regular file, and it gets the same message as a missing one.
    EXPECT_EQ(ReadLevelFile(folder_).error, folder_.string() + ": cannot be read (no such file)");
    // 1 << 20 is 1,048,576 bytes, and this file is one byte larger. Spaces alone are not valid
    // JSON either, so getting the size message shows that the size is judged before the text is
    // parsed.
    const std::filesystem::path huge = Write("huge.json", std::string((1 << 20) + 1, ' '));
    EXPECT_EQ(ReadLevelFile(huge).error.rfind(huge.string() + ": is too large for a level", 0), 0u);
    // Three refusals, one logged error for each.
    EXPECT_EQ(ErrorsLogged(), 3);
}

}  // namespace
