#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public testsupport::EngineFixture {
protected:
    static Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
        GameObject& object = GameObject::Create(name);
        object.setTag(tag);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    MakeCamera("Untagged", "Untagged");
    MakeCamera("Disabled").setEnabled(false);
    MakeCamera("Inactive").gameObject().SetActive(false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");

    EXPECT_EQ(Camera::main(), &first);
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
    player.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
