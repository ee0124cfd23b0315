// What the renderer hands its backend, seen through a backend that records the views.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "tests/engine/render/RenderScene.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {
namespace {

using engine::Color;

// Runs the renderer against a backend that draws nothing and notes down each view it is handed, so
// the tests can read what was picked, in what order and under what light. RecordingBackend writes
// into a vector that belongs to the fixture and empties it in BeginFrame, so after a frame that
// reaches the backend the vector holds that frame's views in drawing order. Draw items are kept as
// material names, which is why the fixture's Object gives a material the name of its object. A
// test builds a scene, calls Frame and reads views.
struct RecordedView {
    engine::PixelRect viewport;
    Color background;
    // Not owned: good for comparing addresses while the test still holds the material.
    const Material* sky;
    engine::Lighting lighting;
    std::vector<std::string> opaque;
    std::vector<std::string> translucent;
    int lineVertices;
};

class RecordingBackend final : public engine::RenderBackend {
public:
    explicit RecordingBackend(std::vector<RecordedView>& views) : views_(views) {}
    void BeginFrame(int, int) override { views_.clear(); }
    void DrawView(const engine::RenderView& view) override {
        RecordedView& r = views_.emplace_back(RecordedView{view.viewport, view.background, view.sky, view.lighting,
                                                           {}, {}, static_cast<int>(view.lines.size())});
        for (const engine::DrawItem& item : view.opaque) r.opaque.push_back(item.material->name);
        for (const engine::DrawItem& item : view.translucent) r.translucent.push_back(item.material->name);
    }
    void DrawUi(const engine::UiDrawList&) override {}
    void EndFrame() override {}
    bool draws() const override { return false; }

private:
    std::vector<RecordedView>& views_;
};

class RendererTest : public testsupport::EngineFixture {
protected:
    // Sky and ambient light are static settings, so they are reset on both sides of a test.
    RendererTest() { engine::RenderSettings::Reset(); }
    ~RendererTest() override { engine::RenderSettings::Reset(); }

    engine::MeshRenderer& Object(const std::string& name, const glm::vec3& position, bool translucent = false) {
        MaterialPtr material = MakeMaterial({1, 1, 1}, Material::Shader::Unlit, translucent);
        material->name = name;
        return MakeObject(name, MakeCube(), material, position);
    }
    void Frame(int width = 200, int height = 100) {
        frames(1);
        renderer.RenderFrame(width, height);
    }

    // Must stay declared before the renderer, whose backend keeps a reference to it. Members are
    // destroyed in reverse order, so the vector outlives the backend.
    std::vector<RecordedView> views;
    engine::Renderer renderer{std::make_unique<RecordingBackend>(views)};
};

TEST_F(RendererTest, OpaqueObjectsComeNearestFirstAndTranslucentOnesFarthestFirst) {
    MakeCamera().transform().setPosition({0, 0, -10});
    // Made out of order, so creation order cannot pass for sorting. Seen from z = -10, A is 11
    // away, B 15 and C 19.
    for (const auto& [name, z] : {std::pair{"B", 5.0f}, {"A", 1.0f}, {"C", 9.0f}}) Object(name, {0, 0, z});
    for (const auto& [name, z] : {std::pair{"b", 5.0f}, {"c", 9.0f}, {"a", 1.0f}}) Object(name, {0, 0, z}, true);
    Frame();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].opaque, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(views[0].translucent, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(RendererTest, OnlyEnabledRenderersOnActiveObjectsWithAMeshAndASurfaceMaterialAreDrawn) {
    MakeCamera();
    Object("Shown", {0, 0, 5});
    engine::MeshRenderer& disabled = Object("Disabled", {0, 0, 6});
    disabled.setEnabled(false);
    engine::MeshRenderer& inactive = Object("Inactive", {0, 0, 7});
    inactive.gameObject().SetActive(false);
    // From here on each object lacks one thing: a mesh, a material, a surface shader, and last a
    // mesh filter.
    Object("No mesh", {0, 0, 5}).GetComponent<engine::MeshFilter>()->setSharedMesh(nullptr);
    Object("No material", {0, 0, 5}).setSharedMaterial(nullptr);
    Object("Sky", {0, 0, 5}).setSharedMaterial(engine::MakeDaySky());
    engine::GameObject& bare = engine::GameObject::Create("No filter");
    bare.AddComponent<engine::MeshRenderer>().setSharedMaterial(MakeMaterial({1, 1, 1}));
    Frame();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].opaque, std::vector<std::string>{"Shown"});

    disabled.setEnabled(true);
    inactive.gameObject().SetActive(true);
    Frame();
    // Both come back as soon as they are switched on, and their distances of 5, 6 and 7 give the
    // order.
    EXPECT_EQ(views[0].opaque, (std::vector<std::string>{"Shown", "Disabled", "Inactive"}));
}

TEST_F(RendererTest, CamerasAreDrawnLowestDepthFirstEachInItsPartOfThePicture) {
    // The overlay is made first but has the higher depth, so only sorting by depth can put the
    // main camera before it.
    engine::Camera& overlay = MakeCamera({0, 1, 0});
    overlay.setDepth(5);
    overlay.setRect({0.5f, 0.0f, 0.5f, 0.5f});
    engine::Camera& main = MakeCamera({1, 0, 0});
    main.setDepth(-1);
    MakeCamera({0, 0, 1}).setEnabled(false);
    Frame(200, 100);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].background, (Color{1, 0, 0}));
    EXPECT_EQ(views[0].viewport.width, 200);
    EXPECT_EQ(views[1].background, (Color{0, 1, 0}));
    // The rect is in fractions of the 200 by 100 picture: x 0.5 gives 100, width 0.5 gives 100,
    // height 0.5 gives 50.
    EXPECT_EQ(views[1].viewport.x, 100);
    EXPECT_EQ(views[1].viewport.y, 0);
    EXPECT_EQ(views[1].viewport.width, 100);
    EXPECT_EQ(views[1].viewport.height, 50);
}

