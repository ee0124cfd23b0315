#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/AlphaFade.h"
#include "menus/SplashUI.h"
#include "tests/menus/MenuFixture.h"

namespace {

class FadeTest : public menutest::MenuFixture {
protected:
    template <class Fade>
    Fade& MakeFade(glm::vec4 color) {
        engine::GameObject& object = engine::GameObject::Create("Cover");
        object.AddComponent<engine::Image>().setColor(color);
        Fade& fade = object.AddComponent<Fade>();
        // Switched off at once, so that the test decides when the fade begins and can look at the
        // image right after that.
        fade.setEnabled(false);
        return fade;
    }
    static float Alpha(const engine::Component& fade) { return fade.GetComponent<engine::Image>()->color().a; }
};

TEST_F(FadeTest, FadeOutStartsFromOpaqueBlackAndClearsInTwoSeconds) {
    FadeOutController& fade = MakeFade<FadeOutController>({1.0f, 0.0f, 0.0f, 0.3f});
    fade.setEnabled(true);
    EXPECT_EQ(glm::vec3(fade.GetComponent<engine::Image>()->color()), glm::vec3(0.0f));
    // 60 frames are one second, half of the fade; together with the next 62 they last 2.03 s, just
    // past its end.
    frames(60);
    EXPECT_NEAR(Alpha(fade), 0.5f, 0.02f);
    frames(62);
    EXPECT_EQ(Alpha(fade), 0.0f);
    EXPECT_FALSE(fade.enabled());
}

TEST_F(FadeTest, FadeInKeepsTheImagesColourAndStopsAtOpaque) {
    FadeInController& fade = MakeFade<FadeInController>({0.2f, 0.4f, 0.6f, 0.25f});
    fade.setEnabled(true);
    frames(15);
    // A quarter of a second covers half the way from 0.25 to 1: 0.25 + 0.375 = 0.625.
    EXPECT_NEAR(Alpha(fade), 0.625f, 0.001f);
    frames(17);
    EXPECT_EQ(Alpha(fade), 1.0f);
    EXPECT_EQ(glm::vec3(fade.GetComponent<engine::Image>()->color()), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_FALSE(fade.enabled());

    FadeInController& opaque = MakeFade<FadeInController>({1.0f, 1.0f, 1.0f, 1.0f});
    opaque.setEnabled(true);
    EXPECT_FALSE(opaque.enabled()) << "nothing to do but stop";
}

TEST_F(FadeTest, FrozenTimeHoldsBothFades) {
    FadeInController& in = MakeFade<FadeInController>({0.0f, 0.0f, 0.0f, 0.5f});
    FadeOutController& out = MakeFade<FadeOutController>({0.0f, 0.0f, 0.0f, 0.5f});
    engine::Time::setTimeScale(0.0f);
    frames(1);
    in.setEnabled(true);
    out.setEnabled(true);
    frames(30);
    EXPECT_EQ(Alpha(in), 0.5f);
    // Enabling the fade-out sets the image opaque even in frozen time; only the fading after that
    // waits for the clock.
    EXPECT_EQ(Alpha(out), 1.0f);
    EXPECT_TRUE(in.enabled() && out.enabled());
}

class SplashUITest : public menutest::MenuFixture {
protected:
    SplashUITest() {
        engine::SceneManager::Register("Splash", [](engine::Scene&) {});
        engine::SceneManager::Register("MainMenu", [this](engine::Scene&) { ++menuLoads; });
        engine::SceneManager::LoadScene("Splash");
        frames(1);
    }
    int menuLoads = 0;
};

TEST_F(SplashUITest, TheButtonLeavesForTheMenuOnceAndTheScreenStaysAwake) {
    // Cleared first, so that the true found later can only have been set by the splash screen.
    engine::Application::setScreenNeverSleeps(false);
    MakeSoundController();
    engine::GameObject& object = engine::GameObject::Create("SplashUI");
    SplashUI& splash = object.AddComponent<SplashUI>();
    splash.Loading_txt = engine::GameObject::Create("Loading_txt").AddComponent<engine::Text>();
    engine::GameObject& logo = engine::GameObject::Create("hideObj[0]");
    splash.hideObj = {logo};
    frames(1);
    EXPECT_TRUE(engine::Application::screenNeverSleeps());
    EXPECT_TRUE(splash.soundController->source()->isPlaying());

    splash.SceneChange();
    splash.SceneChange();
    // The logo and label are read before more frames run, because the scene switch takes the
    // splash screen's objects with it.
    EXPECT_FALSE(logo.activeSelf());
    EXPECT_EQ(splash.Loading_txt->text(), "Loading...");
    frames(2);
    EXPECT_EQ(menuLoads, 1);
}

}  // namespace
