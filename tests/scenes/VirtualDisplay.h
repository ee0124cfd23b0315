#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tests/scenes/ChildProcess.h"

namespace scenetest {

// A rectangle of a window's pixels: origin at the top-left corner, `max` excluded.
struct PixelRect {
    glm::ivec2 min{0};
    glm::ivec2 max{0};
};

// What a window showed, in colours of 0..1, row 0 at the top.
struct Picture {
    glm::ivec2 size{0};
    std::vector<glm::vec3> pixels;

    bool empty() const { return pixels.empty(); }
    glm::vec3 At(glm::ivec2 point) const;
    glm::vec3 MeanOver(const PixelRect& rect) const;
    // How many pixels of the rectangle lie within `tolerance` of the colour in every channel.
    int CountNear(const PixelRect& rect, glm::vec3 color, float tolerance) const;
    int DistinctColors() const;
};

// Whether two colours lie within `tolerance` of each other in every channel.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance);

// A top-level window of a program on the display.
struct DisplayWindow {
    unsigned long id = 0;  // the X window
    glm::ivec2 origin{0};  // its top-left corner on the screen
    glm::ivec2 size{0};
};

// An X server of our own with no screen behind it (Xvfb on a display number it picks
// itself, so parallel runs never collide), and a connection to it that watches windows
// appear, sends input the way devices do (the XTest extension: the server cannot tell it
// from a real mouse and keyboard) and reads back what a window shows.
class VirtualDisplay {
public:
    // Why these tests cannot run on this machine (no Xvfb, or built without libXtst);
    // empty when they can.
    static std::string MissingTools();

    // Starts the server, its output in `folder`; see ready() and whyNot().
    VirtualDisplay(const std::filesystem::path& folder, glm::ivec2 screenSize);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return connection_ != nullptr; }
    const std::string& whyNot() const { return whyNot_; }
    // The DISPLAY a program is started with.
    const std::string& name() const { return name_; }

    // Waits for a top-level window with that title to be shown, which may have happened
    // since the server started; none after `limit`.
    std::optional<DisplayWindow> WaitForWindow(const std::string& title, std::chrono::milliseconds limit);
    // Gives the window the keyboard.
    void Focus(const DisplayWindow& window);

    // The pointer moves to a point of the window; the left button goes down or up there.
    void MovePointer(const DisplayWindow& window, glm::ivec2 point);
    void LeftButton(bool down);
    // A key (an X key name: "Right", "Escape") goes down or up.
    void Key(const std::string& name, bool down);

    // What the window shows now; empty when it cannot be read.
    Picture Grab(const DisplayWindow& window);

private:
    struct Connection;

    std::string whyNot_;
    std::string name_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace scenetest
