/*
 * Runs an X server without a screen as a child process and drives programs on it through one Xlib
 * connection. The constructor starts the server, learns its display number from a pipe, then
 * connects; a step that fails leaves a reason and no connection. The window, input and grab calls
 * use that connection directly, so ready() must be true before they are called. WaitForWindow
 * supplies the window whose origin and size the pointer and grab calls rely on. Built without the
 * X libraries, the class keeps its interface but only reports why it cannot run.
 */
#include "tests/scenes/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <set>
#include <tuple>

#include <glm/common.hpp>

#ifdef VELOCOR_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#endif

namespace scenetest {
namespace {

constexpr auto kServerStartLimit = std::chrono::seconds(20);
constexpr auto kServerStopLimit = std::chrono::seconds(5);

// Reads what the server writes on its -displayfd descriptor: its display number and a
// line break. Empty when it writes nothing before the time is up.
std::string ReadDisplayNumber(int descriptor, std::chrono::milliseconds limit) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The time left is worked out anew for each byte, so the limit covers the whole number and
        // not each wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{descriptor, POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) return {};
        char c = 0;
        // A read of 0 bytes means the writing end is closed, as when the server exits early, and
        // gives up without waiting for the limit.
        if (read(descriptor, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace

glm::vec3 Picture::At(glm::ivec2 point) const {
    // A point outside takes the nearest edge pixel: in a 320 by 180 picture (400, -5) becomes
    // (319, 0), index 319. The picture must hold pixels.
    const glm::ivec2 clamped = glm::clamp(point, glm::ivec2(0), size - 1);
    return pixels[static_cast<std::size_t>(clamped.y * size.x + clamped.x)];
}

glm::vec3 Picture::MeanOver(const PixelRect& rect) const {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int y = rect.min.y; y < rect.max.y; ++y)
        for (int x = rect.min.x; x < rect.max.x; ++x, ++count) sum += At({x, y});
    // An empty rectangle gives black rather than a division by zero. Points outside the picture
    // count too, with their edge pixel's colour.
    return count ? sum / static_cast<float>(count) : sum;
}

int Picture::CountNear(const PixelRect& rect, glm::vec3 color, float tolerance) const {
    int count = 0;
    for (int y = rect.min.y; y < rect.max.y; ++y)
        for (int x = rect.min.x; x < rect.max.x; ++x) count += Near(At({x, y}), color, tolerance);
    return count;
}

int Picture::DistinctColors() const {
    std::set<std::tuple<int, int, int>> colors;
    // Channels are rounded to 0..255 first, so tiny float differences do not count as separate
    // colours.
    for (const glm::vec3& pixel : pixels)
        colors.emplace(std::lround(pixel.r * 255.0f), std::lround(pixel.g * 255.0f), std::lround(pixel.b * 255.0f));
    return static_cast<int>(colors.size());
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance) {
    const glm::vec3 difference = glm::abs(a - b);
    // The largest channel difference decides, and one equal to the tolerance still passes.
    return std::max({difference.r, difference.g, difference.b}) <= tolerance;
}

#ifdef VELOCOR_HAVE_XTEST

namespace {

// Xlib's own handler ends the process on any error; a window gone between two looks (the
// game ending) is a failed look here, which the caller reports.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct VirtualDisplay::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

std::string VirtualDisplay::MissingTools() {
    return FindProgram("Xvfb").empty() ? "Xvfb is not installed (Debian: xvfb)" : "";
}

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder, glm::ivec2 screenSize) {
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors from leaking into programs started later.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        whyNot_ = "no pipe for the server's display number";
        return;
    }
    const std::string screen = std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y) + "x24";
    server_ = std::make_unique<ChildProcess>(ChildLaunch{
        FindProgram("Xvfb"), {"-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {},
        folder / "xvfb.txt", pipeEnds[1]});
    // Our copy of the writing end must go before the read: while it is open, a server that dies
    // would never show as end of file, and the wait would last the full 20 seconds.
    close(pipeEnds[1]);
    const std::string number = ReadDisplayNumber(pipeEnds[0], kServerStartLimit);
    close(pipeEnds[0]);
    if (number.empty()) {
        whyNot_ = "Xvfb did not start (see " + (folder / "xvfb.txt").string() + ")";
        return;
    }
    name_ = ":" + number;
    // The handler is set for the whole process, not for this connection alone.
    XSetErrorHandler(IgnoreError);
    // Held locally until the checks below pass, so ready() stays false on an early return and the
    // connection is closed by its destructor.
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(name_.c_str());
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!connection->display) {
        whyNot_ = "cannot connect to Xvfb on " + name_;
        return;
    }
    if (!XTestQueryExtension(connection->display, &eventBase, &errorBase, &major, &minor)) {
        whyNot_ = "Xvfb on " + name_ + " has no XTest extension";
        return;
    }
    // From now on every window shown on the screen is heard of.
    XSelectInput(connection->display, DefaultRootWindow(connection->display), SubstructureNotifyMask);
    // Waits until the server has taken the selection, so a program started after the constructor
    // cannot show its window unnoticed.
    XSync(connection->display, False);
    connection_ = std::move(connection);
}

VirtualDisplay::~VirtualDisplay() {
    // The connection closes before the server stops, since Xlib treats a server lost under an open
    // connection as fatal. There is no server when the pipe could not be made.
    connection_.reset();
    if (!server_) return;
    server_->Signal(SIGTERM);
    server_->WaitForExit(kServerStopLimit);
}

// Events read here leave the queue, so a window already returned, or passed over for its title, is
// found again only if it is shown again.
std::optional<DisplayWindow> VirtualDisplay::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) {
    Display* display = connection_->display;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // Xlib may already have read events into its own queue, where poll() cannot see them, so
        // the queue is emptied before sleeping.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            char* shown = nullptr;
            const bool named = XFetchName(display, event.xmap.window, &shown) && shown && title == shown;
            if (shown) XFree(shown);
            if (!named) continue;
            XWindowAttributes attributes;
            Window child = 0;
            DisplayWindow window{event.xmap.window, {}, {}};
            XGetWindowAttributes(display, window.id, &attributes);
            // The attributes give a position relative to the parent, which a window manager may
            // change, so the corner is translated to the root window instead.
            XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &window.origin.x,
                                  &window.origin.y, &child);
            window.size = {attributes.width, attributes.height};
            return window;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{ConnectionNumber(display), POLLIN, 0};
        // A poll that times out goes round once more, giving the queue a last look before the
        // spent deadline ends the wait.
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) < 0) return std::nullopt;
    }
}

