// Translucent surfaces, the sky and debug lines, drawn offscreen, and the picture as a
// whole: repeatable, the same under GL ES, and written to PNG.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/RenderScene.h"

namespace rendertest {
namespace {

using engine::Color;

constexpr Color kBackground{0.1f, 0.2f, 0.3f};
constexpr Color kRed{1, 0, 0};

class DrawOrderRenderTest : public OffscreenFixture {};

TEST_F(DrawOrderRenderTest, ATranslucentQuadBlendsOverWhatIsBehindItAndHidesNothing) {
    MakeCamera(kBackground);
    const Color glass{0, 0, 1, 0.25f};
    // Made before the cube behind it: translucent surfaces wait for every opaque one.
    MakeObject("Glass", MakeQuad(1.0f), MakeMaterial(glass, Material::Shader::Unlit, true), {0.5f, 0, 3});
    MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 6});
    Shoot();
    // With a 60 degree field of view the cube reaches about 5 pixels either side of the middle,
    // and the glass runs from the middle to about 18 pixels right of it. So +3 lies on both, +12
    // on the glass alone and -3 on the cube alone.
    const int glassOnCube = kMiddle + 3, glassOnly = kMiddle + 12, cubeOnly = kMiddle - 3;
    EXPECT_TRUE(NearColor(At(glassOnCube, kMiddle), Blend(glass, kRed)));
    EXPECT_TRUE(NearColor(At(glassOnly, kMiddle), Blend(glass, kBackground)));
    EXPECT_TRUE(NearColor(At(cubeOnly, kMiddle), kRed));
}

TEST_F(DrawOrderRenderTest, TranslucentSurfacesAreDrawnFarthestFirstWhicheverWasMadeFirst) {
    const Color nearGreen{0, 1, 0, 0.5f}, farBlue{0, 0, 1, 0.5f};
    // The inner blend is the one drawn first. Blending is not symmetric, so drawing the near quad
    // first would give another colour.
    const Color expected = Blend(nearGreen, Blend(farBlue, kBackground));
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
        // Each pass needs a scene of its own, so the old engine is torn down before the next is
        // made. The qualified call skips the override in OffscreenFixture, which would also reset
        // the render settings; the offscreen renderer is kept for both passes.
        testsupport::EngineFixture::TearDown();
        owned_ = std::make_unique<engine::Engine>();
        MakeCamera(kBackground);
        auto makeNear = [&] { MakeObject("Near", MakeQuad(), MakeMaterial(nearGreen, Material::Shader::Unlit, true), {0, 0, 3}); };
        auto makeFar = [&] { MakeObject("Far", MakeQuad(), MakeMaterial(farBlue, Material::Shader::Unlit, true), {0, 0, 4}); };
        if (nearFirst) {
            makeNear();
            makeFar();
        } else {
            makeFar();
            makeNear();
        }
        Shoot();
        EXPECT_TRUE(NearColor(Middle(), expected));
    }
}

TEST_F(DrawOrderRenderTest, TheSkyFillsWhatNoSurfaceCoversWithItsGradient) {
    MakeCamera(kBackground);
    MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 5});
    // The list holds both materials until the loop ends, which keeps the gradient reference taken
    // below valid.
    for (const engine::MaterialPtr& sky : {engine::MakeDaySky(), engine::MakeSunsetSky()}) {
        SCOPED_TRACE(sky->name);
        engine::RenderSettings::setSkybox(sky);
        Shoot();
        const engine::SkyGradient& g = sky->skyGradient();
        // Straight ahead at the edge of the picture the view is level: the horizon.
        EXPECT_TRUE(NearColor(At(0, kMiddle), g.horizon, 2.5f / 255));
        EXPECT_TRUE(NearColor(Middle(), kRed));
        // Upwards the sky turns towards the zenith colour, downwards towards the ground.
        const auto distance = [](const Color& a, const Color& b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        // The top row looks only about 30 degrees up, so it need not have reached the zenith
        // colour. The test asks just that it is no farther from that colour than from the
        // horizon's, with a small margin for a tie.
        EXPECT_LT(distance(At(kMiddle, 0), g.zenith), distance(At(kMiddle, 0), g.horizon) + 1e-3f);
        EXPECT_LT(distance(At(kMiddle, kSize - 1), g.ground), distance(At(kMiddle, kSize - 1), g.horizon) + 1e-3f);
    }
}

