/*
 * Keeps settings in a map that answers reads, with an optional SQLite file behind it that receives
 * each accepted write. The file constructor opens the database, moves a damaged file aside and
 * tries once more, or falls back to memory, and then hands the rows it read to the map. The
 * setters meet in one private method that updates the map first and the file second. A null
 * database pointer is what marks a store as living in memory only, so the getters need no special
 * case for it.
 */
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Appends to the last path component without a separator, where operator/ would name a child:
// "settings.db" with "-wal" gives "settings.db-wal".
fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Renames the store file, and SQLite's companion files with it, to the first free
// "<file>.damaged-<n>". Returns the new name of the store file, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    fs::path aside;
    // The empty path forces a first pass. If "settings.db.damaged-1" is already there, n goes on
    // to 2, so an earlier damaged copy is not overwritten.
    for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n)
        aside = WithSuffix(file, ".damaged-" + std::to_string(n));
    fs::rename(file, aside, ec);
    // A stale -wal left beside a fresh file would be replayed into it, so the companions go as well.
    for (std::string_view companion : {"-wal", "-shm"}) {
        // The existence test gets its own error code, because sharing ec would let a later probe
        // clear the error of a failed rename.
        std::error_code probe;
        if (ec || !fs::exists(WithSuffix(file, companion), probe)) continue;
        fs::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ec);
    }
    if (ec) {
        error = ec.message();
        return {};
    }
    return aside;
}

}  // namespace

// Defined here, where SettingsDatabase is a complete type, as the unique_ptr member needs its
// destructor.
SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& file) {
    if (file.empty()) {
        Log::Warning("No data folder for the settings file; progress will not be saved: the game keeps its "
                     "settings in memory only");
        return;
    }
    std::vector<SettingEntry> rows;
    using Fault = SettingsDatabase::OpenFailure::Fault;
    SettingsDatabase::OpenFailure failure;
    database_ = SettingsDatabase::Open(file, rows, failure);
    if (!database_ && failure.fault == Fault::Damaged) {
        std::string moveError;
        const fs::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            // The fault is still Damaged here, so the last branch below logs the joined reason and
            // the store stays in memory.
            failure.reason += "; moving it aside failed: " + moveError;
        } else {
            Log::Error("Settings file " + file.string() + " is damaged (" + failure.reason + "); moved it to " +
                       aside.string() + " and started a fresh settings file");
            // Open may have added rows before it failed, and they must not mix with those of the
            // fresh file.
            rows.clear();
            database_ = SettingsDatabase::Open(file, rows, failure);
        }
    }
    if (database_) {
        file_ = file;
    } else if (failure.fault == Fault::NotWritable) {
        rows.clear();
        const std::string readError = SettingsDatabase::ReadOnly(file, rows);
        // The read error is left out when it only repeats the reason already in the message.
        const std::string readNote = readError == failure.reason ? std::string() : " (" + readError + ")";
        Log::Error("Progress will not be saved: settings file " + file.string() + " cannot be written: " +
                   failure.reason +
                   (readError.empty() ? "; playing on with the progress stored there, in memory only"
                                      : "; nothing could be read from it" + readNote +
                                            ", so the game starts afresh, in memory only"));
    } else {
        Log::Error("Progress will not be saved: cannot keep the settings file " + file.string() + " (" +
                   failure.reason + "); the game keeps its settings in memory only");
    }
    Keep(std::move(rows));
}

// The body runs before the members are destroyed, so the map and the database still exist during
// this call.
SettingsStore::~SettingsStore() { Prefs::Release(*this); }

void SettingsStore::Keep(std::vector<SettingEntry> rows) {
    // If a key came twice, the later row would win.
    for (SettingEntry& row : rows) values_.insert_or_assign(std::move(row.key), std::move(row.value));
}

// Returns null both for an absent key and for a value of another type, which lets the getters fall
// back to the default in either case. The pointer leads into the map, so it must not be kept
// across a Set of that key.
template <class T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Refused to store " + std::to_string(value) + " under \"" + std::string(key) +
                     "\": a setting holds only finite numbers; it keeps its value");
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Memory is updated before the file, so a failed write still leaves the new value readable.
void SettingsStore::Set(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!database_) return;
    // Passes the map's copy, since the parameter has been moved from by now.
    const std::string error = database_->Write(key, it->second);
    if (!error.empty())
        Log::Error("Could not save the setting \"" + it->first + "\" to " + file_.string() + " (" + error +
                   "); it holds until the game closes");
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::vector<SettingEntry> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back({key, value});
    return all;
}

}  // namespace engine
