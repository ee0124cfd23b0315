/*
 * Keeps one process-wide record behind static accessors: identity, accepted addresses, the quit
 * flag and handler, and the screen setting. An address must pass IsWebAddress, is then recorded,
 * and only after that may be handed to a spawned xdg-open, which is not waited for. Child pids
 * stay in the same record until a later launch collects them. No lock guards the record.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct ApplicationState {
    std::string identifier{Application::kDefaultIdentifier};
    std::string productName{Application::kDefaultProductName};
    std::vector<std::string> openedUrls;
    bool desktopOpening = false;
    bool quitRequested = false;
    std::function<void()> quitHandler;
    bool screenNeverSleeps = false;
    std::vector<pid_t> openers;  // xdg-open children not yet reaped
};

ApplicationState& state() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it constructed.
    static ApplicationState s;
    return s;
}

bool HasDesktop() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no desktop.
    return (x11 && *x11) || (wayland && *wayland);
}

// xdg-open returns as soon as it has handed the address on; its children are collected
// here so none is left behind as a zombie.
void ReapOpeners() {
    // waitpid gives 0 while a child still runs, which keeps its entry; the pid of an ended child,
    // or -1 on an error, drops it.
    std::erase_if(state().openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void OpenOnDesktop(const std::string& url) {
    ReapOpeners();
    // argv takes pointers to writable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets this value and not errno.
    const int fault = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (fault != 0) {
        Log::Warning("The browser could not be started for " + url + ": " + std::strerror(fault));
        return;
    }
    state().openers.push_back(pid);
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithIgnoringCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a UTF-8 byte of 0x80 or more would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

const std::string& Application::identifier() { return state().identifier; }
const std::string& Application::productName() { return state().productName; }

void Application::SetIdentity(std::string identifier, std::string productName) {
    state().identifier = std::move(identifier);
    state().productName = std::move(productName);
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    // Recorded whether or not a browser is started, and the result is true even if the launch
    // fails.
    state().openedUrls.emplace_back(url);
    if (state().desktopOpening && HasDesktop()) OpenOnDesktop(state().openedUrls.back());
    return true;
}

const std::vector<std::string>& Application::openedUrls() { return state().openedUrls; }
void Application::ForgetOpenedUrls() { state().openedUrls.clear(); }
bool Application::desktopOpening() { return state().desktopOpening; }
void Application::setDesktopOpening(bool open) { state().desktopOpening = open; }

void Application::Quit() {
    // Set before the handler runs, so the handler already sees the request.
    state().quitRequested = true;
    if (state().quitHandler) state().quitHandler();
}

bool Application::quitRequested() { return state().quitRequested; }
void Application::setQuitHandler(std::function<void()> handler) { state().quitHandler = std::move(handler); }
void Application::ClearQuitRequest() { state().quitRequested = false; }

bool Application::screenNeverSleeps() { return state().screenNeverSleeps; }
void Application::setScreenNeverSleeps(bool neverSleeps) { state().screenNeverSleeps = neverSleeps; }

}  // namespace engine
