/*
 * Checks how a game window opens and how its driver turns SDL events into game state, using SDL's
 * invisible video drivers. The window tests store settings in Prefs and then open a window,
 * because the settings are read on opening. The driver tests queue SDL events, call Step once to
 * consume them, and then read Input, Pointer, Screen, Prefs or AudioListener. The SDL queue and
 * hints, like those static classes, belong to the whole process, so the fixtures clear or restore
 * what would leak from one step or test into the next.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/app/FrameLoop.h"
#include "engine/app/GameWindow.h"
#include "engine/app/WindowDriver.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Screen.h"
#include "tests/engine/app/WindowFixture.h"

using engine::AudioListener;
using engine::GameWindow;
using engine::Input;
using engine::Prefs;

namespace {

// Opens no window by itself, so each test can fill Prefs first; a size stored after the opening
// would come too late to be used.
class GameWindowTest : public app_test::WindowFixture {};

TEST_F(GameWindowTest, OpensAtTheRememberedSizeAndTheScreenFollowsIt) {
    Prefs::SetInt("WindowWidth", 800);
    Prefs::SetInt("WindowHeight", 600);
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), glm::ivec2(800, 600));
    EXPECT_EQ(engine::Screen::size(), glm::vec2(800.0f, 600.0f));
    // No full-screen setting was stored, and the fixture's store starts fresh, so the window opens
    // as an ordinary one.
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(GameWindowTest, AnUnusableRememberedSizeOpensAtTheDefault) {
    // One bad side is enough to discard both: 800x0 has a usable width, yet the window opens at
    // kDefaultSize and not 800 wide. The list tries a width that is too small, a zero height, a
    // height one past the largest side, and a negative pair.
    for (glm::ivec2 stored : {glm::ivec2(319, 600), glm::ivec2(800, 0), glm::ivec2(800, GameWindow::kLargestSide + 1),
                              glm::ivec2(-5, -5)}) {
        // Emptied in each round, so the warning checked below must come from this opening and not
        // from the size before it.
        engine::Log::Clear();
        Prefs::SetInt("WindowWidth", stored.x);
        Prefs::SetInt("WindowHeight", stored.y);
        auto window = OpenWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->size(), GameWindow::kDefaultSize) << stored.x << "x" << stored.y;
        EXPECT_FALSE(engine::Log::entries().empty());
        EXPECT_EQ(engine::Log::entries().front().level, engine::LogLevel::Warning);
    }
}

// The lower limit is inclusive: a stored size equal to kSmallestSize is used as it is, not
// replaced by the default.
TEST_F(GameWindowTest, TheSmallestUsableSizeIsKept) {
    Prefs::SetInt("WindowWidth", GameWindow::kSmallestSize.x);
    Prefs::SetInt("WindowHeight", GameWindow::kSmallestSize.y);
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), GameWindow::kSmallestSize);
}

// With no display SDL settles for a driver that shows nothing: unless a test or a run asks
// for it by name, that is no window, and the game plays headless instead.
TEST_F(GameWindowTest, NoDisplayIsNoWindowUnlessAnInvisibleDriverIsAskedFor) {
    const char* const variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies, because the pointers getenv returns need not stay valid once the variables are
    // unset.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : variables)
        if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    for (const char* name : variables) unsetenv(name);
    // OpenWindow in an earlier test leaves its driver's name in this hint, which would count as
    // asking for an invisible driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    std::string whyNot;
    std::unique_ptr<GameWindow> window = GameWindow::Open("Velocor test", whyNot);
    // Restored before the first check, since a failed assertion or a skip leaves the test at once.
    // Variables that were not set before stay unset.
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    // A machine may still reach a real display by another route; then there is nothing to test. A
    // window on an invisible driver is the failure this test looks for.
    if (window) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        ASSERT_NE(driver, "offscreen") << "a window nobody can see";
        ASSERT_NE(driver, "dummy") << "a window nobody can see";
        GTEST_SKIP() << "this machine reaches a display without DISPLAY, through " << driver;
    }
    EXPECT_THAT(whyNot, testing::StartsWith("no display (SDL found only its \""));

    // OpenWindow sets the hint again, so the machine that has just refused a window must now give
    // one.
    EXPECT_TRUE(OpenWindow()) << "asked for by name, the offscreen driver still opens one";
}

class WindowDriverTest : public app_test::WindowFixture {
protected:
    void SetUp() override {
        window = OpenWindow();
        ASSERT_TRUE(window);
        // The driver is built on the window and the engine, so the window has to exist first and
        // TearDown releases the two in the opposite order.
        driver = std::make_unique<engine::WindowDriver>(engine, *window);
        driver->setRender([this] { ++rendered; });
        windowId = SDL_GetWindowID(window->sdlWindow());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window said
        // The first step is taken here, so the tests start from a driver that is already running
        // and compare counters with earlier readings, not with zero.
        ASSERT_TRUE(driver->Step());
    }
    void TearDown() override {
        driver.reset();
        window.reset();
        EngineFixture::TearDown();
    }

    // Fills in the key code and leaves the scancode zero, so a test that expects a key's name
    // depends on the key code alone.
    void Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    // Takes x and y as SDL reports them, in pixels from the window's top left corner.
    void MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<engine::WindowDriver> driver;
    Uint32 windowId = 0;
    // Counts calls of the render callback, so drawing can be compared with framesRun, which counts
    // frames.
    int rendered = 0;
};

TEST_F(WindowDriverTest, EachStepRunsOneFrameAndDrawsIt) {
    const auto before = driver->framesRun();
    const int drawn = rendered;
    ASSERT_TRUE(driver->Step());
    ASSERT_TRUE(driver->Step());
    EXPECT_EQ(driver->framesRun(), before + 2);
    EXPECT_EQ(rendered, drawn + 2);
}

TEST_F(WindowDriverTest, KeysReachInputByNameForTheFrameThatFollows) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_LEFT);
    ASSERT_TRUE(driver->Step());
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetKey("Left"));
    // Two keys for the same direction do not add up: the sum written here is -1, not -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f + 1.0f - 1.0f);  // A and Left, both leftwards
    Key(SDL_KEYUP, SDLK_ESCAPE);
    ASSERT_TRUE(driver->Step());
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    // A had no key-up event, so it is still held one frame later.
    EXPECT_TRUE(Input::GetKey("A"));
}

TEST_F(WindowDriverTest, TheMousePressesThePointerInScreenPixelsFromTheBottom) {
    const int height = window->size().y;
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    ASSERT_TRUE(driver->Step());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL measures y from the top and Input from the bottom: in a window 600 high, a press at y 50
    // would read as 550.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100.0f, static_cast<float>(height - 50)));
    EXPECT_TRUE(engine::Pointer::isDown());

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = 120;
    motion.motion.y = 40;
    motion.motion.xrel = 20;
    motion.motion.yrel = -10;
    Push(motion);
    ASSERT_TRUE(driver->Step());
    // Motion is scaled by a tenth: 20 pixels give 2.0. The y axis is flipped as well, so SDL's
    // -10, which is upwards, gives +1.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
    ASSERT_TRUE(driver->Step());
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // no motion in this frame

    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 40);
    ASSERT_TRUE(driver->Step());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(engine::Pointer::isDown());
}

TEST_F(WindowDriverTest, FingersBecomeTouchesInScreenPixels) {
    const glm::vec2 size(window->size());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives a finger's place as fractions of the window from the top left. In an 800x600
    // window, 0.5 and 0.25 would become x 400 and y 450 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    ASSERT_TRUE(driver->Step());
    ASSERT_EQ(Input::touchCount(), 1);
    const engine::Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.phase, engine::TouchPhase::Began);
    EXPECT_EQ(touch.position, glm::vec2(size.x * 0.5f, size.y * 0.75f));
}

TEST_F(WindowDriverTest, AGamePadsTriggerIsAnAxisAndItsAButtonFires) {
    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The top of SDL's signed 16-bit axis range, which must come out as exactly 1.
    trigger.caxis.value = 32767;
    Push(trigger);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(button);
    ASSERT_TRUE(driver->Step());
    EXPECT_FLOAT_EQ(Input::GetAxis("RightTrigger"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(WindowDriverTest, LosingTheFocusFreezesTheGameAndHoldsItsSoundUntilItComesBack) {
    // Runs with the game's own pause off and then on: getting the focus back must restore what the
    // game had chosen, not simply switch the sound on.
    for (bool pausedByTheGame : {false, true}) {
        AudioListener::setPause(pausedByTheGame);
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        ASSERT_TRUE(driver->Step());
        // Read after the step that saw the focus go, so the check covers only the next step, which
        // must neither run a frame nor draw.
        const auto frozenAt = driver->framesRun();
        const int drawn = rendered;
        ASSERT_TRUE(driver->Step());
        EXPECT_TRUE(driver->frozen());
        EXPECT_TRUE(AudioListener::pause());
        EXPECT_EQ(driver->framesRun(), frozenAt);
        EXPECT_EQ(rendered, drawn);

        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(driver->Step());
        EXPECT_FALSE(driver->frozen());
        EXPECT_EQ(AudioListener::pause(), pausedByTheGame);
        EXPECT_EQ(driver->framesRun(), frozenAt + 1);
    }
}

TEST_F(WindowDriverTest, ClosingTheWindowOrAskingToStopEndsTheRun) {
    // The unary plus turns each lambda into a plain function pointer, giving both the one type
    // that the braced list needs.
    for (auto end : {+[] { SDL_Event e{}; e.type = SDL_QUIT; SDL_PushEvent(&e); },
                     +[] { engine::FrameLoop::RequestStop(); }}) {
        // A driver that has ended is not reused. The new one's first step must succeed, which
        // shows that the end of the previous round does not carry over.
        driver = std::make_unique<engine::WindowDriver>(engine, *window);
        ASSERT_TRUE(driver->Step());
        end();
        EXPECT_FALSE(driver->Step());
    }
    driver = std::make_unique<engine::WindowDriver>(engine, *window);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(driver->Step());
    // Ties this ending to the window's close event rather than to the stop request of the last
    // round.
    EXPECT_TRUE(driver->closed());
}

TEST_F(WindowDriverTest, F11AndAltEnterSwitchFullScreenAndItIsRemembered) {
    Key(SDL_KEYDOWN, SDLK_F11);
    ASSERT_TRUE(driver->Step());
    if (!window->fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
    EXPECT_EQ(Prefs::GetInt("WindowFullscreen"), 1);
    // Starts from the full screen that F11 left, so Alt+Enter has to switch back, and the stored
    // setting goes from 1 to 0.
    Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(driver->Step());
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(Prefs::GetInt("WindowFullscreen"), 0);
}

TEST_F(WindowDriverTest, AResizedWindowIsRememberedAndTheScreenFollows) {
    SDL_SetWindowSize(window->sdlWindow(), 1000, 700);
    // Pushed by hand so that the test does not depend on the video driver sending it. Its size
    // fields are zero, so the 1000x700 below can only come from asking the window itself.
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    ASSERT_TRUE(driver->Step());
    EXPECT_EQ(window->size(), glm::ivec2(1000, 700));
    EXPECT_EQ(Prefs::GetInt("WindowWidth"), 1000);
    EXPECT_EQ(Prefs::GetInt("WindowHeight"), 700);
    EXPECT_EQ(engine::Screen::size(), glm::vec2(1000.0f, 700.0f));
}

}  // namespace
