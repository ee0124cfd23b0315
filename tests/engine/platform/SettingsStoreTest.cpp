/*
 * Checks SettingsStore both in memory and on a SQLite file in a temporary folder. The usual
 * pattern is to write through one store, let its scope close it, and read through a second store
 * on the same file, so that the values must have come from disk. Other tests damage the file or
 * take away access to it first, then check what the store still serves, what it logs and what it
 * leaves on disk. The log is shared by the process, so tests that count or search its entries
 * clear it at the point from which they count.
 */
#include "engine/platform/SettingsStore.h"

#include <grp.h>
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

// True when a single entry of the given level contains every part; parts spread over several
// entries do not count.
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

// Picks the setter from the type the variant holds, so a parameterized test can write any
// SettingValue through the typed interface. Whatever is neither an integer nor a float goes to
// SetString.
void set(SettingsStore& store, const std::string& key, const SettingValue& value) {
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
        else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
        else store.SetString(key, v);
    }, value);
}

class SettingsStoreOnDisk : public testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::Clear();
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

// The values sit where a conversion would show: both ends of the integer range, floats that short
// decimal text would round or flush to zero, and an empty string, which must come back as a value
// and not as an absent key.
INSTANTIATE_TEST_SUITE_P(EachType, StoredValue,
                         testing::Values(SettingValue{std::int32_t{42}},
                                         SettingValue{std::numeric_limits<std::int32_t>::min()},
                                         SettingValue{std::numeric_limits<std::int32_t>::max()},
                                         SettingValue{1800.0f}, SettingValue{-0.1f}, SettingValue{1e-30f},
                                         SettingValue{std::numeric_limits<float>::max()},
                                         SettingValue{std::numeric_limits<float>::lowest()},
                                         SettingValue{std::string("tilt")}, SettingValue{std::string()}));

TEST_F(SettingsStoreOnDisk, TheLatestWriteOfAKeyWinsAcrossReopening) {
    {
        SettingsStore store(file());
        store.SetInt("TotalCash", 120);
        store.SetInt("TotalCash", 170);
        store.SetString("RemoveAds", "false");
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetInt("TotalCash"), 170);
    EXPECT_EQ(reopened.GetString("RemoveAds"), "false");
    EXPECT_EQ(reopened.entries().size(), 2u);
}

TEST(SettingsStore, AbsentKeysAnswerTheCallersDefault) {
    SettingsStore store;
    EXPECT_FALSE(store.HasKey("TotalCash"));
    EXPECT_EQ(store.GetInt("TotalCash"), 0);
    EXPECT_EQ(store.GetInt("TotalCash", 7), 7);
    EXPECT_EQ(store.GetFloat("RewardTimer", 1800.0f), 1800.0f);
    EXPECT_EQ(store.GetString("VehicleControl", "tilt"), "tilt");
    // Asking with a default must not store that default, so the key is still absent after the
    // reads above.
    EXPECT_FALSE(store.HasKey("TotalCash"));
}

TEST_F(SettingsStoreOnDisk, AnotherTypeReplacesTheValueAndItsType) {
    {
        SettingsStore store(file());
        store.SetString("music", "on");
        store.SetInt("music", 1);
        EXPECT_TRUE(store.HasKey("music"));
        // A read under a type other than the stored one answers the caller's default; the integer
        // 1 is not converted to text or to a float.
        EXPECT_EQ(store.GetString("music", "absent"), "absent");
        EXPECT_EQ(store.GetFloat("music", -1.0f), -1.0f);
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetInt("music"), 1);
    EXPECT_EQ(reopened.GetString("music", "absent"), "absent");
}