TEST_F(RendererTest, ACameraWithAnEmptyViewportOrAPictureOfNoSizeDrawsNothing) {
    engine::Camera& camera = MakeCamera();
    camera.setRect({0.2f, 0.2f, 0.0f, 0.5f});
    Frame();
    EXPECT_TRUE(views.empty());
    camera.setRect({0, 0, 1, 1});
    Frame();
    ASSERT_EQ(views.size(), 1u);
    // Emptied by hand, so the check after the next frame holds even if a picture of no size never
    // gets as far as BeginFrame.
    views.clear();
    renderer.debugLines().Add({0, 0, 0}, {1, 1, 1}, {1, 1, 1});
    Frame(0, 720);
    EXPECT_TRUE(views.empty());
    // The lines are dropped although nothing was drawn; otherwise they would pile up for as long
    // as the picture has no size.
    EXPECT_TRUE(renderer.debugLines().empty());
}

TEST_F(RendererTest, TheFirstEnabledLightAndTheAmbientLightLightTheViewAndTheSkyIsShared) {
    MakeCamera();
    engine::RenderSettings::setAmbientLight({0.1f, 0.2f, 0.3f});
    const engine::MaterialPtr sky = engine::MakeSunsetSky();
    engine::RenderSettings::setSkybox(sky);
    Frame();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_FALSE(views[0].lighting.hasLight);
    EXPECT_EQ(views[0].lighting.light, glm::vec3(0.0f));
    EXPECT_EQ(views[0].lighting.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(views[0].sky, sky.get());

    // A disabled light placed first: the search has to pass over it to reach the sun.
    MakeLight(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), 2.0f, {0.5f, 0.25f, 1.0f}).setEnabled(false);
    engine::Light& sun = MakeLight(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), 2.0f, {0.5f, 0.25f, 1.0f});
    MakeLight(glm::quat(1, 0, 0, 0), 1.0f);  // a second light is not used
    Frame();
    EXPECT_TRUE(views[0].lighting.hasLight);
    // Colour times intensity, 2 × (0.5, 0.25, 1). The blue of 2 shows that the product is not
    // clamped to 1.
    EXPECT_EQ(views[0].lighting.light, glm::vec3(1.0f, 0.5f, 2.0f));
    // Pitched 90 degrees down, the sun shines along -Y: the light comes from above.
    EXPECT_NEAR(views[0].lighting.towardsLight.y, 1.0f, 1e-6f);
    sun.gameObject().SetActive(false);
    Frame();
    // With the sun inactive the second light is now the first usable one: white at intensity 1.
    EXPECT_EQ(views[0].lighting.light, glm::vec3(1.0f));
}

TEST_F(RendererTest, DebugLinesGoToEveryCameraOfTheFrameAndAreThenCleared) {
    MakeCamera().setRect({0, 0, 0.5f, 1});
    MakeCamera().setRect({0.5f, 0, 0.5f, 1});
    renderer.debugLines().Add({0, 0, 0}, {1, 1, 1}, {1, 1, 1});
    Frame();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].lineVertices, 2);
    // A line is two vertices. The second view still gets them, so clearing waits until the last
    // camera has been served.
    EXPECT_EQ(views[1].lineVertices, 2);
    Frame();
    EXPECT_EQ(views[0].lineVertices, 0);
}


TEST_F(RendererTest, OnlyObjectsWhoseBoxesReachIntoTheViewAreHandedOn) {
    engine::Camera& camera = MakeCamera();
    camera.setFarClipPlane(100.0f);
    // Turned to look along +X from (0, 0, 0): what was ahead is now to the left.
    camera.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 scale;
        bool seen;
    };
    // The cubes reach 0.5 from their middle, times the scale. The long one spans x -15 to 5 and so
    // enters the view. With the far plane at 100, the cube at 101 begins at 100.5 and is out,
    // while the one at 100.45 begins at 99.95 and is in. The one to the side is about 70 degrees
    // off the axis even at its nearest corner.
    const Case cases[] = {
        {"ahead", {10, 0, 0}, {1, 1, 1}, true},
        {"behind", {-10, 0, 0}, {1, 1, 1}, false},
        {"far to the side", {10, 0, 30}, {1, 1, 1}, false},
        {"long, middle behind but reaching in", {-5, 0, 0}, {20, 1, 1}, true},
        {"past the far plane", {101, 0, 0}, {1, 1, 1}, false},
        {"just reaching in past the far plane", {100.45f, 0, 0}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) Object(c.name, c.position).transform().setLocalScale(c.scale);
    Frame(100, 100);
    ASSERT_EQ(views.size(), 1u);
    for (const Case& c : cases) {
        const bool handed = std::find(views[0].opaque.begin(), views[0].opaque.end(), c.name) != views[0].opaque.end();
        EXPECT_EQ(handed, c.seen) << c.name;
    }
}


TEST_F(RendererTest, AnObjectPlacedAtNoNumberIsLeftOutAndTheRestAreDrawn) {
    MakeCamera();
    Object("Near", {0, 0, 3});
    // A NaN distance compares false with everything, which breaks the ordering a sort depends on.
    // The lost object is made between two good ones, so trouble there could also upset its
    // neighbours.
    Object("Lost", {NAN, 0, 5});
    Object("Far", {0, 0, 8});
    Object("Lost glass", {0, INFINITY, 5}, true);
    Object("Glass", {0, 0, 4}, true);
    Frame();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].opaque, (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(views[0].translucent, std::vector<std::string>{"Glass"});
}

}  // namespace
}  // namespace rendertest
