/*
 * Rides a cart through boarding, looking around, pushing, leaving and start-up, one fixed step per
 * frame. MakeCart and MakeCharacter build the scene and keep pointers to the parts that the checks
 * read. The first Frame then lets the component start and settle on its character and camera, so
 * tests run a frame before they press a button or call EnterCart. An input axis keeps its value
 * until it is set again, so it is set before the first frame that should see it.
 */
#include "ride/CharacterRidesCart.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/engine/math/NearChecks.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using engine::math::Euler;
using testing_support::VecNear;

// A cart (a unit box on a weightless body) at the origin and a walking character
// standing `distance` behind it on the cart's back axis, its camera looking at the cart.
// Each frame is exactly one physics step.
class CharacterRidesCartTest : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Time::kDefaultFixedDeltaTime;

    // Log and Input are static and outlive a test, so both are emptied here; otherwise an earlier
    // test's input or warnings could leak into this one.
    CharacterRidesCartTest() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        engine::Input::Reset();
        world.AttachTo(engine);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }

    // The button is down for one frame and then released, so a second call is a fresh press, which
    // the leaving test needs.
    void PressAndFrame(const std::string& button) {
        engine::Input::PressButton(button);
        Frame();
        engine::Input::ReleaseButton(button);
    }

    GameObject& MakeCart(const glm::quat& rotation = engine::math::kIdentityRotation) {
        GameObject& object = GameObject::Create("Cart");
        object.transform().setRotation(rotation);
        object.AddComponent<engine::BoxCollider>().setSize({1, 1, 1});
        cartBody = &object.AddComponent<engine::Rigidbody>();
        // Without gravity the body moves just by what pushes it, so the push tests can compare its
        // whole velocity with exact numbers.
        cartBody->setUseGravity(false);
        rider = &object.AddComponent<CharacterRidesCart>();
        return object;
    }

    // The body's capsule spans 2 units upwards from its feet, which stand 1 below the
    // cart's origin; the camera at `eye` (in the body's frame) is level with the cart's origin.
    GameObject& MakeCharacter(float distance, const glm::vec3& eye = {0, 1, 0}) {
        GameObject& body = GameObject::Create("Player");
        // At distance 5 the camera is at z -5, 4.5 from the near face of the unit box at z -0.5.
        // The position takes no account of the cart's rotation, so tests with a turned cart call
        // EnterCart directly instead of aiming.
        body.transform().setPosition({0, -1, -distance});
        body.AddComponent<engine::CharacterController>().setCenter({0, 1, 0});
        head = &GameObject::Create("Head", &body.transform());
        head->setTag("MainCamera");
        head->transform().setLocalPosition(eye);
        head->AddComponent<engine::Camera>();
        return body;
    }

    // Members are destroyed in reverse order, so the world goes before the engine it is attached
    // to. The pointers below own nothing and stay null until MakeCart or MakeCharacter has run.
    engine::Engine engine;
    engine::PhysicsWorld world;
    engine::Rigidbody* cartBody = nullptr;
    CharacterRidesCart* rider = nullptr;
    GameObject* head = nullptr;
};

struct BoardingCase {
    const char* name;
    float distance;
    glm::vec3 eye;   // camera in the character's frame
    bool obstacle;   // a box half-way between the camera and the cart
    bool boards;
};

class RiderBoarding : public CharacterRidesCartTest, public ::testing::WithParamInterface<BoardingCase> {};

TEST_P(RiderBoarding, TheEnterButtonBoardsWhenTheCartIsTheNearestThingInReach) {
    const BoardingCase& c = GetParam();
    GameObject& cart = MakeCart();
    GameObject& character = MakeCharacter(c.distance, c.eye);
    if (c.obstacle) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().setPosition({0, 0, -c.distance / 2});
        wall.AddComponent<engine::BoxCollider>().setSize({1, 1, 0.2f});
    }
    // Start-up happens in this frame, and the component finds the character itself. The next check
    // is fatal because a component that had switched itself off would pass the cases that must not
    // board.
    Frame();
    ASSERT_TRUE(rider->enabled());
    EXPECT_EQ(rider->character.get(), &character);

    PressAndFrame("Fire1");

    EXPECT_EQ(rider->isInCart, c.boards);
    EXPECT_EQ(character.activeSelf(), !c.boards);
    EXPECT_EQ(head->transform().parent(), c.boards ? &cart.transform() : &character.transform());
    if (c.boards) {
        EXPECT_TRUE(VecNear(head->transform().position(), {0, 1.5f, 0}));
    }
}

