#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/RenderScene.h"

namespace rendertest {
namespace {

using engine::Color;

constexpr Color kBackground{0.1f, 0.2f, 0.3f};

class OffscreenRenderTest : public OffscreenFixture {};

TEST_F(OffscreenRenderTest, ALitCubeTakesAmbientPlusTheLightByTheAngleOfItsFace) {
    MakeCamera(kBackground);
    const Color surface{0.8f, 0.6f, 0.4f};
    MakeObject("Cube", MakeCube(), MakeMaterial(surface, Material::Shader::Lit), {0, 0, 5});
    engine::RenderSettings::setAmbientLight({0.2f, 0.2f, 0.2f});
    // Shining along +Z but tilted 60 degrees from it: the face towards the camera gets cos 60.
    MakeLight(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)), 0.6f);

    Shoot();
    const float lightFactor = 0.2f + 0.6f * 0.5f;
    EXPECT_TRUE(NearColor(Middle(), {surface.r * lightFactor, surface.g * lightFactor, surface.b * lightFactor}));
    EXPECT_TRUE(NearColor(At(0, 0), kBackground));
}

TEST_F(OffscreenRenderTest, WithoutALightALitSurfaceGetsTheAmbientLightOnly) {
    MakeCamera(kBackground);
    MakeObject("Cube", MakeCube(), MakeMaterial({1, 0.5f, 0.25f}, Material::Shader::Lit), {0, 0, 5});
    engine::RenderSettings::setAmbientLight({0.4f, 0.4f, 0.4f});
    Shoot();
    EXPECT_TRUE(NearColor(Middle(), {0.4f, 0.2f, 0.1f}));
}

// The cube's front face is 1 wide at 4.5 along the view; with a 60 degree field of view
// it spans 0.5 / (4.5 tan 30) of the half picture either side of the middle.
TEST_F(OffscreenRenderTest, TheCubeSpansWhatThePerspectiveOfTheCameraGivesIt) {
    MakeCamera(kBackground);
    const Color red{1, 0, 0};
    MakeObject("Cube", MakeCube(), MakeMaterial(red), {0, 0, 5});
    Shoot();
    const float halfSpan = 0.5f / (4.5f * std::tan(glm::radians(30.0f))) * (kSize / 2.0f);
    const int inside = kMiddle + static_cast<int>(std::floor(halfSpan)) - 1;
    const int outside = kMiddle + static_cast<int>(std::ceil(halfSpan)) + 1;
    for (const auto& [x, y] : {std::pair{inside, kMiddle}, {kSize - 1 - inside, kMiddle}, {kMiddle, inside},
                               {kMiddle, kSize - 1 - inside}})
        EXPECT_TRUE(NearColor(At(x, y), red)) << "inside at " << x << ", " << y;
    for (const auto& [x, y] : {std::pair{outside, kMiddle}, {kSize - 1 - outside, kMiddle}, {kMiddle, outside},
                               {kMiddle, kSize - 1 - outside}})
        EXPECT_TRUE(NearColor(At(x, y), kBackground)) << "outside at " << x << ", " << y;
}

// Left-handed, +Y up, +Z forward: +X shows on the right and +Y at the top of the
// picture, also through a camera that has turned and moved.
TEST_F(OffscreenRenderTest, RightIsPlusXAndUpIsPlusYInThePicture) {
    engine::Camera& camera = MakeCamera(kBackground);
    camera.transform().setPosition({10, 0, 0});
    camera.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // now looks along +X
    const Color red{1, 0, 0}, green{0, 1, 0};
    // Looking along +X, the camera's right is -Z.
    MakeObject("Right", MakeCube(0.5f), MakeMaterial(red), {15, 0, -1});
    MakeObject("Up", MakeCube(0.5f), MakeMaterial(green), {15, 1, 0});
    Shoot();
    const int offset = static_cast<int>(1.0f / (5.0f * std::tan(glm::radians(30.0f))) * (kSize / 2.0f));
    EXPECT_TRUE(NearColor(At(kMiddle + offset, kMiddle), red));
    EXPECT_TRUE(NearColor(At(kMiddle, kMiddle - offset), green));  // rows count from the top
    EXPECT_TRUE(NearColor(Middle(), kBackground));
}

TEST_F(OffscreenRenderTest, BackFacesAreNotDrawnUnlessTheMaterialIsDoubleSided) {
    MakeCamera(kBackground);
    auto back = std::make_shared<Mesh>();
    AddSquare(*back, {0, 0, 1}, 0.0f, 2.0f);  // its front looks away from the camera
    const MaterialPtr material = MakeMaterial({1, 1, 0});
    MakeObject("Pane", back, material, {0, 0, 5});
    Shoot();
    EXPECT_TRUE(NearColor(Middle(), kBackground));
    material->setDoubleSided(true);
    Shoot();
    EXPECT_TRUE(NearColor(Middle(), {1, 1, 0}));
}

TEST_F(OffscreenRenderTest, ATextureShowsItsLowerLeftPixelAtTextureCoordinatesZero) {
    MakeCamera(kBackground);
    auto texture = std::make_shared<engine::Texture>();
    // Top row first: top left red, top right green, bottom left blue, bottom right white.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(texture->SetPixels(2, 2, pixels));
    const MaterialPtr material = MakeMaterial({1, 1, 1});
    material->setMainTexture(texture);
    MakeObject("Picture", MakeQuad(4.0f), material, {0, 0, 4});  // fills the picture and more
    Shoot();
    // Each quarter of the quad shows one pixel; the quad's quarters sit at ±1 from its middle.
    const int quarter = static_cast<int>(1.0f / (4.0f * std::tan(glm::radians(30.0f))) * (kSize / 2.0f));
    EXPECT_TRUE(NearColor(At(kMiddle - quarter, kMiddle - quarter), {1, 0, 0}, 0.02f));
    EXPECT_TRUE(NearColor(At(kMiddle + quarter, kMiddle - quarter), {0, 1, 0}, 0.02f));
    EXPECT_TRUE(NearColor(At(kMiddle - quarter, kMiddle + quarter), {0, 0, 1}, 0.02f));
    EXPECT_TRUE(NearColor(At(kMiddle + quarter, kMiddle + quarter), {1, 1, 1}, 0.02f));
}


TEST_F(OffscreenRenderTest, EachCameraFillsOnlyItsOwnPartOfThePicture) {
    MakeCamera({1, 0, 0}).setRect({0, 0, 0.5f, 1});
    engine::Camera& right = MakeCamera({0, 1, 0});
    right.setRect({0.5f, 0, 0.5f, 0.5f});  // the lower right quarter
    right.setDepth(1);
    Shoot();
    EXPECT_TRUE(NearColor(At(5, 5), {1, 0, 0}));
    EXPECT_TRUE(NearColor(At(kSize - 5, kSize - 5), {0, 1, 0}));  // rows count from the top
    EXPECT_TRUE(NearColor(At(kSize - 5, 5), {0, 0, 0}));          // no camera draws there
}

}  // namespace
}  // namespace rendertest
