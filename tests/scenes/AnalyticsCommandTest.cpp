// The analytics log as the game keeps it between runs, read back with --analytics.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenes/GameProcess.h"

namespace {

class AnalyticsCommandTest : public scenetest::GameProcess {
protected:
    // A newline at the very end adds no empty line, but an empty line in between is kept and would
    // upset the count the test checks.
    std::vector<std::string> OutputLines() const {
        std::istringstream text(Output());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsCommandTest, PrintsEveryCallOfEveryRunInOrderWithItsTime) {
    // Both runs set the clock to the same moment, so their entries differ only in position.
    const std::string run = "--scenario '" +
                            Scenario("clock 2026-12-23T08:00:00\nstart MainMenu\nframes 2\n").string() + "'";
    ASSERT_EQ(RunGame(run), 0) << Output();
    ASSERT_EQ(RunGame(run), 0) << Output();
    ASSERT_EQ(RunGame("--analytics"), 0) << Output();
    const std::vector<std::string> lines = OutputLines();
    const std::vector<std::string> oneRun = {
        "SetAnalyticsCollectionEnabled 1", "SetUserProperty \"sign_up_method\" \"Google\"",
        "SetMinimumSessionDuration 10",    "SetSessionTimeoutDuration 1800",
        "LogEvent \"login\"",              "LogEvent \"MainMenu\"",
    };
    ASSERT_EQ(lines.size(), 2 * oneRun.size()) << Output();
    // Each run starts at the clock's moment; a call is stamped within its first seconds.
    const std::string stamp = "2026-12-23T08:00:0";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Both substr calls below need this length. The stamp leaves the last digit of the seconds
        // open, so any of 08:00:00 to 08:00:09 fits; the 2 skips that digit and the space behind
        // it.
        ASSERT_GT(lines[i].size(), stamp.size() + 2) << lines[i];
        EXPECT_EQ(lines[i].substr(0, stamp.size()), stamp) << lines[i];
        EXPECT_EQ(lines[i].substr(stamp.size() + 2), oneRun[i % oneRun.size()]) << "line " << i;
    }
}

TEST_F(AnalyticsCommandTest, ANewPlayerHasAnEmptyLogAndADamagedOneIsNamed) {
    ASSERT_EQ(RunGame("--analytics"), 0) << Output();
    EXPECT_EQ(Output(), "");
    std::filesystem::create_directories(folder.path() / "data");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the game reads them.
    std::ofstream(folder.path() / "data" / "analytics.db") << std::string(2048, '?');
    EXPECT_EQ(RunGame("--analytics"), 1);
    EXPECT_NE(Output().find("analytics.db"), std::string::npos) << Output();
}

}  // namespace
