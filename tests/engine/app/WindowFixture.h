#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/app/GameWindow.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace app_test {

#if defined(__SANITIZE_ADDRESS__)
#define VELOCOR_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELOCOR_TEST_UNDER_ASAN 1
#endif
#endif

// The GL drivers behind the offscreen driver (Mesa's, through EGL) leave allocations
// behind when they are unloaded, which LeakSanitizer cannot tell from the game's, so the
// sanitizer run tests the window without GL.
#ifdef VELOCOR_TEST_UNDER_ASAN
inline constexpr const char* kVideoDrivers[] = {"dummy"};
#else
inline constexpr const char* kVideoDrivers[] = {"offscreen", "dummy"};
#endif

// A window with no display behind it: SDL's offscreen video driver, or its dummy one
// where there is no offscreen one. Settings live in a fresh store in memory.
class WindowFixture : public testsupport::EngineFixture {
protected:
    WindowFixture() { engine::Prefs::Use(store); }
    // The window sets the screen's size; the tests after this one start at the default.
    ~WindowFixture() override { engine::Screen::setSize(engine::Screen::kDefaultSize); }

    std::unique_ptr<engine::GameWindow> OpenWindow() {
        std::string whyNot;
        for (const char* driver : kVideoDrivers) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (auto window = engine::GameWindow::Open("Velocor test", whyNot)) return window;
        }
        ADD_FAILURE() << "no window: " << whyNot;
        return nullptr;
    }

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    engine::SettingsStore store;
};

}  // namespace app_test
