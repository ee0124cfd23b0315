#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

// The local analytics log: one SQLite file (WAL journal) beside the settings store, every
// call appended in order through a prepared statement with bound parameters.
class AnalyticsLog {
public:
    // The log's file in the folder of a settings file; empty when the settings live in memory.
    static std::filesystem::path FileBeside(const std::filesystem::path& settingsFile);

    // Opens the log for appending, creating it when missing; null, with the reason, when it
    // cannot serve (damaged, not a log of ours, not writable).
    static std::unique_ptr<AnalyticsLog> Open(const std::filesystem::path& file, std::string& why);
    // Every entry of a log, in order, read without changing the file. An empty text, or why
    // it could not be read. A missing file is an empty log.
    static std::string ReadAll(const std::filesystem::path& file, std::vector<AnalyticsEntry>& entries);

    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // An empty text once the entry is written, else why it could not be.
    std::string Append(const AnalyticsEntry& entry);

private:
    explicit AnalyticsLog(sqlite3* db) : db_(db) {}
    std::string Prepare();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};
