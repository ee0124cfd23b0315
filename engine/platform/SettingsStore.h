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
// absent key (hasKey still says it is there).
//
// The store never stops the game. A damaged or unreadable file is renamed next to itself
// ("settings.db" becomes "settings.db.damaged-1"), the log says so naming both, and a
// fresh file takes its place. When no file can be kept at all (no folder, no space, no
// permission), the log says so and the store lives in memory: the game plays on, but
// nothing is kept after it closes. A write that fails later is logged and kept in memory.
class SettingsStore {
public:
    // A store in memory only, for tests: nothing is kept once it is destroyed.
    SettingsStore();
    // The store kept in `file`; an empty path means no folder is known (memory only, logged).
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Every key with its value (and so its type), in key order.
    std::vector<SettingEntry> entries() const;

    // False when the store lives in memory only.
    bool isPersistent() const { return database_ != nullptr; }
    // The file written to; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    template <class T>
    const T* find(std::string_view key) const;
    void set(std::string_view key, SettingValue value);
    void keep(std::vector<SettingEntry> rows);

    std::map<std::string, SettingValue, std::less<>> values_;
    std::unique_ptr<SettingsDatabase> database_;
    std::filesystem::path file_;
};

}  // namespace engine
