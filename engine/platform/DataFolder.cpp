/*
 * Picks the data folder from the given path or the environment, creates it on request and names
 * the settings file inside it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "velocor";

fs::path EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path ResolveDataFolder(const fs::path& given) {
    if (!given.empty()) return given;
    // An unset variable gives an empty path, which is not absolute either, so both cases fall
    // through to HOME.
    if (fs::path xdg = EnvironmentFolder("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / kGameFolder;
    if (fs::path home = EnvironmentFolder("HOME"); !home.empty()) return home / ".local" / "share" / kGameFolder;
    return {};
}

fs::path PrepareDataFolder(const fs::path& given) {
    const fs::path folder = ResolveDataFolder(given);
    std::error_code ec;
    // create_directories also returns false for a folder that already exists; only ec tells that
    // from a failure.
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
        Log::Error("Cannot create the data folder " + folder.string() + " (" + ec.message() + ")");
    return folder;
}

fs::path SettingsFileIn(const fs::path& dataFolder) {
    // Without this check an empty folder would yield a relative "settings.db" in the working
    // directory.
    return dataFolder.empty() ? fs::path() : dataFolder / "settings.db";
}

}  // namespace engine