TEST_F(SettingsStoreOnDisk, KeysAndValuesWithQuotesOrSqlAreStoredVerbatim) {
    // The explicit length 10 keeps the text after the embedded zero byte; handling it as a C
    // string would cut it to "nul". The empty text is used as a key as well.
    const std::vector<std::string> texts = {
        "it's",          "\"quoted\"", "x'); DROP TABLE settings; --", "a%s%d\\n", "Grüße, ключ",
        std::string("nul\0inside", 10), "",
    };
    {
        SettingsStore store(file());
        for (const std::string& text : texts) store.SetString(text, text + "|" + text);
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.entries().size(), texts.size());
    for (const std::string& text : texts) EXPECT_EQ(reopened.GetString(text), text + "|" + text) << text;
}

TEST(SettingsStore, ListsEveryKeyInKeyOrderWithItsType) {
    SettingsStore store;
    store.SetFloat("RewardTimer", 1800.0f);
    store.SetString("RemoveAds", "false");
    store.SetInt("TotalCash", 50);
    // The keys were written in another order, so the sequence below comes from sorting and not
    // from insertion.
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
        for (int i = 1; i <= 50; ++i) store.SetInt("TotalCash", i * 10);
        store.SetString("LastGameTime", "-8584035976854775808");
        // The byte is sent only after all writes returned. The child then waits without leaving
        // the scope of its store, so no destructor gets a chance to save anything before the kill.
        const char persistent = store.isPersistent() ? 'y' : 'n';
        if (write(pipeEnds[1], &persistent, 1) != 1) _exit(1);
        for (;;) pause();
    }
    // The parent gives up its own write end; otherwise the read below would wait forever if the
    // child died without sending.
    close(pipeEnds[1]);
    char persistent = 0;
    const ssize_t got = read(pipeEnds[0], &persistent, 1);
    // The child is killed and reaped before any assertion can leave the test, since it would
    // otherwise stay in pause.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(persistent, 'y');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetInt("TotalCash"), 500);
    EXPECT_EQ(reopened.GetString("LastGameTime"), "-8584035976854775808");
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

// A valid SQLite file whose table has the expected name but other columns, so opening it without
// an error does not prove that it is usable.
void makeSomeoneElsesDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, colour TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void damageAStoreOfOurs(const fs::path& file) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readFile(file);
    // The first 1024 bytes stay intact, so the file still begins with a genuine SQLite header and
    // the damage lies behind it.
    for (std::size_t at = 1024; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at * 7);
    writeFile(file, bytes);
}

// Garbage over one page in the middle of the table, the pages around it intact.
void damageOnePage(const fs::path& file) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    constexpr std::size_t kPageSize = 4096;
    std::string bytes = readFile(file);
    // The 200 values alone hold 20000 bytes, more than four pages of 4096, so the third page,
    // bytes 8192 to 12287, has intact pages on both sides.
    ASSERT_GT(bytes.size(), 4 * kPageSize);
    for (std::size_t at = 2 * kPageSize; at < 3 * kPageSize; ++at) bytes[at] = static_cast<char>(0xA5 ^ at);
    writeFile(file, bytes);
}

