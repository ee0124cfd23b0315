#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SettingValue.h"

namespace engine {

class SettingsDatabase;

// The game's persistent key-value store: 32-bit integers, 32-bit floats and strings by
// key, kept in one SQLite file.
//
// Reads come from memory (the whole file is read when the store opens); every write goes
// through to the file before it returns, and a write that has returned survives the game
// being killed. Keys and values are stored exactly as given, whatever characters they hold.
//
// A key has one type at a time: setting it with another type replaces both value and
// type. A getter of another type then answers the caller's default, just as for an
// absent key (HasKey still says it is there).
//
// Only finite floats are stored: SetFloat with a NaN or an infinity logs a warning and the
// key keeps its value.
//
// The store never stops the game. A damaged file (not a database, a failed quick check,
// someone else's database) is renamed next to itself ("settings.db" becomes
// "settings.db.damaged-1"), the log says so naming both, and a fresh file takes its
// place. A sound file the game may not write (read-only file or folder, no permission,
// locked by another running copy) is left as it is: the store loads what it can read of
// it and lives in memory, and the log says once that progress will not be saved, naming
// the file and the reason. So does a store with no file at all (no folder, no space). A
// write that fails later is logged and kept in memory.
class SettingsStore {
public:
    // A store in memory only, for tests: nothing is kept once it is destroyed.
    SettingsStore();
    // The store kept in `file`; an empty path means no folder is known (memory only, logged).
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Every key with its value (and so its type), in key order.
    std::vector<SettingEntry> entries() const;

    // False when the store lives in memory only.
    bool isPersistent() const { return database_ != nullptr; }
    // The file written to; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, SettingValue value);
    void Keep(std::vector<SettingEntry> rows);

    std::map<std::string, SettingValue, std::less<>> values_;
    std::unique_ptr<SettingsDatabase> database_;
    std::filesystem::path file_;
};

}  // namespace engine