TEST_F(DrawOrderRenderTest, TheSkyShowsTheSunWhereTheLightComesFrom) {
    MakeCamera(kBackground);
    engine::RenderSettings::setSkybox(engine::MakeDaySky());
    Shoot();
    // Taken as a value, because the next Shoot overwrites the picture it was read from.
    const Color withoutSun = Middle();
    // Shining back along -Z: the sun stands straight ahead of the camera.
    MakeLight(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), 1.0f);
    Shoot();
    // The sum of the channels must rise by a clear step, so rounding alone cannot pass for a sun.
    EXPECT_GT(Middle().r + Middle().g + Middle().b, withoutSun.r + withoutSun.g + withoutSun.b + 0.1f);
    // The edge of the picture must stay close to the plain horizon colour: the sun brightens its
    // surroundings, not the whole sky.
    EXPECT_TRUE(NearColor(At(0, kMiddle), engine::MakeDaySky()->skyGradient().horizon, 0.05f));
}

TEST_F(DrawOrderRenderTest, DebugLinesAreDrawnOverSurfacesInFrontOfThemForOneFrame) {
    MakeCamera(kBackground);
    MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 5});
    const Color white{1, 1, 1};
    // Lines are tested against the depth of the surfaces. At depth 3 the picture is about 3.5 wide
    // and at depth 10 about 11.5 high, so both lines run past its edges and can be sampled close
    // to them.
    engine::LineList& lines = offscreen->renderer().debugLines();
    lines.Add({-5, 0, 3}, {5, 0, 3}, white);     // in front of the cube, across the picture
    lines.Add({0, -10, 10}, {0, 10, 10}, white);  // behind the cube: hidden by it
    Shoot();
    EXPECT_TRUE(NearColor(At(2, kMiddle), white));
    EXPECT_TRUE(NearColor(Middle(), white));
    // Three pixels above the middle is still on the cube, which reaches about 6 pixels. The
    // vertical line passes behind this pixel and must not show, while near the top edge, clear of
    // the cube, it must.
    EXPECT_TRUE(NearColor(At(kMiddle, kMiddle - 3), kRed));
    EXPECT_TRUE(NearColor(At(kMiddle, 2), white));
    // Rendering uses up the list, so a line that should stay visible has to be added again for
    // each frame.
    EXPECT_TRUE(lines.empty());
    Shoot();
    EXPECT_TRUE(NearColor(At(2, kMiddle), kBackground));
}

// Everything at once: lit and unlit, textured, translucent, sky and lines.
void BuildBusyScene(engine::Renderer& renderer) {
    MakeCamera(kBackground).transform().setPosition({0.3f, 0.4f, -0.5f});
    engine::RenderSettings::setSkybox(engine::MakeSunsetSky());
    MakeLight(glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 1, 0))), 0.8f);
    engine::MeshRenderer& cube = MakeObject("Cube", MakeCube(), MakeMaterial({0.7f, 0.5f, 0.3f}, Material::Shader::Lit), {0, 0, 5});
    cube.transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 3))));
    MakeObject("Glass", MakeQuad(2.0f), MakeMaterial({0.2f, 0.9f, 0.4f, 0.4f}, Material::Shader::Lit, true), {1, 0, 3});
    // This line lasts for one frame only. A test that draws the scene again must add the same line
    // first, or the pictures differ.
    renderer.debugLines().Add({-2, -1, 4}, {2, 1, 4}, {1, 1, 0});
}

