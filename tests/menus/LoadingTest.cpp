/*
 * Checks the loader that shows progress while a scene is loaded in the background, and the advert
 * it requests before gameplay. LoadThrough does the work for several tests: it starts a load by
 * name or build index, steps frames until the wanted scene is active and returns the label's text
 * after each frame. RecordingAds is created before the load, so that the calls made on the way are
 * captured.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/Loading.h"
#include "tests/menus/MenuFixture.h"
#include "tests/play/RecordingAds.h"

namespace {

TEST(LoadingPercentage, ReadsAsAHundredthsNumberAndASpacedPercentSign) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {
        {0.9f, "90 %"},  {0.455f, "45.5 %"},    {0.0f, "0 %"},
        {1.0f, "100 %"}, {0.12345f, "12.35 %"}, {0.00125f, "0.12 %"},  // 0.125 % lies half-way: the even hundredth wins
    };
    for (const auto& c : cases) EXPECT_EQ(Loading::PercentageText(c.progress), c.text) << c.progress;
}

class LoadingTest : public menutest::MenuFixture {
protected:
    LoadingTest() {
        // The order of registration gives the build indices: MainMenu is 0, GamePlay 1 and Credits
        // 2. The tests that load by index depend on it.
        engine::SceneManager::Register("MainMenu", [](engine::Scene&) {});
        engine::SceneManager::Register("GamePlay", [](engine::Scene&) {});
        engine::SceneManager::Register("Credits", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("MainMenu");
        frames(1);
    }

    // Loads the scene through a loader (by its build index when one is given) and lets
    // frames pass until the switch; the texts the loader showed on the way, in order.
    std::vector<std::string> LoadThrough(const std::string& scene, std::optional<int> buildIndex = std::nullopt) {
        engine::GameObject& object = engine::GameObject::Create("Loading");
        Loading& loading = object.AddComponent<Loading>();
        // The label outlives the loader's scene, so it still reads what was shown last.
        engine::GameObject& percentage = engine::GameObject::Create("LoadingPercentage");
        engine::GameObject::DontDestroyOnLoad(percentage);
        loading.LoadingPercentage = percentage.AddComponent<engine::Text>();
        loading.LoadingFiller =
            engine::GameObject::Create("LoadingFiller", &object.transform()).AddComponent<engine::Image>();
        if (buildIndex)
            loading.LoadScene(*buildIndex);
        else
            loading.LoadScene(scene);
        // Copied out of the loader now, since the loader is gone once its scene has been replaced
        // and must not be touched after that.
        const engine::Ref<engine::Text> label = loading.LoadingPercentage;
        std::vector<std::string> shown;
        // Ten frames is the limit, so a load that never completes ends the loop and fails the
        // caller's check instead of hanging. The scene name is needed even for a load by index,
        // because it decides when to stop.
        for (int frame = 0; frame < 10 && engine::SceneManager::GetActiveScene().name() != scene; ++frame) {
            frames(1);
            shown.push_back(label->text());
        }
        return shown;
    }
};

TEST_F(LoadingTest, TheGameplaySceneGetsOneInterstitialAndSwitchesOnceHeldAtNinetyPercent) {
    playtest::RecordingAds ads;
    const std::vector<std::string> shown = LoadThrough("GamePlay");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    ASSERT_FALSE(shown.empty());
    // The last text is 90 and not 100 percent, because the switch happens while progress is held
    // at 0.9.
    EXPECT_EQ(shown.back(), "90 %");
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitial(false)"), 1);
    // The spelling with a small p counts as the gameplay scene too, although the scene registered
    // here is GamePlay.
    EXPECT_TRUE(Loading::IsGameplayScene("Gameplay"));
}

TEST_F(LoadingTest, AnyOtherSceneLoadsWithoutAnInterstitial) {
    playtest::RecordingAds ads;
    LoadThrough("Credits");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Credits");
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(LoadingTest, ASceneLoadsByItsBuildIndexAsByItsName) {
    playtest::RecordingAds ads;
    const std::vector<std::string> shown = LoadThrough("GamePlay", 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "90 %");
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitial(false)"), 1);
}

TEST_F(LoadingTest, ABuildIndexThatNamesNoSceneLoadsNothing) {
    // The indices lie just outside the valid range 0 to 2, one on either side.
    for (const int index : {-1, 3}) {
        Loading& loading = engine::GameObject::Create("Loading").AddComponent<Loading>();
        loading.LoadScene(index);
        EXPECT_EQ(loading.asynchOperation, nullptr);
        EXPECT_TRUE(engine::Log::Contains("Loading: no scene has the build index " + std::to_string(index),
                                          engine::LogLevel::Error));
    }
    // Frames pass before the scene is checked, so that a switch started by mistake would have time
    // to show.
    frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(LoadingTest, ALoaderWithNothingToLoadDoesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Loading");
    Loading& loading = object.AddComponent<Loading>();
    loading.LoadingPercentage = engine::GameObject::Create("LoadingPercentage").AddComponent<engine::Text>();
    frames(3);
    EXPECT_EQ(loading.LoadingPercentage->text(), "");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

}  // namespace
