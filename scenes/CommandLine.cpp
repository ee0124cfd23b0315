#include "scenes/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

// The status of a command line the game cannot follow, as command-line tools use it.
constexpr int kUsageError = 2;

}  // namespace

std::optional<int> ReadCommandLine(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App app{"Velocor, a roller-coaster ride game.", "velocor"};
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the player's progress (default $XDG_DATA_HOME/velocor, else "
                   "~/.local/share/velocor)")
        ->type_name("DIR");
    app.add_flag("--headless", options.headless, "Run without a window or sound device");
    app.add_option("--scenario", options.scenario, "Play the scripted session in FILE (headless) and exit")
        ->type_name("FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "velocor: " << error.what() << "\nRun with --help to see every option.\n";
        return kUsageError;
    }
    return std::nullopt;
}
