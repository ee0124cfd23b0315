// Screenshots taken the way a person takes them: the game executable run headless with
// --screenshot, the PNG read back and looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "tests/scenes/GameProcess.h"

namespace {

using engine::Color;

class ScreenshotTest : public scenetest::GameProcess {
protected:
    // Whether any pixel in the part of the picture given as fractions of it passes.
    static bool AnyPixel(const engine::Picture& picture, float left, float top, float right, float bottom,
                         const std::function<bool(const Color&)>& passes) {
        for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); ++y)
            for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x)
                if (passes(picture.PixelAt(x, y))) return true;
        return false;
    }
    static std::size_t ColourCount(const engine::Picture& picture) {
        std::set<std::tuple<float, float, float>> colours;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Color c = picture.PixelAt(x, y);
                colours.emplace(c.r, c.g, c.b);
            }
        return colours.size();
    }

    std::filesystem::path shot = folder.path() / "shot.png";
    engine::Picture picture;
};

TEST_F(ScreenshotTest, AfterARideThePictureShowsTheCoasterOnItsRailsInThePark) {
    const std::filesystem::path scenario =
        // No ad fills, so no banner covers the bottom of the picture.
        Scenario("pref int VehicleControls 1\nads nofill\nstart GamePlay\npress Task_1.Skip_Button()\nwait 3\nspeed 12\nwait 2\n");
    ASSERT_EQ(RunGame("--scenario '" + scenario.string() + "' --screenshot '" + shot.string() + "' --size 320 180"), 0)
        << Output();
    ASSERT_TRUE(engine::ReadPng(shot.string(), picture)) << Output();
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 180);
    EXPECT_GT(ColourCount(picture), 8u);
    // The main camera rides behind the cart: the blue coaster below the middle, the red
    // rails ahead of it, the green ground at the sides.
    EXPECT_TRUE(AnyPixel(picture, 0.4f, 0.55f, 0.6f, 0.9f,
                         [](const Color& c) { return c.b > c.r + 0.3f && c.b > c.g + 0.2f; }));
    EXPECT_TRUE(
        AnyPixel(picture, 0.4f, 0.3f, 0.6f, 0.6f, [](const Color& c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }));
    EXPECT_TRUE(
        AnyPixel(picture, 0.0f, 0.6f, 0.2f, 1.0f, [](const Color& c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }));
}

TEST_F(ScreenshotTest, APlainRunOfTheGameplaySceneIsShotAtTheSecondsAsked) {
    ASSERT_EQ(RunGame("--screenshot '" + shot.string() + "' --at 0.5 --size 200 100"), 0) << Output();
    ASSERT_TRUE(engine::ReadPng(shot.string(), picture)) << Output();
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 100);
    EXPECT_GT(ColourCount(picture), 1u);
}

TEST_F(ScreenshotTest, AScenarioThatStopsShortSavesNoPicture) {
    const std::filesystem::path scenario = Scenario("start GamePlay\npress NoSuch.Button()\n");
    EXPECT_EQ(RunGame("--scenario '" + scenario.string() + "' --screenshot '" + shot.string() + "'"), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
