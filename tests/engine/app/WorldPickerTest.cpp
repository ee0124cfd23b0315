/*
 * Checks the path from a point on the screen, through the main camera's ray, to the collider it
 * meets and the mouse handler on that object. The fixture attaches a physics world and places a
 * camera and a switch, and taps then go through the driver, where a UI button over the same point
 * comes first.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/app/WorldPicker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointer.h"
#include "tests/engine/app/DriverFixture.h"
#include "tests/engine/math/NearChecks.h"

using engine::BoxCollider;
using engine::Camera;
using engine::GameObject;
using engine::ScreenPointToRay;
using testing::ElementsAre;
using testing_support::VecNear;

namespace {

// A switch in the park the player taps.
struct TouchSwitch : engine::Component, engine::MouseDownHandler {
    int taps = 0;
    void OnMouseDown() override { ++taps; }
};

// The main camera 10 units behind a 2-unit switch, both 1 unit up, looking along +z.
class WorldPickerTest : public app_test::DriverTest {
protected:
    WorldPickerTest() {
        world.AttachTo(engine);
        GameObject& eye = GameObject::Create("Main Camera");
        // The picker finds its camera by this tag; the last test removes it and then nothing is
        // picked.
        eye.setTag(std::string(Camera::kMainCameraTag));
        eye.transform().setPosition({0, 1, -10});
        camera = &eye.AddComponent<Camera>();
        GameObject& object = GameObject::Create("TouchSwitch");
        object.transform().setPosition({0, 1, 0});
        object.AddComponent<BoxCollider>().setSize({2, 2, 2});
        target = &object.AddComponent<TouchSwitch>();
    }

    engine::PhysicsWorld world;
    Camera* camera = nullptr;
    TouchSwitch* target = nullptr;
};

TEST_F(WorldPickerTest, TheRayLeavesTheCameraThroughThePointOfTheScreen) {
    camera->transform().setEulerAngles({0, 90, 0});  // looking along +x now
    const engine::Ray middle = ScreenPointToRay(*camera, {640, 360});
    EXPECT_TRUE(VecNear(middle.origin, {0, 1, -10}));
    EXPECT_TRUE(VecNear(middle.direction, {1, 0, 0}));
    const float up = std::tan(glm::radians(30.0f));  // half of the 60-degree view
    // Turned to face +x, the camera has its right side towards -z. The top right corner is
    // therefore about 0.577 up and 0.577 * 16 / 9, about 1.026, along -z for each unit forward.
    const glm::vec3 corner = glm::normalize(glm::vec3(1.0f, up, -up * 16.0f / 9.0f));
    EXPECT_TRUE(VecNear(ScreenPointToRay(*camera, {1280, 720}).direction, corner));
}

TEST_F(WorldPickerTest, ATapPastTheUiPressesTheColliderUnderIt) {
    driver.RunFrame();
    driver.Tap({640, 360});
    EXPECT_EQ(target->taps, 1);
    // Pixel 100 is 540 left of the middle, or 540 / 360 * 0.577 = 0.87 units sideways per unit
    // forward. At the switch's near face, 9 units away, that is about 7.8, far beyond its half
    // width of 1.
    driver.Tap({100, 360});  // beside the switch: the ray meets nothing
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(engine::PickWorldObject({100, 360}), nullptr);
    EXPECT_EQ(engine::PickWorldObject({640, 360}), &target->gameObject());
}

TEST_F(WorldPickerTest, AButtonOverTheSwitchTakesTheTapAndWithoutAMainCameraNothingIsPicked) {
    MakeButton("pause", "BaseUI.Pause()");
    driver.RunFrame();
    driver.Tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("pause"));
    EXPECT_EQ(target->taps, 0);

    camera->gameObject().setTag("Untagged");
    EXPECT_EQ(engine::PickWorldObject({640, 360}), nullptr);
}

}  // namespace