// Twelve units leaves 11.5 to the cart's near face, which is out of reach, while 4.5 is within it.
// In the last case the eye is 1.5 behind the body, at z -6.5, so the character's own capsule lies
// in the line of sight and must not block boarding.
INSTANTIATE_TEST_SUITE_P(
    Reach, RiderBoarding,
    ::testing::Values(BoardingCase{"FiveUnitsAway", 5, {0, 1, 0}, false, true},
                      BoardingCase{"TwelveUnitsAwayIsOutOfReach", 12, {0, 1, 0}, false, false},
                      BoardingCase{"SomethingInBetween", 5, {0, 1, 0}, true, false},
                      BoardingCase{"LookingThroughTheOwnBody", 5, {0, 1, -1.5f}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterRidesCartTest, AnEmptyEnterButtonNeverBoards) {
    MakeCart();
    MakeCharacter(5);
    rider->enterCartButton.clear();
    Frame();
    PressAndFrame("Fire1");
    EXPECT_FALSE(rider->isInCart);
}

TEST_F(CharacterRidesCartTest, TheSameButtonLeavesOnALaterFrameAlongTheCartsUpAxis) {
    GameObject& cart = MakeCart();
    GameObject& character = MakeCharacter(5);
    Frame();
    PressAndFrame("Fire1");
    ASSERT_TRUE(rider->isInCart);
    // Rolled onto its side, the cart's up axis is world -X.
    cart.transform().setPositionAndRotation({3, 0, 0}, Euler({0, 0, 90}));

    PressAndFrame("Fire1");

    EXPECT_FALSE(rider->isInCart);
    EXPECT_TRUE(character.activeSelf());
    // The character is set down 2.5 from the cart along the cart's up axis, so X is 3 - 2.5 = 0.5
    // and the height stays 0.
    EXPECT_TRUE(VecNear(character.transform().position(), {0.5f, 0, 0}));
    EXPECT_EQ(head->transform().parent(), &character.transform());
    EXPECT_TRUE(VecNear(head->transform().localPosition(), {0, 1, 0}));
}

TEST_F(CharacterRidesCartTest, LeavingTurnsTheCharacterToWhereTheRiderLookedAndKeepsOnlyThePitch) {
    MakeCart(Euler({0, 40, 0}));
    GameObject& character = MakeCharacter(5);
    Frame();
    rider->EnterCart();
    // One unit of mouse input turns the view by 10 degrees in a frame here: 3 gives a yaw of 30,
    // and -2 gives a pitch of 20, which is downwards.
    engine::Input::SetAxis("Mouse X", 3);
    engine::Input::SetAxis("Mouse Y", -2);
    Frame();
    engine::Input::SetAxis("Mouse X", 0);
    engine::Input::SetAxis("Mouse Y", 0);
    Frame();
    EXPECT_FLOAT_EQ(rider->lookUpDown, 20);

    rider->ExitCart();

    // The body takes the yaw, the cart's 40 plus the 30 looked aside, and stays upright because
    // the pitch is left on the head.
    EXPECT_TRUE(testing_support::SameRotation(character.transform().rotation(), Euler({0, 70, 0})));
    EXPECT_TRUE(testing_support::SameRotation(head->transform().localRotation(), Euler({20, 0, 0})));
}

struct PitchCase {
    float mouseY;
    float lookUpDown;
};

class RiderLookPitch : public CharacterRidesCartTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(RiderLookPitch, StaysWithinStraightUpAndStraightDown) {
    MakeCart();
    MakeCharacter(5);
    Frame();
    rider->EnterCart();
    engine::Input::SetAxis("Mouse Y", GetParam().mouseY);
    Frame();
    EXPECT_FLOAT_EQ(rider->lookUpDown, GetParam().lookUpDown);
}

// An input of -2 gives 20 degrees, inside the limits. The other two would give 1000 and -1000
// degrees and are held at 90 and -90.
INSTANTIATE_TEST_SUITE_P(Limits, RiderLookPitch,
                         ::testing::Values(PitchCase{-2, 20}, PitchCase{-100, 90}, PitchCase{100, -90}));

struct PushCase {
    const char* name;
    bool riding;
    float input;
    float firstStepSpeed;  // along the cart's forward axis
    float finalSpeed;      // where the push stops (within one step's gain)
};

class RiderPush : public CharacterRidesCartTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RiderPush, TheForwardBackInputPushesUntilTheRidersSpeed) {
    const PushCase& c = GetParam();
    MakeCart(Euler({0, 90, 0}));  // forward is world +X
    MakeCharacter(5);
    Frame();
    if (c.riding) rider->EnterCart();
    engine::Input::SetAxis("Vertical", c.input);

    Frame();
    EXPECT_TRUE(VecNear(cartBody->velocity(), {c.firstStepSpeed, 0, 0}));
    // Half input gains 0.2 a step and needs 100 steps to reach 20, so 120 more frames are enough
    // for the slowest case.
    Frame(120);
    const float speed = cartBody->velocity().x;
    const float stepGain = 20 * kStep;  // force 20 on a body of mass 1
    // The push ends once the limit is reached, so the last step can overshoot by less than one
    // full gain, 20 * 0.02 = 0.4. Absolute values let the backward case share these checks.
    EXPECT_GE(std::abs(speed), std::abs(c.finalSpeed));
    EXPECT_LT(std::abs(speed), std::abs(c.finalSpeed) + stepGain);
    EXPECT_TRUE(VecNear(cartBody->velocity(), {speed, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Inputs, RiderPush,
                         ::testing::Values(PushCase{"Forward", true, 1, 0.4f, 20},
                                           PushCase{"Back", true, -1, -0.4f, -20},
                                           PushCase{"HalfForward", true, 0.5f, 0.2f, 20},
                                           PushCase{"NoInput", true, 0, 0, 0},
                                           PushCase{"Walking", false, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    bool assignCharacter;
    bool bodyUnderCamera;  // the main camera stands on a walking body
    bool cameraInCharacter;
    const char* warning;  // empty: starts fine
};

class RiderStartUp : public CharacterRidesCartTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RiderStartUp, WithoutACharacterOrItsCameraTheComponentWarnsAndSwitchesOff) {
    const StartCase& c = GetParam();
    MakeCart();
    GameObject& player = GameObject::Create("Player");
    if (c.bodyUnderCamera) player.AddComponent<engine::CharacterController>();
    GameObject& eye = GameObject::Create("Eye", c.cameraInCharacter ? &player.transform() : nullptr);
    eye.setTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    // This has to come before the first frame, because start-up is when the component looks for
    // its character.
    if (c.assignCharacter) rider->character = player;

    Frame();

    const std::string warning = c.warning;
    EXPECT_EQ(rider->enabled(), warning.empty());
    if (warning.empty()) {
        EXPECT_EQ(rider->character.get(), &player);
        EXPECT_EQ(rider->camera.get(), eye.GetComponent<engine::Camera>());
        EXPECT_TRUE(engine::Log::entries().empty());
    } else {
        ASSERT_EQ(engine::Log::entries().size(), 1u);
        EXPECT_EQ(engine::Log::entries()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(engine::Log::entries()[0].message, warning);
        EXPECT_EQ(engine::Log::entries()[0].context, "Cart");
    }
}

// An assigned character needs no walking body, but the search upwards from the main camera does,
// and it fails when there is none.
INSTANTIATE_TEST_SUITE_P(
    Finding, RiderStartUp,
    ::testing::Values(
        StartCase{"FoundAboveTheMainCamera", false, true, true, ""},
        StartCase{"Assigned", true, false, true, ""},
        StartCase{"NoBodyAboveTheMainCamera", false, false, true,
                  "Could not find character controller and none assigned, disabling"},
        StartCase{"AssignedWithoutCamera", true, false, false, "Could not find camera in character, disabling"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velocor::Track
