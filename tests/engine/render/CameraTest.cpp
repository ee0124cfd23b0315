/*
 * Checks how a camera is chosen as the main one, how its projection and view matrices map points,
 * how its settings are limited, and how its rectangle becomes pixels. Scene objects are made
 * through the engine the fixture provides, so the order in which a test creates its cameras is
 * part of its input. The matrix tests push known points through the matrix and compare the result
 * with values worked out by hand. They rest on a left-handed space in which the camera looks along
 * +Z.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public testsupport::EngineFixture {
protected:
    // The tag defaults to the one Camera::main() looks for, so a test names a tag only when its
    // camera should be passed over.
    static Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
        GameObject& object = GameObject::Create(name);
        object.setTag(tag);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    // The three cameras that must be skipped are made before the valid ones, so a lookup that
    // ignored the tag, the enabled flag or the active state would return one of them.
    MakeCamera("Untagged", "Untagged");
    MakeCamera("Disabled").setEnabled(false);
    MakeCamera("Inactive").gameObject().SetActive(false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");

    EXPECT_EQ(Camera::main(), &first);
    // Each step rules out the current answer in a different way and asks again, so an answer
    // remembered from the earlier call would fail here.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ACameraDeepInAHierarchyIsFound) {
    GameObject& player = GameObject::Create("Player");
    GameObject& head = GameObject::Create("Head", &player.transform());
    head.setTag("MainCamera");
    Camera& camera = head.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    // Only the parent is switched off. The camera's own object is untouched, so the lookup has to
    // take the state of its ancestors into account.
    player.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}


// Clip space of a point in the camera's space, divided through.
glm::vec3 ToNdc(const glm::mat4& projection, const glm::vec3& p) {
    const glm::vec4 clip = projection * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST_F(CameraTest, TheProjectionMapsTheClipPlanesToTheDepthRangeAndTheFieldOfViewToTheEdges) {
    Camera& camera = MakeCamera("Camera");
    // At 90 degrees the half angle is 45 and its tangent 1, so the top edge lies where y equals z.
    // With an aspect of 2 the right edge lies where x is twice z.
    camera.setFieldOfView(90.0f);
    camera.setNearClipPlane(0.5f);
    camera.setFarClipPlane(200.0f);
    const glm::mat4 projection = camera.ProjectionMatrix(2.0f);
    // Depth runs from -1 at the near plane to 1 at the far one, the OpenGL convention, not 0 to 1.
    EXPECT_NEAR(ToNdc(projection, {0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(projection, {0, 0, 200.0f}).z, 1.0f, 1e-5f);
    // 45 degrees up is the top edge; twice as wide as high, 2 across at 1 along is the right edge.
    EXPECT_NEAR(ToNdc(projection, {0, 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(projection, {20, 0, 10}).x, 1.0f, 1e-5f);
}

TEST_F(CameraTest, TheViewTakesTheWorldIntoTheCamerasOwnAxes) {
    Camera& camera = MakeCamera("Camera");
    camera.transform().setPosition({1, 2, 3});
    camera.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // looks along +X
    camera.transform().setLocalScale({4, 4, 4});                                                // ignored
    const glm::mat4 view = camera.WorldToCameraMatrix();
    const auto inView = [&](const glm::vec3& p) { return glm::vec3(view * glm::vec4(p, 1.0f)); };
    // Relative to the camera at (1, 2, 3) these points are (5, 0, 0), (0, 0, -1) and (0, 1, 0).
    // After the quarter turn about Y, forward is +X and right is -Z, so they lie 5 ahead, 1 right
    // and 1 up. A view that took in the scale of 4 would give a quarter of that.
    const glm::vec3 ahead = inView({6, 2, 3}), right = inView({1, 2, 2}), above = inView({1, 3, 3});
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(above.y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, SettingsOutOfRangeAreClampedAndNonNumbersIgnoredWithAWarning) {
    engine::Log::Clear();
    Camera& camera = MakeCamera("Camera");
    camera.setFieldOfView(179.0f);
    EXPECT_EQ(camera.fieldOfView(), 179.0f);
    camera.setFieldOfView(180.0f);
    EXPECT_EQ(camera.fieldOfView(), 179.0f);
    camera.setFieldOfView(0.0f);
    EXPECT_EQ(camera.fieldOfView(), 1.0f);
    camera.setFieldOfView(NAN);
    EXPECT_EQ(camera.fieldOfView(), 1.0f);
    camera.setNearClipPlane(-1.0f);
    EXPECT_EQ(camera.nearClipPlane(), Camera::kMinNearClipPlane);
    camera.setFarClipPlane(INFINITY);
    EXPECT_EQ(camera.farClipPlane(), 1000.0f);
    // One component that is not a number rejects the whole rectangle: the width stays 1, where
    // clamping 2 beside an x of 0.5 would have changed it.
    camera.setRect({0.5f, -1.0f, 2.0f, NAN});
    EXPECT_EQ(camera.rect().width, 1.0f);
    // The three entries come from the NaN angle, the infinite far plane and the NaN in the
    // rectangle. Clamping a finite value adds no entry.
    EXPECT_EQ(engine::Log::entries().size(), 3u);
    for (const engine::LogEntry& entry : engine::Log::entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Warning);
        EXPECT_EQ(entry.context, "Camera");
    }
    // Position is clamped first and the size then cut to what is left: x stays 0.75, so the width
    // of 0.5 shrinks to 0.25, while y rises to 0 and leaves room for a height of 1.
    camera.setRect({0.75f, -1.0f, 0.5f, 2.0f});
    EXPECT_EQ(camera.rect().x, 0.75f);
    EXPECT_EQ(camera.rect().y, 0.0f);
    EXPECT_EQ(camera.rect().width, 0.25f);
    EXPECT_EQ(camera.rect().height, 1.0f);
}

TEST_F(CameraTest, AFarPlaneAtOrBeforeTheNearOneStillGivesAFiniteProjection) {
    Camera& camera = MakeCamera("Camera");
    // A perspective matrix divides by the distance between the planes, which is zero here unless
    // the camera keeps them apart.
    camera.setNearClipPlane(5.0f);
    camera.setFarClipPlane(5.0f);
    const glm::mat4 projection = camera.ProjectionMatrix(1.0f);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(projection[column][row]));
}

TEST_F(CameraTest, SideBySideViewportsShareTheirBorderPixel) {
    Camera& left = MakeCamera("Left");
    Camera& right = MakeCamera("Right");
    left.setRect({0.0f, 0.0f, 1.0f / 3.0f, 1.0f});
    right.setRect({1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f});
    // A third of 100 pixels is not whole. Both rectangles must round the shared edge the same way,
    // or a column would be left uncovered or drawn by both.
    const engine::PixelRect a = left.PixelRectIn(100, 50), b = right.PixelRectIn(100, 50);
    EXPECT_EQ(a.x + a.width, b.x);
    EXPECT_EQ(b.x + b.width, 100);
    EXPECT_EQ(a.height, 50);
}

}  // namespace
