/*
 * Declares the game's options with CLI11 and lets the parser fill LaunchOptions through the fields
 * bound to them. Which options may go together is declared beside each one, so a forbidden mix
 * fails in the parse like a bad value does. The caller gets an exit status when the game should
 * stop, or an empty answer when it should go on.
 */
#include "scenes/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/platform/Application.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameSession.h"

namespace {

// The status of a command line the game cannot follow, as command-line tools use it.
constexpr int kUsageError = 2;
// A plain run longer than this before a screenshot is surely a slip of the keyboard.
constexpr float kLongestScreenshotWait = 600.0f;
constexpr int kSmallestPicture = 16;
constexpr int kLargestPicture = 8192;

// CLI11's ranges let "nan" through; a moment in time must be a real number.
const CLI::Validator kFiniteNumber(
    [](const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // CLI11 takes an empty string as approval and any other as the error message. The whole
        // text must be a number: "12.5" passes, "12s" and "" fail, and "inf" is read by strtod but
        // refused by isfinite.
        return end != text.c_str() && *end == '\0' && std::isfinite(value) ? std::string()
                                                                           : "'" + text + "' is not a finite number";
    },
    "");

const CLI::Validator kWebAddress(
    [](const std::string& text) {
        return engine::IsWebAddress(text) ? std::string() : "'" + text + "' is not an http or https address";
    },
    "");

}  // namespace

std::optional<int> ReadCommandLine(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App app{"Velocor, a roller-coaster ride game.", "velocor"};
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the player's progress (default $XDG_DATA_HOME/velocor, else "
                   "~/.local/share/velocor)")
        ->type_name("DIR");
    app.add_flag("--headless", options.headless, "Play a ride of the first level by itself, told on stdout, with no window or sound device");
    // The pointer is kept so that later options can name this one in needs and excludes. Where a
    // name such as "--headless" is used instead, that option must already be declared, or CLI11
    // throws while the options are being set up; keep this order in mind when moving one.
    CLI::Option* scenario =
        app.add_option("--scenario", options.scenario, "Play the scripted session in FILE (headless) and exit")
            ->type_name("FILE");
    app.add_flag("--window", options.window, "With --scenario: show its frames in a window as they run")
        ->needs(scenario)
        ->excludes("--headless");
    CLI::Option* screenshot =
        app.add_option("--screenshot", options.screenshot,
                       "Save the main camera's view to the PNG FILE (headless): after the scenario, else in a "
                       "plain run of the gameplay scene")
            ->type_name("FILE");
    // Both checks must pass: 600 is accepted, 601 and "nan" are refused. The option also fails
    // without --screenshot, and with --scenario, where the picture is taken after the scenario
    // instead.
    app.add_option("--at", options.screenshotAt,
                   "Seconds into the plain run at which the screenshot is taken (default 0)")
        ->type_name("SECONDS")
        ->check(kFiniteNumber)
        ->check(CLI::Range(0.0f, kLongestScreenshotWait))
        ->needs(screenshot)
        ->excludes("--scenario");
    app.add_option("--profile", options.profile,
                   "After the scenario, save a chart of its last ride to the PNG FILE: speed and the vertical "
                   "and lateral g along the track, over the level's zones")
        ->type_name("FILE")
        ->needs(scenario);
    app.add_option("--record", options.record,
                   "Write the windowed play to FILE as a scenario that replays it headless (--scenario)")
        ->type_name("FILE")
        ->excludes(scenario)
        ->excludes(screenshot)
        ->excludes("--headless");
    app.add_option("--feed-url", options.feedUrl,
                   "Fetch the more-games feed from URL (in place of the setting \"MoreGamesFeedUrl\")")
        ->type_name("URL")
        ->check(kWebAddress);
    // A plain run only: a scenario starts its own scenes, and a screenshot's run is the gameplay's.
    app.add_option("--start", options.startScene, "Start a windowed run (or a recorded one) at the scene SCENE")
        ->type_name("SCENE")
        ->check(CLI::IsMember({std::string(GameSession::kFirstScene), std::string("MainMenu"),
                               std::string(kGamePlayScene)}))
        ->excludes(scenario)
        ->excludes(screenshot)
        ->excludes("--headless");
    // Unlike --record and --start, this one may be joined with --headless, since a headless ride
    // is a plain run too.
    app.add_option("--dump-at-exit", options.dumpAtExit,
                   "When a plain run ends, write the state it ended in to FILE, as a scenario's dump prints it")
        ->type_name("FILE")
        ->excludes(scenario)
        ->excludes(screenshot);
    app.add_flag("--analytics", options.analytics,
                 "Print the local analytics log of the data folder, one call a line with its time, and exit")
        ->excludes(scenario)
        ->excludes(screenshot)
        ->excludes("--record")
        ->excludes("--window");
    // CLI11 fills a pair from two values but does not know PictureSize, so the size goes through
    // this pair. It starts from the defaults in `options`, which therefore survive when --size is
    // not given. The range check holds for width and height alike: "--size 1280 8" is refused for
    // its height.
    std::pair<int, int> size{options.screenshotSize.width, options.screenshotSize.height};
    app.add_option("--size", size, "Width and height of the screenshot in pixels (default 1280 720)")
        ->type_name("WIDTH HEIGHT")
        ->check(CLI::Range(kSmallestPicture, kLargestPicture))
        ->needs(screenshot);
    // CallForHelp is itself a ParseError, so it must be caught first; the other way round, --help
    // would end with the usage error's status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "velocor: " << error.what() << "\nRun with --help to see every option.\n";
        return kUsageError;
    }
    // Reached only after a successful parse, so a refused command line leaves the picture size as
    // it was.
    options.screenshotSize = {size.first, size.second};
    return std::nullopt;
}