class DamagedStore : public SettingsStoreOnDisk, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWithALogLineAndAFreshStoreServes) {
    GetParam().inflict(file());
    // Building the damaged file may itself have logged something; from here on the entries belong
    // to the opening under test.
    Log::Clear();
    const fs::path aside = file().string() + ".damaged-1";
    {
        SettingsStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_TRUE(logged(LogLevel::Error, {file().string(), aside.string()}));
        EXPECT_TRUE(store.entries().empty());
        store.SetInt("TotalCash", 300);
    }
    Log::Clear();
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetInt("TotalCash"), 300);
    // The fresh store is an ordinary one, so opening it a second time reports nothing.
    EXPECT_TRUE(Log::entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore,
                         testing::Values(Damage{"Garbage", writeGarbage}, Damage{"FolderInTheWay", putAFolderInTheWay},
                                         Damage{"SomeoneElsesDatabase", makeSomeoneElsesDatabase},
                                         Damage{"CorruptPages", damageAStoreOfOurs},
                                         Damage{"OneDamagedPage", damageOnePage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number in the name goes up until it is free: with ".damaged-1" taken, the new damage goes to
// ".damaged-2".
TEST_F(SettingsStoreOnDisk, AnEarlierDamagedCopyIsNotOverwritten) {
    const fs::path first = file().string() + ".damaged-1";
    writeFile(first, "older damage");
    writeGarbage(file());

    SettingsStore store(file());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(readFile(first), "older damage");
    EXPECT_TRUE(fs::exists(file().string() + ".damaged-2"));
}

// What a store opened in a child process found, sent back through a pipe.
struct Opening {
    bool asOrdinaryUser = false;  // false: the child could not give up root's rights
    // This and the values below start as results the test does not accept, so each has to be
    // earned by the store in the child.
    bool persistent = true;
    std::int32_t cash = -1;
    bool saidWhyOnce = false;
    bool playsOnInMemory = false;
};

struct Obstacle {
    const char* name;
    // Runs in the child, as an ordinary user, before the store opens.
    std::function<void(const fs::path& file)> raise;
    // 0 where the file cannot be read at all, because GetInt then answers its default; otherwise
    // the 300 saved beforehand.
    std::int32_t cashStillRead;
    const char* reason;  // words of the log line
    friend void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }
};

constexpr uid_t kNobody = 65534;

// Root reads and writes whatever the modes say, so a test run as root hands the folder to
// the ordinary user "nobody" and opens the store as that user.
Opening openInAChildProcess(const fs::path& folder, const fs::path& file, const Obstacle& obstacle) {
    if (geteuid() == 0) {
        for (const fs::path& path : {folder, file}) {
            if (chown(path.c_str(), kNobody, kNobody) != 0) return {};
        }
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    // Giving up root's rights cannot be undone, so it happens in a child and the test process
    // keeps its own.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Opening opening;
        // The order matters: groups and group id must go while the process is still root, because
        // after setuid it no longer has the right to change them.
        opening.asOrdinaryUser =
            geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
        if (opening.asOrdinaryUser) {
            obstacle.raise(file);
            // The child inherits the parent's log entries through fork, and raising the obstacle
            // may add more. Clearing them makes the count of one below refer to this store alone.
            Log::Clear();
            SettingsStore store(file);
            opening.persistent = store.isPersistent();
            opening.cash = store.GetInt("TotalCash");
            opening.saidWhyOnce = Log::entries().size() == 1 &&
                                  logged(LogLevel::Error, {file.string(), "will not be saved", obstacle.reason});
            store.SetInt("TotalCash", 350);
            // The write is kept in memory, and the log still holds one entry: the failure is
            // reported at opening and not again for each write.
            opening.playsOnInMemory = store.GetInt("TotalCash") == 350 && Log::entries().size() == 1;
        }
        // The result crosses the pipe as raw bytes, which works because Opening holds only bools
        // and an integer. A string or pointer member would mean nothing in the parent.
        const bool sent = write(pipeEnds[1], &opening, sizeof opening) == sizeof opening;
        // _exit ends the child without running the exit handlers and static destructors it copied
        // from the test process.
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    Opening opening;
    // A failed fork, or a child that ended before sending everything, yields the default result,
    // whose asOrdinaryUser is false.
    if (child < 0 || read(pipeEnds[0], &opening, sizeof opening) != sizeof opening) opening = {};
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return opening;
}

void makeUnreadable(const fs::path& file) { fs::permissions(file, fs::perms::none); }
void makeReadOnly(const fs::path& file) { fs::permissions(file, fs::perms::owner_read); }
// Without write permission on the folder the file itself stays readable, but nothing can be
// created beside it, such as the journal SQLite needs for a write.
void makeFolderReadOnly(const fs::path& file) {
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
}
// Another running copy of the game holds an exclusive lock on the file until the child ends.
void lockByAnotherCopy(const fs::path& file) {
    // The connection is not closed here, so its lock outlives this function and is still held when
    // the store opens the file.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
}

class StoreTheGameMayNotWrite : public SettingsStoreOnDisk, public testing::WithParamInterface<Obstacle> {};

TEST_P(StoreTheGameMayNotWrite, LoadsWhatItCanReadSaysOnceWhyAndLeavesTheFileAlone) {
    {
        SettingsStore store(file());
        store.SetInt("TotalCash", 300);
    }
    const Opening opening = openInAChildProcess(folder.path(), file(), GetParam());
    // Access comes back before the skip and the checks, on every path, so that the file can be
    // reopened and the temporary folder removed.
    fs::permissions(folder.path(), fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    if (!opening.asOrdinaryUser) GTEST_SKIP() << "runs as root and cannot open the store as the user nobody";

    EXPECT_FALSE(opening.persistent);
    EXPECT_EQ(opening.cash, GetParam().cashStillRead);
    EXPECT_TRUE(opening.saidWhyOnce);
    EXPECT_TRUE(opening.playsOnInMemory);
    EXPECT_FALSE(fs::exists(file().string() + ".damaged-1"));
    // The child's 350 stayed in its memory, so the file must still hold the 300 from before.
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetInt("TotalCash"), 300);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreTheGameMayNotWrite,
    testing::Values(Obstacle{"UnreadableFile", makeUnreadable, 0, "may not read it"},
                    Obstacle{"ReadOnlyFile", makeReadOnly, 300, "the file is read-only"},
                    Obstacle{"ReadOnlyFolder", makeFolderReadOnly, 300, "folder"},
                    Obstacle{"LockedByAnotherCopy", lockByAnotherCopy, 300, "locked by another running copy"}),
    [](const auto& info) { return std::string(info.param.name); });

class NonFiniteFloat : public SettingsStoreOnDisk, public testing::WithParamInterface<float> {};

TEST_P(NonFiniteFloat, IsRefusedWithAWarningAndTheKeyKeepsItsValue) {
    {
        SettingsStore store(file());
        store.SetFloat("RewardTimer", 1800.0f);
        Log::Clear();
        store.SetFloat("RewardTimer", GetParam());
        // "Steer" was never set, so a refusal leaves it absent, while "RewardTimer" keeps its
        // earlier 1800.
        store.SetFloat("Steer", GetParam());
        EXPECT_EQ(store.GetFloat("RewardTimer"), 1800.0f);
        EXPECT_FALSE(store.HasKey("Steer"));
        EXPECT_TRUE(logged(LogLevel::Warning, {"\"RewardTimer\""}));
        EXPECT_TRUE(logged(LogLevel::Warning, {"\"Steer\""}));
    }
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.GetFloat("RewardTimer"), 1800.0f);
    EXPECT_FALSE(reopened.HasKey("Steer"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonFiniteFloat,
                         testing::Values(std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity()));

TEST_F(SettingsStoreOnDisk, WithoutAUsableFolderTheGamePlaysOnInMemory) {
    writeFile(folder.path() / "blocker", "a file where the folder should be");
    // The path leads through a regular file, so the folder for the store can be neither found nor
    // created.
    const fs::path unusable = folder.path() / "blocker" / "settings.db";

    SettingsStore store(unusable);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(logged(LogLevel::Error, {unusable.string(), "will not be saved"}));
    // The blocking file is not a damaged store and must stay where it is under its own name.
    EXPECT_FALSE(fs::exists(folder.path() / "blocker.damaged-1"));
    store.SetInt("TotalCash", 50);
    EXPECT_EQ(store.GetInt("TotalCash"), 50);
}

TEST_F(SettingsStoreOnDisk, WithoutAnyDataFolderTheGamePlaysOnInMemory) {
    // An empty path means that no folder could be found at all. That is logged as a warning,
    // whereas a folder that fails is logged as an error.
    SettingsStore store{fs::path()};
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(logged(LogLevel::Warning, {"will not be saved"}));
}

}  // namespace
}  // namespace engine
