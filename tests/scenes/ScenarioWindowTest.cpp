// A scripted session shown in a window (--window) as it plays, with no display behind
// the window: SDL's offscreen video driver, or its dummy one.

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/app/WindowFixture.h"
#include "tests/scenes/GameProcess.h"

namespace {

class ScenarioWindowTest : public scenetest::GameProcess {};

TEST_F(ScenarioWindowTest, AScenarioShownInAWindowPlaysToItsEndAndDumpsAsItWould) {
    const std::string scenario = Scenario("pref int VideoPlayCounter 1\npref int VehicleControls 1\n"
                                          "start GamePlay\nwait 1\nkey Escape\nwait 0.5\ndump shown\n")
                                     .string();
    for (const char* driver : app_test::kVideoDrivers) {
        const int status = RunGame("--window --scenario '" + scenario + "'", "data", std::string("SDL_VIDEODRIVER=") + driver);
        if (Output().find("--window: no video") != std::string::npos) continue;  // no such driver here
        EXPECT_EQ(status, 0) << driver << ":\n" << Output();
        EXPECT_NE(Output().find(R"("label":"shown","scene":"GamePlay")"), std::string::npos) << Output();
        return;
    }
    FAIL() << "no video driver opened a window:\n" << Output();
}

}  // namespace
