/*
 * Keeps the game's analytics calls in an SQLite table and reads them back in the order they were
 * added. Open hands out a log only after the file has been checked, its table set up and the
 * insert statement prepared, so Append can rely on that statement being ready. ReadAll shares no
 * state with an open log and uses its own read-only connection. Failures come back as text, and an
 * empty text means success.
 */
#include "services/AnalyticsLog.h"

#include <system_error>

#include "engine/platform/SqliteParts.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY, time TEXT NOT NULL, call TEXT NOT NULL, "
    "name TEXT NOT NULL, text TEXT NOT NULL, number REAL);";

constexpr const char* kInsertSql = "INSERT INTO analytics (time, call, name, text, number) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectSql = "SELECT time, call, name, text, number FROM analytics ORDER BY id";

using engine::sqlite::BindText;
using engine::sqlite::Statement;
using engine::sqlite::TextColumn;

// Why the file cannot be trusted; empty for a sound one.
std::string IntegrityFault(sqlite3* db) {
    std::string verdict;
    if (!engine::sqlite::QuickCheck(db, verdict)) return sqlite3_errmsg(db);
    return verdict == "ok" ? std::string() : "integrity check failed: " + verdict;
}

}  // namespace

// An empty path stays empty; without the test it would become a relative "analytics.db" in the
// working folder.
fs::path AnalyticsLog::FileBeside(const fs::path& settingsFile) {
    return settingsFile.empty() ? fs::path() : settingsFile.parent_path() / "analytics.db";
}

std::unique_ptr<AnalyticsLog> AnalyticsLog::Open(const fs::path& file, std::string& why) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The log owns the handle before the code is looked at, because SQLite usually hands one out
    // even when opening fails, and it still has to be closed.
    std::unique_ptr<AnalyticsLog> log(new AnalyticsLog(db));
    if (code != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return nullptr;
    }
    why = log->Prepare();
    return why.empty() ? std::move(log) : nullptr;
}

std::string AnalyticsLog::Prepare() {
    sqlite3_busy_timeout(db_, engine::sqlite::kBusyTimeoutMs);
    // SQLite may fall back to a read-only connection for a write-protected file and still report
    // success, so this is asked separately.
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    if (std::string fault = IntegrityFault(db_); !fault.empty()) return fault;
    if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    // CREATE TABLE IF NOT EXISTS leaves an existing analytics table with other columns as it is;
    // the mismatch shows up here, when the insert does not fit.
    if (sqlite3_prepare_v3(db_, kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
        return std::string("it is a database, but not an analytics log of the game (") + sqlite3_errmsg(db_) + ")";
    return {};
}

AnalyticsLog::~AnalyticsLog() {
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, as after a failed open.
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

std::string AnalyticsLog::Append(const AnalyticsEntry& entry) {
    BindText(insert_, 1, entry.time);
    BindText(insert_, 2, entry.call);
    BindText(insert_, 3, entry.name);
    BindText(insert_, 4, entry.text);
    if (entry.number)
        sqlite3_bind_double(insert_, 5, *entry.number);
    else
        sqlite3_bind_null(insert_, 5);
    const int code = sqlite3_step(insert_);
    // The message is copied before the reset, since later calls on the connection may replace it.
    std::string error = code == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    return error;
}

std::string AnalyticsLog::ReadAll(const fs::path& file, std::vector<AnalyticsEntry>& entries) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ec ? file.string() + ": " + ec.message() : std::string();
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (code != SQLITE_OK) return file.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    sqlite3_busy_timeout(raw, engine::sqlite::kBusyTimeoutMs);
    if (std::string fault = IntegrityFault(raw); !fault.empty()) return file.string() + ": " + fault;
    const Statement statement = engine::sqlite::Prepare(raw, kSelectSql);
    if (!statement) return file.string() + ": not an analytics log of the game (" + sqlite3_errmsg(raw) + ")";
    sqlite3_stmt* select = statement.get();
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        AnalyticsEntry entry{TextColumn(select, 0), TextColumn(select, 1), TextColumn(select, 2), TextColumn(select, 3),
                             std::nullopt};
        // sqlite3_column_double gives 0 for NULL, which would make an entry without a number look
        // like one that holds 0.
        if (sqlite3_column_type(select, 4) != SQLITE_NULL) entry.number = sqlite3_column_double(select, 4);
        entries.push_back(std::move(entry));
    }
    if (step != SQLITE_DONE) return file.string() + ": " + sqlite3_errmsg(raw);
    return {};
}
