#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {

// The game's desktop window, through SDL2, with the GL context a renderer draws with:
// OpenGL 3.3 core where the driver has it, else OpenGL ES 3.0, else none at all (a video
// driver without GL, such as SDL's dummy one: the window still runs the game and
// clears nothing). It is resizable; its windowed size is remembered in the settings
// store ("WindowWidth", "WindowHeight") and so is whether it was full screen
// ("WindowFullscreen", 1 or 0), and a reopened window takes them back. The screen size
// the game sees (Screen) follows the window's size.
class GameWindow {
public:
    static constexpr glm::ivec2 kDefaultSize{1280, 720};
    static constexpr glm::ivec2 kSmallestSize{320, 240};
    static constexpr int kLargestSide = 16384;

    enum class GlKind { None, Core33, Es30 };

    // Null, with the reason, when SDL has no video (no display, no driver).
    static std::unique_ptr<GameWindow> Open(const std::string& title, std::string& whyNot);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Null when the window has no GL context.
    SDL_GLContext glContext() const { return context_; }
    GlKind glKind() const { return glKind_; }
    // Whether presenting waits for the display (vertical sync).
    bool syncedToDisplay() const { return synced_; }
    // The display's refresh rate in frames a second (60 when it does not say).
    int displayRate() const;

    // In window coordinates (pointer positions use them); the GL drawable may have more
    // pixels on a high-density display.
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;

    // Fills the GL drawable with the clear colour; nothing without a context.
    void Clear();
    // Shows what was drawn; nothing without a context.
    void SwapBuffers();

    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // The window's size changed (the player dragged it, or full screen came or went).
    void OnResized();

private:
    GameWindow(SDL_Window* window, SDL_GLContext context, GlKind kind, bool controllers);

    SDL_Window* window_;
    SDL_GLContext context_;
    GlKind glKind_;
    bool controllers_;  // the game pads' subsystem is ours to close
    bool synced_ = false;
    void (*glClearColor_)(float, float, float, float) = nullptr;
    void (*glClear_)(unsigned int) = nullptr;
};

}  // namespace engine
