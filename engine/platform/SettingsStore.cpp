#include "engine/platform/SettingsStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Renames the store file, and SQLite's companion files with it, to the first free
// "<file>.damaged-<n>". Returns the new name of the store file, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n)
        aside = withSuffix(file, ".damaged-" + std::to_string(n));
    fs::rename(file, aside, ec);
    // A stale -wal left beside a fresh file would be replayed into it, so the companions go as well.
    for (std::string_view companion : {"-wal", "-shm"}) {
        std::error_code probe;
        if (ec || !fs::exists(withSuffix(file, companion), probe)) continue;
        fs::rename(withSuffix(file, companion), withSuffix(aside, companion), ec);
    }
    if (ec) {
        error = ec.message();
        return {};
    }
    return aside;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& file) {
    const std::string memoryOnly =
        "; the game keeps its settings in memory only: progress will not be kept after it closes";
    if (file.empty()) {
        Log::warning("No data folder for the settings file" + memoryOnly);
        return;
    }
    std::vector<SettingEntry> rows;
    SettingsDatabase::OpenFailure failure;
    database_ = SettingsDatabase::open(file, rows, failure);
    if (!database_ && failure.fileAtFault) {
        std::string moveError;
        const fs::path aside = moveAside(file, moveError);
        if (aside.empty()) {
            failure.reason += "; moving it aside failed: " + moveError;
        } else {
            Log::error("Settings file " + file.string() + " is damaged or unreadable (" + failure.reason +
                       "); moved it to " + aside.string() + " and started a fresh settings file");
            rows.clear();
            database_ = SettingsDatabase::open(file, rows, failure);
        }
    }
    if (!database_) {
        Log::error("Cannot keep the settings file " + file.string() + " (" + failure.reason + ")" + memoryOnly);
        return;
    }
    file_ = file;
    keep(std::move(rows));
}

SettingsStore::~SettingsStore() { Prefs::Release(*this); }

void SettingsStore::keep(std::vector<SettingEntry> rows) {
    for (SettingEntry& row : rows) values_.insert_or_assign(std::move(row.key), std::move(row.value));
}

template <class T>
const T* SettingsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void SettingsStore::set(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!database_) return;
    const std::string error = database_->write(key, it->second);
    if (!error.empty())
        Log::error("Could not save the setting \"" + it->first + "\" to " + file_.string() + " (" + error +
                   "); it holds until the game closes");
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::vector<SettingEntry> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back({key, value});
    return all;
}

}  // namespace engine