TEST_F(DrawOrderRenderTest, TheSameSceneRendersTheSamePixelsTwice) {
    BuildBusyScene(offscreen->renderer());
    // A copy is needed: Shoot returns a reference to the fixture's own picture, and with a
    // reference the comparison below would set the second frame against itself.
    const engine::Picture first = Shoot();
    offscreen->renderer().debugLines().Add({-2, -1, 4}, {2, 1, 4}, {1, 1, 0});
    // Byte for byte, with no tolerance: both frames come from the same renderer and the same
    // scene.
    EXPECT_EQ(Shoot().rgba, first.rgba);
}

class EsRenderTest : public OffscreenFixture {
protected:
    // SetUp asks for the API through this virtual, so the override is enough to have the shared
    // fixture create an ES context.
    engine::gl::GlApi api() const override { return engine::gl::GlApi::Es; }
};

TEST_F(EsRenderTest, UnderGlEsTheShadersBuildAndTheSceneLooksAsOnDesktopGl) {
    EXPECT_EQ(offscreen->backend().dialect(), engine::gl::GlslDialect::Es300);
    BuildBusyScene(offscreen->renderer());
    const engine::Picture es = Shoot();

    auto desktop = engine::OffscreenRenderer::Create(kSize, kSize, engine::gl::GlApi::Desktop);
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->backend().dialect(), engine::gl::GlslDialect::Desktop330);
    // The scene belongs to the engine and is drawn by the second renderer as it stands. Debug
    // lines belong to a renderer, so the new one needs its own.
    desktop->renderer().debugLines().Add({-2, -1, 4}, {2, 1, 4}, {1, 1, 0});
    desktop->Render();
    engine::Picture gl;
    desktop->ReadPixels(gl);
    // The same rasteriser behind both: allow only a step of rounding per channel.
    ASSERT_EQ(gl.rgba.size(), es.rgba.size());
    int differing = 0;
    // The bytes are widened to int before the subtraction, so a negative difference does not wrap.
    // Each comparison then adds 0 or 1, which makes the total a count of differing channels.
    for (std::size_t i = 0; i < gl.rgba.size(); ++i) differing += std::abs(gl.rgba[i] - es.rgba[i]) > 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(DrawOrderRenderTest, AScreenshotIsAPngOfThePicture) {
    BuildBusyScene(offscreen->renderer());
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "velocor_render_shot.png";
    ASSERT_TRUE(offscreen->SaveScreenshot(path.string()));
    // Read without another call to Render, so the file is compared with the picture as
    // SaveScreenshot left it.
    offscreen->ReadPixels(picture);
    engine::Picture read;
    ASSERT_TRUE(engine::ReadPng(path.string(), read));
    EXPECT_EQ(read.width, kSize);
    EXPECT_EQ(read.height, kSize);
    EXPECT_EQ(read.rgba, picture.rgba);
    std::filesystem::remove(path);
}

TEST(PngFile, AFileThatCannotBeWrittenOrReadIsRefusedWithALogLineNamingIt) {
    engine::Log::setEcho(false);
    engine::Log::Clear();
    engine::Picture image{1, 1, {1, 2, 3, 4}};
    const std::string nowhere = "/nonexistent-folder/shot.png";
    EXPECT_FALSE(engine::WritePng(nowhere, image));
    engine::Picture read;
    EXPECT_FALSE(engine::ReadPng(nowhere, read));
    // An empty picture is refused even where the folder can be written. Whatever is logged for it
    // concerns another path and stays out of the count below.
    EXPECT_FALSE(engine::WritePng(::testing::TempDir() + "/empty.png", engine::Picture{}));
    int naming = 0;
    for (const engine::LogEntry& entry : engine::Log::entries())
        naming += entry.level == engine::LogLevel::Error && entry.message.find(nowhere) != std::string::npos;
    // One error from the failed write and one from the failed read.
    EXPECT_EQ(naming, 2);
}

}  // namespace
}  // namespace rendertest
