#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

bool logged(LogLevel level, std::initializer_list<std::string> parts) {
    for (const LogEntry& entry : Log::entries()) {
        if (entry.level != level) continue;
        bool all = true;
        for (const std::string& part : parts) all = all && entry.message.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void set(SettingsStore& store, const std::string& key, const SettingValue& value) {
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) store.setInt(key, v);
        else if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
        else store.setString(key, v);
    }, value);
}

class SettingsStoreOnDisk : public testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    fs::path file() const { return folder.path() / "settings.db"; }

    TempFolder folder;
};

class StoredValue : public SettingsStoreOnDisk, public testing::WithParamInterface<SettingValue> {};

TEST_P(StoredValue, ComesBackWithItsTypeAfterReopening) {
    {
        SettingsStore store(file());
        ASSERT_TRUE(store.isPersistent());
        set(store, "key", GetParam());
    }
    SettingsStore reopened(file());
    const std::vector<SettingEntry> entries = reopened.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "key");
    EXPECT_EQ(entries[0].value, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachType, StoredValue,
                         testing::Values(SettingValue{std::int32_t{42}},
                                         SettingValue{std::numeric_limits<std::int32_t>::min()},
                                         SettingValue{std::numeric_limits<std::int32_t>::max()},
                                         SettingValue{1800.0f}, SettingValue{-0.1f}, SettingValue{1e-30f},
                                         SettingValue{std::string("tilt")}, SettingValue{std::string()}));

TEST_F(SettingsStoreOnDisk, TheLatestWriteOfAKeyWinsAcrossReopening) {
    {
        SettingsStore store(file());
        store.setInt("TotalCash", 120);
        store.setInt("TotalCash", 170);
        store.setString("RemoveAds", "false");
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("TotalCash"), 170);
    EXPECT_EQ(reopened.getString("RemoveAds"), "false");
    EXPECT_EQ(reopened.entries().size(), 2u);
}

TEST(SettingsStore, AbsentKeysAnswerTheCallersDefault) {
    SettingsStore store;
    EXPECT_FALSE(store.hasKey("TotalCash"));
    EXPECT_EQ(store.getInt("TotalCash"), 0);
    EXPECT_EQ(store.getInt("TotalCash", 7), 7);
    EXPECT_EQ(store.getFloat("RewardTimer", 1800.0f), 1800.0f);
    EXPECT_EQ(store.getString("VehicleControl", "tilt"), "tilt");
    EXPECT_FALSE(store.hasKey("TotalCash"));
}

TEST_F(SettingsStoreOnDisk, AnotherTypeReplacesTheValueAndItsType) {
    {
        SettingsStore store(file());
        store.setString("music", "on");
        store.setInt("music", 1);
        EXPECT_TRUE(store.hasKey("music"));
        EXPECT_EQ(store.getString("music", "absent"), "absent");
        EXPECT_EQ(store.getFloat("music", -1.0f), -1.0f);
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("music"), 1);
    EXPECT_EQ(reopened.getString("music", "absent"), "absent");
}

TEST_F(SettingsStoreOnDisk, KeysAndValuesWithQuotesOrSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "it's",          "\"quoted\"", "x'); DROP TABLE settings; --", "a%s%d\\n", "Grüße, ключ",
        std::string("nul\0inside", 10), "",
    };
    {
        SettingsStore store(file());
        for (const std::string& text : texts) store.setString(text, text + "|" + text);
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.entries().size(), texts.size());
    for (const std::string& text : texts) EXPECT_EQ(reopened.getString(text), text + "|" + text) << text;
}

TEST(SettingsStore, ListsEveryKeyInKeyOrderWithItsType) {
    SettingsStore store;
    store.setFloat("RewardTimer", 1800.0f);
    store.setString("RemoveAds", "false");
    store.setInt("TotalCash", 50);
    const std::vector<SettingEntry> entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "RemoveAds");
    EXPECT_EQ(entries[0].value, SettingValue{std::string("false")});
    EXPECT_EQ(entries[1].key, "RewardTimer");
    EXPECT_EQ(entries[1].value, SettingValue{1800.0f});
    EXPECT_EQ(entries[2].key, "TotalCash");
    EXPECT_EQ(entries[2].value, SettingValue{std::int32_t{50}});
}

// A child game process writes, reports that the writes returned, and is killed at once.
TEST_F(SettingsStoreOnDisk, AWriteThatReturnedSurvivesTheGameBeingKilled) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SettingsStore store(file());
        for (int i = 1; i <= 50; ++i) store.setInt("TotalCash", i * 10);
        store.setString("LastGameTime", "-8584035976854775808");
        const char persistent = store.isPersistent() ? 'y' : 'n';
        if (write(pipeEnds[1], &persistent, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(pipeEnds[1]);
    char persistent = 0;
    const ssize_t got = read(pipeEnds[0], &persistent, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(persistent, 'y');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("TotalCash"), 500);
    EXPECT_EQ(reopened.getString("LastGameTime"), "-8584035976854775808");
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> inflict;
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

void writeGarbage(const fs::path& file) {
    writeFile(file, "this is no database, just garbage bytes \x01\x02\x03 and more of them to fill a header");
}

void putAFolderInTheWay(const fs::path& file) { fs::create_directory(file); }

void makeSomeoneElsesDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, colour TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void damageAStoreOfOurs(const fs::path& file) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readFile(file);
    for (std::size_t at = 1024; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at * 7);
    writeFile(file, bytes);
}

class DamagedStore : public SettingsStoreOnDisk, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWithALogLineAndAFreshStoreServes) {
    GetParam().inflict(file());
    Log::clear();
    const fs::path aside = file().string() + ".damaged-1";
    {
        SettingsStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_TRUE(logged(LogLevel::Error, {file().string(), aside.string()}));
        EXPECT_TRUE(store.entries().empty());
        store.setInt("TotalCash", 300);
    }
    Log::clear();
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("TotalCash"), 300);
    EXPECT_TRUE(Log::entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore,
                         testing::Values(Damage{"Garbage", writeGarbage}, Damage{"FolderInTheWay", putAFolderInTheWay},
                                         Damage{"SomeoneElsesDatabase", makeSomeoneElsesDatabase},
                                         Damage{"CorruptPages", damageAStoreOfOurs}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreOnDisk, AnEarlierDamagedCopyIsNotOverwritten) {
    const fs::path first = file().string() + ".damaged-1";
    writeFile(first, "older damage");
    writeGarbage(file());

    SettingsStore store(file());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(readFile(first), "older damage");
    EXPECT_TRUE(fs::exists(file().string() + ".damaged-2"));
}

TEST_F(SettingsStoreOnDisk, WithoutAUsableFolderTheGamePlaysOnInMemory) {
    writeFile(folder.path() / "blocker", "a file where the folder should be");
    const fs::path unusable = folder.path() / "blocker" / "settings.db";

    SettingsStore store(unusable);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(logged(LogLevel::Error, {unusable.string(), "progress will not be kept"}));
    EXPECT_FALSE(fs::exists(folder.path() / "blocker.damaged-1"));
    store.setInt("TotalCash", 50);
    EXPECT_EQ(store.getInt("TotalCash"), 50);
}

TEST_F(SettingsStoreOnDisk, WithoutAnyDataFolderTheGamePlaysOnInMemory) {
    SettingsStore store{fs::path()};
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(logged(LogLevel::Warning, {"progress will not be kept"}));
}

}  // namespace
}  // namespace engine