void VirtualDisplay::Focus(const DisplayWindow& window) {
    XSetInputFocus(connection_->display, window.id, RevertToPointerRoot, CurrentTime);
    XSync(connection_->display, False);
}

void VirtualDisplay::MovePointer(const DisplayWindow& window, glm::ivec2 point) {
    // XTest wants screen coordinates: with the window at (100, 50), point (20, 30) is sent as
    // (120, 80). The origin is the one found when the window appeared.
    const glm::ivec2 onScreen = window.origin + point;
    XTestFakeMotionEvent(connection_->display, DefaultScreen(connection_->display), onScreen.x, onScreen.y, CurrentTime);
    XSync(connection_->display, False);
}

// The press lands wherever the pointer is, so MovePointer comes first.
void VirtualDisplay::LeftButton(bool down) {
    XTestFakeButtonEvent(connection_->display, Button1, down ? True : False, CurrentTime);
    XSync(connection_->display, False);
}

void VirtualDisplay::Key(const std::string& name, bool down) {
    // XTest presses physical keys, so the key name becomes a keysym and then the keycode this
    // server's keyboard map has for it.
    const KeyCode code = XKeysymToKeycode(connection_->display, XStringToKeysym(name.c_str()));
    XTestFakeKeyEvent(connection_->display, code, down ? True : False, CurrentTime);
    XSync(connection_->display, False);
}

Picture VirtualDisplay::Grab(const DisplayWindow& window) {
    XImage* image = XGetImage(connection_->display, window.id, 0, 0, static_cast<unsigned>(window.size.x),
                              static_cast<unsigned>(window.size.y), AllPlanes, ZPixmap);
    if (!image) return {};
    // One channel of a pixel, from the visual's mask for it, as 0..1.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // The mask is shifted down until its lowest bit is set, which gives both the shift and the
        // channel's maximum. Mask 0xff0000 gives shift 16 and maximum 255, so a channel value of
        // 128 becomes about 0.5.
        int shift = 0;
        while (mask && !(mask & 1ul)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? static_cast<float>((pixel >> shift) & mask) / static_cast<float>(mask) : 0.0f;
    };
    Picture picture;
    picture.size = window.size;
    picture.pixels.reserve(static_cast<std::size_t>(window.size.x * window.size.y));
    // Pixels are added row by row from the top, the order Picture::At indexes them in.
    for (int y = 0; y < window.size.y; ++y)
        for (int x = 0; x < window.size.x; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.emplace_back(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                        channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

#else

// Empty, but defined, because the unique_ptr member needs a complete type to be destroyed.
struct VirtualDisplay::Connection {};

std::string VirtualDisplay::MissingTools() {
    return "the tests were built without libX11 and libXtst (Debian: libx11-dev, libxtst-dev)";
}

// No connection is ever made here, so ready() stays false and whyNot() gives the same text as
// MissingTools().
VirtualDisplay::VirtualDisplay(const std::filesystem::path&, glm::ivec2) : whyNot_(MissingTools()) {}
VirtualDisplay::~VirtualDisplay() = default;
std::optional<DisplayWindow> VirtualDisplay::WaitForWindow(const std::string&, std::chrono::milliseconds) {
    return std::nullopt;
}
void VirtualDisplay::Focus(const DisplayWindow&) {}
void VirtualDisplay::MovePointer(const DisplayWindow&, glm::ivec2) {}
void VirtualDisplay::LeftButton(bool) {}
void VirtualDisplay::Key(const std::string&, bool) {}
Picture VirtualDisplay::Grab(const DisplayWindow&) { return {}; }

#endif

}  // namespace scenetest
