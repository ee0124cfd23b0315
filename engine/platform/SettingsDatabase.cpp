#include "engine/platform/SettingsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Another copy of the game may hold the file for a moment; wait that long before giving up.
constexpr int kBusyTimeoutMs = 250;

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

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepareOnce(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// Error codes that say the file itself is the trouble, not the place or the moment.
bool isFileFault(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a database, but its settings table is not ours
            return true;
        default: return false;
    }
}

std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool readValue(sqlite3_stmt* statement, int column, SettingValue& value) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                return false;
            value = static_cast<std::int32_t>(number);
            return true;
        }
        case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(statement, column)); return true;
        case SQLITE_TEXT: value = textColumn(statement, column); return true;
        default: return false;
    }
}

// sqlite3_bind_text reads a null pointer as SQL NULL, so an empty view must still point somewhere.
const char* nonNull(std::string_view text) { return text.data() ? text.data() : ""; }

}  // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const std::filesystem::path& file,
                                                         std::vector<SettingEntry>& rows, OpenFailure& failure) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db));
    if (code != SQLITE_OK) {
        database->fail(file, failure);
        return nullptr;
    }
    if (!database->prepare(file, rows, failure)) return nullptr;
    return database;
}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SettingsDatabase::prepare(const std::filesystem::path& file, std::vector<SettingEntry>& rows,
                               OpenFailure& failure) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (!checkIntegrity(file, failure)) return false;
    if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(file, failure);
    if (!readRows(file, rows, failure)) return false;
    if (sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return fail(file, failure);
    return true;
}

bool SettingsDatabase::fail(const std::filesystem::path& file, OpenFailure& failure) const {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    failure.reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    std::error_code ignored;
    // An existing file SQLite cannot open at all (a folder in its place, unreadable) is in the way as well.
    failure.fileAtFault =
        isFileFault(code) || ((code & 0xff) == SQLITE_CANTOPEN && std::filesystem::exists(file, ignored));
    return false;
}

bool SettingsDatabase::checkIntegrity(const std::filesystem::path& file, OpenFailure& failure) {
    Statement check = prepareOnce(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return fail(file, failure);
    const std::string verdict = textColumn(check.get(), 0);
    if (verdict == "ok") return true;
    failure.reason = "integrity check failed: " + verdict;
    failure.fileAtFault = true;
    return false;
}

bool SettingsDatabase::readRows(const std::filesystem::path& file, std::vector<SettingEntry>& rows,
                                OpenFailure& failure) {
    Statement select = prepareOnce(db_, kSelectSql);
    if (!select) return fail(file, failure);
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        SettingEntry entry{textColumn(select.get(), 0), {}};
        if (readValue(select.get(), 1, entry.value))
            rows.push_back(std::move(entry));
        else
            Log::warning("Settings file " + file.string() + ": ignored the value of \"" + entry.key +
                         "\", which is not a 32-bit integer, a float or a string");
    }
    if (code != SQLITE_DONE) return fail(file, failure);
    return true;
}

std::string SettingsDatabase::write(std::string_view key, const SettingValue& value) {
    sqlite3_bind_text(upsert_, 1, nonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(upsert_, 2, *number);
    else if (const auto* real = std::get_if<float>(&value))
        sqlite3_bind_double(upsert_, 2, *real);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(upsert_);
    std::string error = code == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    return error;
}

}  // namespace engine
