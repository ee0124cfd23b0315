#include "engine/platform/SettingsDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/SqliteParts.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WAL journal: a commit appends the changed page to the -wal file and returns; readers
// and the next start see it from there until a checkpoint folds it into the main file.
//
// synchronous=NORMAL: in WAL mode SQLite then syncs only at checkpoints, not at every
// commit. A commit has still handed its bytes to the operating system with write()
// before it returns, so they live in the kernel's page cache, which belongs to no
// process: if the game crashes or is killed (SIGKILL, the phone reclaiming the app) the
// kernel still writes them out and the next start reads them. Only a power cut or an
// operating-system crash can lose the last commits, and even then the file stays
// consistent (it rolls back to an earlier commit). That is the right trade for a game's
// progress: FULL would add a flush to the storage device on every write (milliseconds on
// a phone's flash) to guard against losing a few seconds of progress at a power cut.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    // The value column has no declared type, so each value keeps the storage class it was
    // written with: INTEGER, REAL or TEXT is the key's type.
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

constexpr const char* kSelectSql = "SELECT key, value FROM settings";

using sqlite::BindText;
using sqlite::Statement;
using sqlite::TextColumn;

// Error codes that say the file itself is damaged, not the place or the moment.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

std::string SystemError(int error) { return std::error_code(error, std::generic_category()).message(); }

// Why the game may not write a file that is there, in the player's terms.
std::string WhyNotWritable(const fs::path& file, int code, const std::string& sqliteMessage) {
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return "it is locked by another running copy of the game (" + sqliteMessage + ")";
    if (access(file.c_str(), R_OK) != 0) return "the game may not read it (" + SystemError(errno) + ")";
    if (access(file.c_str(), W_OK) != 0) return "the file is read-only (" + SystemError(errno) + ")";
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (access(folder.c_str(), W_OK) != 0)
        return "its folder " + folder.string() + " is read-only (" + SystemError(errno) + ")";
    return sqliteMessage;
}

// An SQLite URI naming the file, every byte outside the plain path characters %-escaped.
std::string FileUri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::string_view("/._-~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

bool ReadValue(sqlite3_stmt* statement, int column, SettingValue& value) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                return false;
            value = static_cast<std::int32_t>(number);
            return true;
        }
        case SQLITE_FLOAT: {
            const float number = static_cast<float>(sqlite3_column_double(statement, column));
            value = number;
            return std::isfinite(number);
        }
        case SQLITE_TEXT: value = TextColumn(statement, column); return true;
        default: return false;
    }
}

}  // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const fs::path& file, std::vector<SettingEntry>& rows,
                                                         OpenFailure& failure) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db));
    if (code != SQLITE_OK) {
        database->Fail(file, failure);
        return nullptr;
    }
    if (!database->Prepare(file, rows, failure)) return nullptr;
    return database;
}

// First as a plain reader, which also sees the last writes still in the -wal file. Where
// that is refused (a lock held by another copy, a folder where SQLite may not make its
// -shm file), the file is read as it stands, without locks: a settings file of ours
// holds every value up to its last checkpoint, the whole of it after a normal close.
std::string SettingsDatabase::ReadOnly(const fs::path& file, std::vector<SettingEntry>& rows) {
    std::string firstReason;
    for (const std::string_view query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const int code =
            sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        SettingsDatabase database(db);
        OpenFailure failure;
        if (code == SQLITE_OK && database.CheckIntegrity(file, failure) && database.ReadRows(file, rows, failure))
            return {};
        if (code != SQLITE_OK) database.Fail(file, failure);
        rows.clear();
        if (firstReason.empty()) firstReason = failure.reason;
    }
    return firstReason;
}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SettingsDatabase::Prepare(const fs::path& file, std::vector<SettingEntry>& rows, OpenFailure& failure) {
    sqlite3_busy_timeout(db_, sqlite::kBusyTimeoutMs);
    // SQLite opens a file it may not write for reading only, without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failure = {OpenFailure::Fault::NotWritable, WhyNotWritable(file, SQLITE_READONLY, "read-only")};
        return false;
    }
    if (!CheckIntegrity(file, failure)) return false;
    if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(file, failure);
    if (!ReadRows(file, rows, failure)) return false;
    if (sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return FailPreparing(file, failure);
    return true;
}

bool SettingsDatabase::Fail(const fs::path& file, OpenFailure& failure) const {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    std::error_code statusError;
    const fs::file_status status = fs::status(file, statusError);
    using Fault = OpenFailure::Fault;
    if (IsDamage(code))
        failure = {Fault::Damaged, message};
    else if (statusError && statusError != std::errc::no_such_file_or_directory &&
             statusError != std::errc::not_a_directory)
        failure = {Fault::NotWritable, "the game may not look at it (" + statusError.message() + ")"};
    else if (!fs::exists(status))
        failure = {Fault::NoPlace, message};
    else if (!fs::is_regular_file(status))
        failure = {Fault::Damaged, "something other than a file is in its place (" + message + ")"};
    else
        failure = {Fault::NotWritable, WhyNotWritable(file, code, message)};
    return false;
}

// A statement over the settings table that does not compile: the table is not ours.
bool SettingsDatabase::FailPreparing(const fs::path& file, OpenFailure& failure) const {
    if ((sqlite3_errcode(db_) & 0xff) != SQLITE_ERROR) return Fail(file, failure);
    failure = {OpenFailure::Fault::Damaged,
               std::string("it is a database, but not a settings file of the game (") + sqlite3_errmsg(db_) + ")"};
    return false;
}

bool SettingsDatabase::CheckIntegrity(const fs::path& file, OpenFailure& failure) {
    std::string verdict;
    if (!sqlite::QuickCheck(db_, verdict)) return Fail(file, failure);
    if (verdict == "ok") return true;
    failure = {OpenFailure::Fault::Damaged, "integrity check failed: " + verdict};
    return false;
}

bool SettingsDatabase::ReadRows(const fs::path& file, std::vector<SettingEntry>& rows,
                                OpenFailure& failure) {
    Statement select = sqlite::Prepare(db_, kSelectSql);
    if (!select) return FailPreparing(file, failure);
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        SettingEntry entry{TextColumn(select.get(), 0), {}};
        if (ReadValue(select.get(), 1, entry.value))
            rows.push_back(std::move(entry));
        else
            Log::Warning("Settings file " + file.string() + ": ignored the value of \"" + entry.key +
                         "\", which is not a 32-bit integer, a finite float or a string");
    }
    if (code != SQLITE_DONE) return Fail(file, failure);
    return true;
}

std::string SettingsDatabase::Write(std::string_view key, const SettingValue& value) {
    BindText(upsert_, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(upsert_, 2, *number);
    else if (const auto* real = std::get_if<float>(&value))
        sqlite3_bind_double(upsert_, 2, *real);
    else
        BindText(upsert_, 2, std::get<std::string>(value));
    const int code = sqlite3_step(upsert_);
    std::string error = code == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    return error;
}

}  // namespace engine
