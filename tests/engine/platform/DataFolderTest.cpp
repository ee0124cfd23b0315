/*
 * Checks how the folder for saved data is chosen and created. The parameterized cases set or unset
 * the two environment variables, then compare the resolved path with the expected one; a separate
 * test creates a real folder below a temporary one. The environment belongs to the whole process,
 * so both fixtures rely on the same saving and restoring around each test.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves XDG_DATA_HOME and HOME and puts them back after the test.
class DataFolderEnvironment : public testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        for (const char* name : kNames) saved_.push_back(read(name));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kNames.size(); ++i) put(kNames[i], saved_[i]);
        Log::setEcho(true);
    }
    // An empty optional removes the variable, so a variable that was unset before the test is
    // unset again afterwards, not left as an empty string.
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    static std::optional<std::string> read(const char* name) {
        // The text is copied at once because a later setenv may invalidate the pointer that getenv
        // returns.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static constexpr std::array<const char*, 2> kNames = {"XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

struct FolderCase {
    const char* name;
    fs::path given;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
};

class ResolvedFolder : public DataFolderEnvironment, public testing::WithParamInterface<FolderCase> {};

TEST_P(ResolvedFolder, FollowsTheGivenFolderThenXdgThenHome) {
    const FolderCase& c = GetParam();
    put("XDG_DATA_HOME", c.xdgDataHome);
    put("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.given), c.expected);
}

// A relative XDG_DATA_HOME such as "data" counts as not set, so the choice falls through to HOME.
// With no source left the result is an empty path.
INSTANTIATE_TEST_SUITE_P(
    Sources, ResolvedFolder,
    testing::Values(
        FolderCase{"Given", "/srv/saves", "/x", "/home/p", "/srv/saves"},
        FolderCase{"NoneGiven", {}, "/x", "/home/p", "/x/velocor"},
        FolderCase{"XdgDataHome", {}, "/data", "/home/p", "/data/velocor"},
        FolderCase{"RelativeXdgIsIgnored", {}, "data", "/home/p", "/home/p/.local/share/velocor"},
        FolderCase{"Home", {}, std::nullopt, "/home/p", "/home/p/.local/share/velocor"},
        FolderCase{"Nothing", {}, std::nullopt, std::nullopt, fs::path()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderEnvironment, PreparingCreatesTheFolder) {
    testing_support::TempFolder temp;
    const fs::path wanted = temp.path() / "deep" / "saves";
    // Neither "deep" nor "saves" exists yet, so the parent folder has to be created too.
    EXPECT_EQ(PrepareDataFolder(wanted), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(SettingsFileIn(wanted), wanted / "settings.db");
}

}  // namespace
}  // namespace engine
