/*
 * Opens an SDL window, trying desktop GL, then GL ES, then no GL, and ties its size to Screen and
 * the stored settings. Open does the steps that can stop a window from existing and undoes what it
 * started when it gives up; on success the GameWindow owns the handles and subsystems, and its
 * destructor releases them. Sizes flow out through OnResized, which the constructor and
 * SetFullscreen call themselves, while a resize by the player must be reported to it by the event
 * loop.
 */
#include "engine/app/GameWindow.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr unsigned int kGlColorBufferBit = 0x00004000;  // GL_COLOR_BUFFER_BIT

bool SideFits(int side, int smallest) { return side >= smallest && side <= GameWindow::kLargestSide; }

// The remembered windowed size, or the default when none is stored or it is unusable.
glm::ivec2 RememberedSize() {
    // Only when both keys are missing is the default taken silently; a single stored side still
    // goes through the check below.
    if (!Prefs::HasKey("WindowWidth") && !Prefs::HasKey("WindowHeight")) return GameWindow::kDefaultSize;
    const glm::ivec2 stored{Prefs::GetInt("WindowWidth"), Prefs::GetInt("WindowHeight")};
    // Both sides must fit: 1920x100 is refused because 100 is below the smallest height of 240.
    if (SideFits(stored.x, GameWindow::kSmallestSize.x) && SideFits(stored.y, GameWindow::kSmallestSize.y))
        return stored;
    Log::Warning("Window: the remembered size " + std::to_string(stored.x) + "x" + std::to_string(stored.y) +
                 " is unusable; opening at the default size");
    return GameWindow::kDefaultSize;
}

void AskForGl(GameWindow::GlKind kind) {
    const bool es = kind == GameWindow::GlKind::Es30;
    // Attributes are global to SDL and read when a window and its context are created, so each
    // attempt starts by clearing those of the one before.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool IsInvisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether the video driver was named by the SDL_VIDEODRIVER hint or variable.
bool DriverAskedFor() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint != nullptr && *hint != '\0';
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back on a driver that shows nothing; a window there is
    // one only when asked for by name (tests, and runs that want pictures alone).
    if (const std::string driver = SDL_GetCurrentVideoDriver(); IsInvisibleDriver(driver) && !DriverAskedFor()) {
        whyNot = "no display (SDL found only its \"" + driver + "\" video driver)";
        // SDL counts the starts of a subsystem, so this balances the one above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A game pad is welcome but not needed.
    const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers) Log::Info(std::string("Window: game pads are unavailable: ") + SDL_GetError());

    const glm::ivec2 size = RememberedSize();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (Prefs::GetInt("WindowFullscreen") == 1 ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
    // Shares the title, size and flags between the attempts; only the GL flag differs.
    auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags | extra);
    };
    // Each kind gets a new window, since the attributes have to be set before the window is
    // created.
    for (GlKind kind : {GlKind::Core33, GlKind::Es30}) {
        AskForGl(kind);
        SDL_Window* window = create(SDL_WINDOW_OPENGL);
        if (!window) continue;
        if (SDL_GLContext context = SDL_GL_CreateContext(window))
            return std::unique_ptr<GameWindow>(new GameWindow(window, context, kind, controllers));
        SDL_DestroyWindow(window);
    }
    // Copied now, because the next window attempt may replace SDL's error text.
    const std::string glFault = SDL_GetError();
    if (SDL_Window* window = create(0)) {
        Log::Info("Window: no GL context (" + glFault + "); the window shows nothing");
        return std::unique_ptr<GameWindow>(new GameWindow(window, nullptr, GlKind::None, controllers));
    }
    whyNot = std::string("no window: ") + SDL_GetError();
    // Balances only a start that succeeded, as the destructor does with controllers_.
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

GameWindow::GameWindow(SDL_Window* window, SDL_GLContext context, GlKind kind, bool controllers)
    : window_(window), context_(context), glKind_(kind), controllers_(controllers) {
    if (context_) {
        // Needs a current context, which SDL_GL_CreateContext has just made this one. SDL returns
        // 0 when the interval was accepted.
        synced_ = SDL_GL_SetSwapInterval(1) == 0;
        // Looked up at run time, so the class needs no GL header or loader. Either pointer may be
        // null, which Clear checks.
        glClearColor_ = reinterpret_cast<void (*)(float, float, float, float)>(SDL_GL_GetProcAddress("glClearColor"));
        glClear_ = reinterpret_cast<void (*)(unsigned int)>(SDL_GL_GetProcAddress("glClear"));
        Log::Info(kind == GlKind::Core33 ? "Window: OpenGL 3.3 core" : "Window: OpenGL ES 3.0");
    }
    SDL_SetWindowMinimumSize(window_, kSmallestSize.x, kSmallestSize.y);
    // Gives Screen its size before the first frame, without waiting for a resize event.
    OnResized();
}

GameWindow::~GameWindow() {
    // The context goes before its window, and the video subsystem last, since both depend on it.
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GameWindow::displayRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The tests run in order because mode is filled in only when the call succeeds, and SDL uses a
    // rate of 0 for unknown.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

glm::ivec2 GameWindow::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GameWindow::drawableSize() const {
    if (!context_) return size();
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void GameWindow::Clear() {
    if (!glClear_ || !glClearColor_) return;
    glClearColor_(0.45f, 0.7f, 0.95f, 1.0f);
    glClear_(kGlColorBufferBit);
}

void GameWindow::SwapBuffers() {
    if (context_) SDL_GL_SwapWindow(window_);
}

// The desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so this test recognises it
// too.
bool GameWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GameWindow::SetFullscreen(bool fullscreen) {
    // On failure the stored setting stays as it was, still matching the window.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: full screen could not be changed: ") + SDL_GetError());
        return;
    }
    Prefs::SetInt("WindowFullscreen", fullscreen ? 1 : 0);
    OnResized();
}

void GameWindow::OnResized() {
    const glm::ivec2 now = size();
    // A size with a side of 0 is not passed on, so Screen is never given an empty area from here.
    if (now.x >= 1 && now.y >= 1) Screen::setSize(glm::vec2(now));
    // Only the windowed size is worth remembering: full screen takes the display's.
    if (fullscreen() || !SideFits(now.x, kSmallestSize.x) || !SideFits(now.y, kSmallestSize.y)) return;
    // Writes only a changed side, because dragging the window's edge can bring many resize calls.
    if (Prefs::GetInt("WindowWidth") != now.x) Prefs::SetInt("WindowWidth", now.x);
    if (Prefs::GetInt("WindowHeight") != now.y) Prefs::SetInt("WindowHeight", now.y);
}

}  // namespace engine
