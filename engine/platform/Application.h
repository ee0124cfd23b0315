#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application as the game sees it: who it is (package identifier, product name),
// opening web and store addresses in the device's browser, keeping the screen awake,
// and ending the game.
//
// OpenURL takes only http and https addresses; anything else is refused with a log line
// naming the address. Every address it takes is recorded (the scenario dump lists
// them) and, only when desktop opening is on and a desktop session is there, handed to
// xdg-open as one argument, never through a shell. Desktop opening is off until the
// windowed game switches it on, so tests and headless runs open nothing.
class Application {
public:
    Application() = delete;

    static constexpr std::string_view kDefaultIdentifier = "com.velocor.rollercoaster";
    static constexpr std::string_view kDefaultProductName = "Velocor";

    static const std::string& identifier();
    static const std::string& productName();
    static void SetIdentity(std::string identifier, std::string productName);

    // Whether the address was taken.
    static bool OpenURL(std::string_view url);
    // Every address taken since the start (or the last ForgetOpenedUrls), in order.
    static const std::vector<std::string>& openedUrls();
    static void ForgetOpenedUrls();
    static bool desktopOpening();
    static void setDesktopOpening(bool open);

    // Ends the game: runs the quit handler the main loop installed (it stops the loop,
    // which quits the engine); without one it is only recorded.
    static void Quit();
    static bool quitRequested();
    static void setQuitHandler(std::function<void()> handler);
    // A fresh launch: no quit asked for yet.
    static void ClearQuitRequest();

    // The device's screen sleep time-out: whether the screen is kept on for the rest of the run.
    static bool screenNeverSleeps();
    static void setScreenNeverSleeps(bool neverSleeps);
};

// Whether a text is an http or https address the browser may be handed: the scheme (in
// any case) followed by "://", a host, and no blanks or control characters.
bool IsWebAddress(std::string_view url);

}  // namespace engine
