#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOption = "--data-dir";
constexpr const char* kGameFolder = "velocor";

fs::path FolderFromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kOption) {
            if (i + 1 < argc) return argv[i + 1];
            Log::warning("--data-dir needs a folder after it; ignored");
        } else if (arg.size() > kOption.size() && arg.starts_with(kOption) && arg[kOption.size()] == '=') {
            return fs::path(arg.substr(kOption.size() + 1));
        }
    }
    return {};
}

fs::path EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path ResolveDataFolder(int argc, const char* const* argv) {
    if (fs::path given = FolderFromCommandLine(argc, argv); !given.empty()) return given;
    if (fs::path xdg = EnvironmentFolder("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / kGameFolder;
    if (fs::path home = EnvironmentFolder("HOME"); !home.empty()) return home / ".local" / "share" / kGameFolder;
    return {};
}

fs::path PrepareDataFolder(int argc, const char* const* argv) {
    const fs::path folder = ResolveDataFolder(argc, argv);
    std::error_code ec;
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
        Log::error("Cannot create the data folder " + folder.string() + " (" + ec.message() + ")");
    return folder;
}

fs::path SettingsFileIn(const fs::path& dataFolder) {
    return dataFolder.empty() ? fs::path() : dataFolder / "settings.db";
}

}  // namespace engine
