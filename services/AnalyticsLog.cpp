#include "services/AnalyticsLog.h"

#include <sqlite3.h>

#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 250;

constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY, time TEXT NOT NULL, call TEXT NOT NULL, "
    "name TEXT NOT NULL, text TEXT NOT NULL, number REAL);";

constexpr const char* kInsertSql = "INSERT INTO analytics (time, call, name, text, number) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectSql = "SELECT time, call, name, text, number FROM analytics ORDER BY id";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    const Statement check(raw, &sqlite3_finalize);
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    const std::string verdict = TextColumn(check.get(), 0);
    return verdict == "ok" ? std::string() : "integrity check failed: " + verdict;
}

}  // namespace

fs::path AnalyticsLog::FileBeside(const fs::path& settingsFile) {
    return settingsFile.empty() ? fs::path() : settingsFile.parent_path() / "analytics.db";
}

std::unique_ptr<AnalyticsLog> AnalyticsLog::Open(const fs::path& file, std::string& why) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<AnalyticsLog> log(new AnalyticsLog(db));
    if (code != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return nullptr;
    }
    why = log->Prepare();
    return why.empty() ? std::move(log) : nullptr;
}

std::string AnalyticsLog::Prepare() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    if (std::string fault = QuickCheck(db_); !fault.empty()) return fault;
    if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    if (sqlite3_prepare_v3(db_, kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
        return std::string("it is a database, but not an analytics log of the game (") + sqlite3_errmsg(db_) + ")";
    return {};
}

AnalyticsLog::~AnalyticsLog() {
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
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (std::string fault = QuickCheck(raw); !fault.empty()) return file.string() + ": " + fault;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(raw, kSelectSql, -1, &select, nullptr) != SQLITE_OK)
        return file.string() + ": not an analytics log of the game (" + sqlite3_errmsg(raw) + ")";
    const Statement statement(select, &sqlite3_finalize);
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        AnalyticsEntry entry{TextColumn(select, 0), TextColumn(select, 1), TextColumn(select, 2), TextColumn(select, 3),
                             std::nullopt};
        if (sqlite3_column_type(select, 4) != SQLITE_NULL) entry.number = sqlite3_column_double(select, 4);
        entries.push_back(std::move(entry));
    }
    if (step != SQLITE_DONE) return file.string() + ": " + sqlite3_errmsg(raw);
    return {};
}
