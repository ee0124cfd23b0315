/*
 * Checks that analytics calls are kept in order, both in memory and in a log file beside the
 * settings, and that trouble with that file costs one warning and no calls. Each test puts a
 * settings store to use before making the component, since the store's file decides where the log
 * lies, and a store without a file means no log file. The clock stands still, so whole lines can
 * be compared, time included. The log is then read back through a separate reader, which returns
 * an error text that is empty on success.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "services/AnalyticsLog.h"
#include "services/LocalAnalytics.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> Lines(const std::vector<AnalyticsEntry>& entries) {
    std::vector<std::string> lines;
    for (const AnalyticsEntry& entry : entries) lines.push_back(entry.Line());
    return lines;
}

// Uses EXPECT because GoogleTest's ASSERT macros can only be used in functions that return
// nothing. After a failed read the lines are still compared by the caller.
std::vector<std::string> LinesIn(const fs::path& file) {
    std::vector<AnalyticsEntry> entries;
    EXPECT_EQ(AnalyticsLog::ReadAll(file, entries), "");
    return Lines(entries);
}

int Warnings() {
    int n = 0;
    for (const engine::LogEntry& entry : engine::Log::entries()) n += entry.level == engine::LogLevel::Warning ? 1 : 0;
    return n;
}

// A player's data folder with its settings store, at a fixed moment of the local clock.
class LocalAnalyticsTest : public testsupport::EngineFixture {
protected:
    LocalAnalyticsTest() {
        engine::Clock::SetLocal(*engine::DateTime::FromParts(2026, 12, 23, 8, 0, 0, engine::DateTimeKind::Local));
    }
    // The clock is shared by the whole process, so later tests would otherwise stay in this fixed
    // moment.
    ~LocalAnalyticsTest() override { engine::Clock::UseRealTime(); }

    // Makes a new component with each call, so a second call within one test plays the part of the
    // next launch.
    LocalAnalytics& Analytics() {
        return engine::GameObject::Create("LocalAnalytics").AddComponent<LocalAnalytics>();
    }
    // Every kind of call once.
    static void CallEverything(LocalAnalytics& analytics) {
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.SetUserProperty("sign_up_method", "Google");
        analytics.SetMinimumSessionDuration(10.0);
        analytics.SetSessionTimeoutDuration(1800.0);
        analytics.LogEvent("login");
        analytics.LogEvent("DailogBox ", "Will you Rate Us?", 0);
    }

    // Has to stay ahead of the two paths, because members are initialised in the order of their
    // declaration.
    engine::testing_support::TempFolder folder;
    fs::path settingsFile = folder.path() / "settings.db";
    fs::path logFile = folder.path() / "analytics.db";
};

// Has to match the order and values of CallEverything and the fixture's fixed time. The space at
// the end of "DailogBox " belongs to the name and has to survive.
const std::vector<std::string> kEverything = {
    "2026-12-23T08:00:00 SetAnalyticsCollectionEnabled 1",
    "2026-12-23T08:00:00 SetUserProperty \"sign_up_method\" \"Google\"",
    "2026-12-23T08:00:00 SetMinimumSessionDuration 10",
    "2026-12-23T08:00:00 SetSessionTimeoutDuration 1800",
    "2026-12-23T08:00:00 LogEvent \"login\"",
    "2026-12-23T08:00:00 LogEvent \"DailogBox \" \"Will you Rate Us?\" 0",
};

TEST_F(LocalAnalyticsTest, EveryCallIsAppendedInOrderBesideTheSettingsAndKeptAcrossLaunches) {
    engine::SettingsStore store(settingsFile);
    engine::Prefs::Use(store);
    CallEverything(Analytics());
    EXPECT_EQ(LinesIn(logFile), kEverything);

    // The next launch goes on after the last entry.
    LocalAnalytics& next = Analytics();
    next.LogEvent("MainMenu");
    // In memory a component holds only the calls made through itself, while the file holds those
    // of both launches.
    EXPECT_THAT(Lines(next.entries()), ElementsAre("2026-12-23T08:00:00 LogEvent \"MainMenu\""));
    std::vector<std::string> all = kEverything;
    all.push_back("2026-12-23T08:00:00 LogEvent \"MainMenu\"");
    EXPECT_EQ(LinesIn(logFile), all);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LocalAnalyticsTest, NamesAreStoredExactlyWhateverTheyHold) {
    engine::SettingsStore store(settingsFile);
    engine::Prefs::Use(store);
    // Holds what a careless writer would trip over: both kinds of quote, a semicolon, an SQL
    // comment, a line break and a character outside ASCII.
    const std::string tricky = "x'); DROP TABLE analytics; --\"\n\u00e9";
    LocalAnalytics& analytics = Analytics();
    // The smallest int is written as a subtraction because 2147483648 on its own does not fit an
    // int. A double holds the value exactly.
    analytics.LogEvent(tricky, tricky, -2147483647 - 1);
    std::vector<AnalyticsEntry> entries;
    ASSERT_EQ(AnalyticsLog::ReadAll(logFile, entries), "");
    ASSERT_EQ(entries.size(), 1u);
    // The fields are compared instead of the printed line, which escapes quotes and would hide a
    // change made in storing.
    EXPECT_EQ(entries[0].name, tricky);
    EXPECT_EQ(entries[0].text, tricky);
    EXPECT_EQ(entries[0].number, -2147483648.0);
}

TEST_F(LocalAnalyticsTest, ALogThatCannotServeIsReportedOnceAndTheCallsStayInMemory) {
    const struct {
        const char* fault;
        void (*make)(const fs::path&);
    } cases[] = {
        {"garbage", [](const fs::path& file) { std::ofstream(file) << std::string(4096, 'x'); }},
        {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Clears away the previous row's fault. A folder could not be created while the garbage
        // file still held the name.
        fs::remove_all(logFile);
        c.make(logFile);
        engine::SettingsStore store(settingsFile);
        engine::Prefs::Use(store);
        engine::Log::Clear();
        LocalAnalytics& analytics = Analytics();
        CallEverything(analytics);
        EXPECT_EQ(Lines(analytics.entries()), kEverything);
        // Six calls are made against a log that cannot be used, but only one warning is written,
        // so a damaged file does not flood the log.
        EXPECT_EQ(Warnings(), 1);
        ASSERT_FALSE(engine::Log::entries().empty());
        EXPECT_THAT(engine::Log::entries().back().message, testing::HasSubstr(logFile.string()));
        std::vector<AnalyticsEntry> entries;
        EXPECT_NE(AnalyticsLog::ReadAll(logFile, entries), "") << "--analytics says the log is damaged";
    }
}

TEST_F(LocalAnalyticsTest, SettingsInMemoryKeepTheLogInMemoryWithoutAWord) {
    // Made without a file, so there is no folder to put a log in. This is an ordinary way to run,
    // and therefore no warning is due.
    engine::SettingsStore store;
    engine::Prefs::Use(store);
    LocalAnalytics& analytics = Analytics();
    CallEverything(analytics);
    EXPECT_EQ(Lines(analytics.entries()), kEverything);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_TRUE(AnalyticsLog::FileBeside(store.file()).empty());
}

TEST_F(LocalAnalyticsTest, AMissingLogReadsAsEmpty) {
    std::vector<AnalyticsEntry> entries;
    EXPECT_EQ(AnalyticsLog::ReadAll(logFile, entries), "");
    EXPECT_THAT(entries, IsEmpty());
    EXPECT_FALSE(fs::exists(logFile)) << "reading makes no file";
}

TEST(AnalyticsEntryLine, QuotesItsTextsAndWritesWholeNumbersWithoutAFraction) {
    // An empty text and a missing number are left out of the line altogether. Inner quotes get a
    // backslash, and -3.0 is written as -3 while 2.5 keeps its fraction.
    const struct {
        AnalyticsEntry entry;
        const char* line;
    } cases[] = {
        {{"T", "LogEvent", "Start", "", std::nullopt}, "T LogEvent \"Start\""},
        {{"T", "LogEvent", "a \"b\"", "", std::nullopt}, "T LogEvent \"a \\\"b\\\"\""},
        {{"T", "SetMinimumSessionDuration", "", "", 2.5}, "T SetMinimumSessionDuration 2.5"},
        {{"T", "LogEvent", "Level", "stars", -3.0}, "T LogEvent \"Level\" \"stars\" -3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry.Line(), c.line);
}

}  // namespace
