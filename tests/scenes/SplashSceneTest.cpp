/*
 * Loads the splash scene through the menu fixture's driver and checks, by elapsed time, its fade,
 * its hand-over to the menu and the audio controllers left afterwards.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "menus/AlphaFade.h"
#include "play/SoundController.h"
#include "tests/scenes/MenuSceneFixture.h"

namespace {

using SplashSceneTest = scenetest::MenuSceneFixture;

TEST_F(SplashSceneTest, TheSplashGivesWayToTheMenuAfterSixSecondsAndKeepsOneAudioController) {
    engine::SceneManager::LoadScene("Splash");
    driver.RunFrame();
    driver.RunSeconds(1.5f);
    EXPECT_TRUE(At("/Canvas/fadeOut").GetComponent<FadeOutController>()->enabled());
    EXPECT_LT(At("/Canvas/fadeOut").GetComponent<engine::Image>()->color().a, 1.0f);
    // This brings the run to about 5.9 seconds, just short of the change; the 0.2 below takes it
    // to 6.1, just past it.
    driver.RunSeconds(4.4f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    driver.RunSeconds(0.2f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    driver.RunFrame();
    std::vector<SoundController*> controllers;
    engine::FindObjectsOfType(controllers, true);
    EXPECT_EQ(controllers.size(), 1u);
}

}  // namespace
