// The plain data of drawing: textures, sky settings and line lists refuse what they
// cannot show.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/LineList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Feeds the plain drawing data input it cannot use: byte counts that do not match a texture's
// size, a sky that is not a sky material, line ends that are NaN or infinite, pixels outside a
// picture. The log and the render settings are static and outlive a single test, so the
// constructor empties the one and resets the other, which lets a test count log entries exactly.
// The destructor resets the settings again, so a sky set here does not reach later tests.
class RenderDataTest : public ::testing::Test {
protected:
    RenderDataTest() {
        Log::setEcho(false);
        Log::Clear();
        RenderSettings::Reset();
    }
    ~RenderDataTest() override { RenderSettings::Reset(); }
};

TEST_F(RenderDataTest, ATextureRefusesSizesAndPixelCountsThatDoNotAgreeAndKeepsWhatItHad) {
    Texture texture;
    texture.name = "Sticker";
    const std::vector<std::uint8_t> four(16, 7);
    ASSERT_TRUE(texture.SetPixels(2, 2, four));
    const std::uint64_t version = texture.version();
    struct Case {
        int width, height;
        std::size_t bytes;
    };
    // A pixel takes 4 bytes, so 2x2 needs exactly 16, and 15 and 17 miss on either side. -1 by -4
    // multiplies out to 4 pixels and 16 bytes, so only a look at the signs refuses it. The last
    // case has the right count and fails on its width alone.
    for (const Case& c : {Case{2, 2, 15}, Case{2, 2, 17}, Case{0, 4, 0}, Case{-1, -4, 16},
                          Case{Texture::kMaxSize + 1, 1, (Texture::kMaxSize + 1) * 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<std::uint8_t> pixels(c.bytes, 1);
        EXPECT_FALSE(texture.SetPixels(c.width, c.height, pixels));
    }
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.pixels(), four);
    EXPECT_EQ(texture.version(), version);
    // One entry for each refused case; the accepted call before them logged nothing.
    ASSERT_EQ(Log::entries().size(), 5u);
    for (const LogEntry& entry : Log::entries()) EXPECT_NE(entry.message.find("'Sticker'"), std::string::npos);

    // The limit itself is still allowed.
    const std::vector<std::uint8_t> widest(Texture::kMaxSize * 4, 1);
    EXPECT_TRUE(texture.SetPixels(Texture::kMaxSize, 1, widest));
}

TEST_F(RenderDataTest, OnlyASkyMaterialBecomesTheSky) {
    const MaterialPtr day = MakeDaySky();
    RenderSettings::setSkybox(day);
    auto plain = std::make_shared<Material>(Material::Shader::Unlit);
    plain->name = "Paint";
    RenderSettings::setSkybox(plain);
    EXPECT_EQ(RenderSettings::skybox(), day);
    EXPECT_TRUE(Log::Contains("Sky material 'Paint' ignored: it does not use the Sky shader", LogLevel::Warning));
    RenderSettings::setSkybox(nullptr);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST_F(RenderDataTest, TheTwoSkiesDiffer) {
    const SkyGradient day = MakeDaySky()->skyGradient(), sunset = MakeSunsetSky()->skyGradient();
    EXPECT_NE(day.horizon, sunset.horizon);
    EXPECT_NE(day.zenith, sunset.zenith);
}

TEST_F(RenderDataTest, ALineWithAnEndThatIsNotANumberIsLeftOut) {
    LineList lines;
    lines.Add({0, 0, 0}, {1, 0, 0}, Color::White());
    lines.Add({NAN, 0, 0}, {1, 0, 0}, Color::White());
    lines.Add({0, 0, 0}, {1, INFINITY, 0}, Color::White());
    EXPECT_EQ(lines.lineCount(), 1);
    lines.Clear();
    EXPECT_TRUE(lines.empty());
}


TEST_F(RenderDataTest, APixelOutsideThePictureIsTransparentBlack) {
    const Picture image{2, 1, {10, 20, 30, 255, 255, 0, 0, 255}};
    EXPECT_EQ(image.PixelAt(1, 0), (Color{1, 0, 0, 1}));
    for (const auto& [x, y] : {std::pair{2, 0}, {0, 1}, {-1, 0}, {0, -1}}) EXPECT_EQ(image.PixelAt(x, y), Color::Clear());
}

}  // namespace
}  // namespace engine
