/*
 * Checks which addresses Application agrees to open, what it logs and records about them, and that
 * Quit reaches the installed handler.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/menus/MenuFixture.h"

namespace {

using ApplicationTest = menutest::MenuFixture;

TEST_F(ApplicationTest, OnlyWebAddressesAreOpenedAndEveryOneTakenIsRecorded) {
    struct Case {
        const char* url;
        bool taken;
    };
    // The scheme may be in either case, but it must stand at the very start, a host must follow
    // it, and a space or line break anywhere refuses the address.
    const Case cases[] = {
        {"https://store.example.invalid/details?id=a.b", true},
        {"HTTP://example.invalid/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n--flag", false},
        {"-https://example.invalid/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Starting from an empty log ties the warning, or its absence, to this address alone.
        engine::Log::Clear();
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.taken) << c.url;
        const std::string refusal =
            "Refused to open \"" + std::string(c.url) + "\": only http and https addresses are opened";
        EXPECT_EQ(engine::Log::Contains(refusal, engine::LogLevel::Warning), !c.taken) << c.url;
    }
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://store.example.invalid/details?id=a.b", "HTTP://example.invalid/"}));
    EXPECT_FALSE(engine::Application::desktopOpening()) << "tests hand nothing to the desktop";
}

TEST_F(ApplicationTest, QuitRunsTheHandlerTheMainLoopInstalled) {
    int stops = 0;
    engine::Application::setQuitHandler([&] { ++stops; });
    engine::Application::Quit();
    // The handler holds a reference to the local stops, so it must be removed before this function
    // returns.
    engine::Application::setQuitHandler(nullptr);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
