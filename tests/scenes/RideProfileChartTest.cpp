// The ride's chart made the way a person makes it: the game executable run with
// --scenario and --profile, the PNG read back and looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "tests/scenes/GameProcess.h"

namespace {

using engine::Color;

// Runs the game executable as a separate process and judges its ride chart from outside, by exit
// status, output text and the PNG it leaves. ShortRide writes the scenario, RunGame plays it,
// ReadPng fills the picture, and PlotPixels counts the pixels whose colour passes a test. Two runs
// of one scenario are then compared byte for byte.
class RideProfileChartTest : public scenetest::GameProcess {
protected:
    // A returning player's short ride on level 1, the finger trembling on the slider.
    std::filesystem::path ShortRide() const {
        std::string text = "pref int VideoPlayCounter 1\npref int VehicleControls 1\nstart GamePlay\nwait 2.7\n";
        // 300 tenths make 30 s of riding; even tenths ask for 11.9 and odd ones for 12, so each
        // speed command differs from the one before.
        for (int tenth = 0; tenth < 300; ++tenth) text += tenth % 2 ? "speed 12\nwait 0.1\n" : "speed 11.9\nwait 0.1\n";
        return Scenario(text);
    }
    // A file that cannot be opened gives an empty string, not an error, so a missing second chart
    // fails the comparison.
    std::string Bytes(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Pixels of the plot's inside (clear of its frame) that pass.
    static int PlotPixels(const engine::Picture& picture, bool (*passes)(const Color&)) {
        int count = 0;
        // In a 1280 by 720 picture this scans x from 80 to 1199 and y from 60 to 649; a picture
        // smaller than the margins counts 0.
        for (int y = 60; y < picture.height - 70; ++y)
            for (int x = 80; x < picture.width - 80; ++x) count += passes(picture.PixelAt(x, y)) ? 1 : 0;
        return count;
    }

    std::filesystem::path chart = folder.path() / "profile.png";
    engine::Picture picture;
};

TEST_F(RideProfileChartTest, TheChartShowsTheRideAndTheSameRideDrawsTheSameChart) {
    const std::filesystem::path scenario = ShortRide();
    ASSERT_EQ(RunGame("--scenario '" + scenario.string() + "' --profile '" + chart.string() + "'"), 0) << Output();
    ASSERT_TRUE(engine::ReadPng(chart.string(), picture)) << Output();
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(PlotPixels(picture, [](const Color& c) { return c.b > 0.8f && c.r < 0.2f; }), 200) << "speed";
    EXPECT_GT(PlotPixels(picture, [](const Color& c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }), 200)
        << "vertical g";
    EXPECT_GT(PlotPixels(picture, [](const Color& c) { return c.r > 0.95f && c.g > 0.85f && c.b < 0.7f; }), 2000)
        << "the excitement zone";

    const std::filesystem::path again = folder.path() / "again.png";
    ASSERT_EQ(RunGame("--scenario '" + scenario.string() + "' --profile '" + again.string() + "'", "data2"), 0)
        << Output();
    EXPECT_EQ(Bytes(chart), Bytes(again));
}

TEST_F(RideProfileChartTest, NoRideNoChart) {
    // The script goes no further than the main menu, so there is no ride to chart.
    const std::filesystem::path scenario = Scenario("start MainMenu\nwait 1\n");
    EXPECT_EQ(RunGame("--scenario '" + scenario.string() + "' --profile '" + chart.string() + "'"), 1);
    EXPECT_NE(Output().find("no ride profile saved"), std::string::npos) << Output();
    EXPECT_FALSE(std::filesystem::exists(chart));
}

}  // namespace
