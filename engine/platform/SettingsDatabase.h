#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SettingValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings table in one SQLite file: opened and checked, read once whole, then
// written one value at a time through a prepared statement with bound parameters.
// What to do when it fails is SettingsStore's business.
class SettingsDatabase {
public:
    struct OpenFailure {
        enum class Fault {
            // The file is damaged or is not a settings file: moving it aside and starting
            // afresh will help.
            Damaged,
            // The file is there and may well be sound, but the game may not write it (or not
            // even read it): read-only file or folder, no permission, locked by another copy.
            NotWritable,
            // No file, and none can be made here (no folder, no space).
            NoPlace,
        };
        Fault fault = Fault::NoPlace;
        std::string reason;
    };

    // Opens the file for writing (creating it when missing), checks it and reads every
    // stored value into `rows`. Returns null and says why in `failure` when it cannot serve.
    static std::unique_ptr<SettingsDatabase> Open(const std::filesystem::path& file, std::vector<SettingEntry>& rows,
                                                  OpenFailure& failure);

    // Reads every stored value of a file the game may not write, without changing it, into
    // `rows`. Returns an empty string, or why the values could not be read.
    static std::string ReadOnly(const std::filesystem::path& file, std::vector<SettingEntry>& rows);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Stores one value, replacing the key's value and type. Returns an empty string once
    // the value is safe from a crash of the game, else why it could not be written.
    std::string Write(std::string_view key, const SettingValue& value);

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}

    bool Prepare(const std::filesystem::path& file, std::vector<SettingEntry>& rows, OpenFailure& failure);
    bool Fail(const std::filesystem::path& file, OpenFailure& failure) const;
    bool FailPreparing(const std::filesystem::path& file, OpenFailure& failure) const;
    bool CheckIntegrity(const std::filesystem::path& file, OpenFailure& failure);
    bool ReadRows(const std::filesystem::path& file, std::vector<SettingEntry>& rows, OpenFailure& failure);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
