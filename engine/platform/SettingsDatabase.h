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
        std::string reason;
        // The file is damaged or is not a settings file: moving it aside and starting
        // afresh will help. Otherwise the place is at fault (no folder, no space, locked).
        bool fileAtFault = false;
    };

    // Opens the file (creating it when missing), checks it and reads every stored value
    // into `rows`. Returns null and says why in `failure` when it cannot serve.
    static std::unique_ptr<SettingsDatabase> open(const std::filesystem::path& file, std::vector<SettingEntry>& rows,
                                                  OpenFailure& failure);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Stores one value, replacing the key's value and type. Returns an empty string once
    // the value is safe from a crash of the game, else why it could not be written.
    std::string write(std::string_view key, const SettingValue& value);

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}

    bool prepare(const std::filesystem::path& file, std::vector<SettingEntry>& rows, OpenFailure& failure);
    bool fail(const std::filesystem::path& file, OpenFailure& failure) const;
    bool checkIntegrity(const std::filesystem::path& file, OpenFailure& failure);
    bool readRows(const std::filesystem::path& file, std::vector<SettingEntry>& rows, OpenFailure& failure);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
