/*
 * Checks the intro story with its screen fader and several small scene props: the cabin that keeps
 * level, the orbiting camera, the wobbling prop and the turntable. The story tests start Task_1
 * with a zero-length frame, run the clock to chosen moments and look at which objects are shown.
 * The prop tests place an object, run frames and measure its position or rotation. Touch input is
 * shared by the whole process, so the turntable tests clear it around themselves.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/input/Input.h"
#include "play/CamRotation.h"
#include "play/CharacterRotation.h"
#include "play/Ferris_LookAt.h"
#include "play/ScreenFaderSB.h"
#include "play/SplineMove_Rotation.h"
#include "play/Task_1.h"
#include "tests/play/GameplayFixture.h"

namespace {

// The story's cameras, vehicles and panels are plain objects in the state the story begins with,
// so each later change of visibility comes from the story itself.
class IntroTest : public playtest::GameplayFixture {
protected:
    IntroTest() {
        engine::GameObject& faderObject = engine::GameObject::Create("ScreenFader");
        fader = &faderObject.AddComponent<ScreenFaderSB>();
        fader->FaderImage = faderObject.AddComponent<engine::Image>();
        // Starting fully transparent makes alpha equal to the number of fade steps taken, times
        // 0.01.
        fader->FaderImage->setColor({0, 0, 0, 0});
        engine::GameObject& story = engine::GameObject::Create("Intro");
        intro = &story.AddComponent<Task_1>();
        const auto part = [](const char* name, bool active) {
            engine::GameObject& object = engine::GameObject::Create(name);
            object.SetActive(active);
            return engine::Ref<engine::GameObject>(object);
        };
        intro->Camera_Start = part("Camera_Start", true);
        intro->Camera2 = part("Camera2", false);
        intro->Camera3 = part("Camera3", false);
        intro->cameralast = part("cameralast", false);
        intro->Taxi1 = part("Taxi1", true);
        intro->Taxi2 = part("Taxi2", false);
        intro->Femeale_EndPoint = part("Femeale_EndPoint", false);
        intro->Animation_Panel = part("Animation_Panel", false);
        intro->SkipBtn = part("SkipBtn", false);
        intro->GamePlay_Panel = part("GamePlay_Panel", false);
        intro->customer = part("customer", true);
    }
    // Runs frames of 0.05 s until `seconds` of game time have passed since the start.
    void RunTo(float seconds) {
        while (engine::Time::time() < seconds - 1e-4f) frames(1, 0.05f);
    }

    ScreenFaderSB* fader = nullptr;
    Task_1* intro = nullptr;
};

TEST_F(IntroTest, TheStoryRunsItsTimelineAndHandsOverAtThirtyOneSeconds) {
    // This frame starts the story at time zero, so the moments below can be read as seconds since
    // its beginning.
    frames(1, 0.0f);
    EXPECT_TRUE(IsShown(intro->Animation_Panel));
    EXPECT_TRUE(IsShown(intro->SkipBtn));
    EXPECT_EQ(engine::Prefs::GetInt("VideoPlayCounter"), 1);
    struct Moment {
        float at;
        // A pointer to a member lets each row name the Task_1 field that is to change.
        engine::Ref<engine::GameObject> Task_1::*object;
        bool shown;
    };
    // The rows are in order of time because the clock only runs forward. Each time lies shortly
    // after its step: Camera2 is checked at 4.9 s and 5.1 s, on either side of its cut at about 5
    // s.
    for (const Moment& m : {Moment{5.1f, &Task_1::Camera2, true}, Moment{6.1f, &Task_1::Camera_Start, false},
                            Moment{10.1f, &Task_1::Camera2, false}, Moment{12.1f, &Task_1::Camera3, true},
                            Moment{20.6f, &Task_1::customer, false}, Moment{20.6f, &Task_1::cameralast, true},
                            Moment{21.3f, &Task_1::Taxi2, true}, Moment{28.3f, &Task_1::Femeale_EndPoint, true}}) {
        // Two rows share 20.6 s. When the second is reached the clock is already past 20.4 s, so
        // its earlier check is left out instead of being made at the wrong time.
        if (engine::Time::time() < m.at - 0.2f) {
            RunTo(m.at - 0.2f);
            EXPECT_NE(IsShown(intro->*m.object), m.shown) << "before " << m.at;
        }
        RunTo(m.at);
        EXPECT_EQ(IsShown(intro->*m.object), m.shown) << "at " << m.at;
    }
    RunTo(31.0f);
    EXPECT_FALSE(IsShown(intro->GamePlay_Panel));
    RunTo(31.3f);
    EXPECT_TRUE(IsShown(intro->GamePlay_Panel));
    EXPECT_FALSE(IsShown(intro->Animation_Panel));
}

TEST_F(IntroTest, TheCustomerWalksForwardFromSeventeenSeconds) {
    frames(1, 0.0f);
    RunTo(17.0f);
    const glm::vec3 before = intro->customer->transform().position();
    RunTo(19.0f);
    // Two seconds move the customer two units along z, one unit a second. The tolerance is a
    // little more than the distance covered in one 0.05 s frame.
    EXPECT_NEAR(intro->customer->transform().position().z - before.z, 2.0f, 0.06f);
}

TEST_F(IntroTest, SkippingEndsTheStoryAndNoLaterStepRuns) {
    frames(1, 0.0f);
    // At 8 s the story is between two steps: Camera2 came on at about 5 s and is due to go off at
    // about 10 s. Running on to 15 s passes that cut and the one to Camera3, so both would show if
    // skipping left them pending.
    RunTo(8.0f);
    intro->Skip_Button();
    EXPECT_TRUE(IsShown(intro->GamePlay_Panel));
    EXPECT_FALSE(IsShown(intro->SkipBtn));
    EXPECT_FALSE(IsShown(intro->Animation_Panel));
    RunTo(15.0f);
    EXPECT_TRUE(IsShown(intro->Camera2)) << "the cut at 10 s never came";
    EXPECT_FALSE(IsShown(intro->Camera3));
}

TEST_F(IntroTest, ASecondEntryShowsTheGameAtOnce) {
    // The counter is what a first showing leaves behind. It has to be set before the first frame,
    // in which the story decides whether to play.
    engine::Prefs::SetInt("VideoPlayCounter", 1);
    frames(1, 0.0f);
    EXPECT_TRUE(IsShown(intro->GamePlay_Panel));
    EXPECT_FALSE(IsShown(intro->Animation_Panel));
}

// The fader moves by 0.01 a frame whatever the frame's length: one step in the call and nine in
// the following frames give 0.10. The next 100 frames are more than the 90 still needed, so the
// fade-in reaches full alpha and ends itself.
TEST_F(IntroTest, TheFaderStepsEvenInFramesOfNoTimeAndTwoRequestsHoldIt) {
    frames(1, 0.0f);
    fader->FadeIn();
    EXPECT_NEAR(fader->FaderImage->color().a, 0.01f, 1e-6f) << "one step at once";
    frames(9, 0.0f);
    EXPECT_NEAR(fader->FaderImage->color().a, 0.10f, 1e-5f);
    frames(100, 0.05f);
    EXPECT_FALSE(fader->IsFadeIn);
    // Summing steps of 0.01 in floating point may end slightly above 1, so the check is for at
    // least 1.
    EXPECT_GE(fader->FaderImage->color().a, 1.0f);
    // A fade-in asked for during a fade-out: each frame raises and lowers alpha alike.
    fader->FaderImage->setColor({0, 0, 0, 0.5f});
    fader->FadeOut();
    fader->FadeIn();
    // Each request may take a step at once, so the level to hold is read after both.
    const float alpha = fader->FaderImage->color().a;
    frames(10, 0.05f);
    EXPECT_NEAR(fader->FaderImage->color().a, alpha, 1e-5f);
    EXPECT_TRUE(fader->IsFadeIn);
    EXPECT_TRUE(fader->IsFadeOut);
    EXPECT_EQ(ScreenFaderSB::SF_Instance.get(), fader);
}

using PropsTest = playtest::GameplayFixture;

TEST_F(PropsTest, AFerrisCabinFacesAlongWorldZWhateverItsWheelDoes) {
    engine::GameObject& wheel = engine::GameObject::Create("wheel");
    // The cabin is a child of the tilted wheel and would lean by the same 40 degrees. Its up
    // direction staying vertical shows that the tilt is cancelled.
    wheel.transform().setRotation(engine::math::Euler({0.0f, 0.0f, 40.0f}));
    engine::GameObject& cabin = engine::GameObject::Create("cabin", &wheel.transform());
    Ferris_LookAt& look = cabin.AddComponent<Ferris_LookAt>();
    engine::GameObject& target = engine::GameObject::Create("target");
    look.targetObject = target;
    target.transform().setPosition({0.0f, 0.0f, 10.0f});
    frames(1);
    // A dot product above 0.9999 means the two directions are less than one degree apart.
    EXPECT_GT(glm::dot(cabin.transform().forward(), glm::vec3(0, 0, 1)), 0.9999f);
    EXPECT_GT(glm::dot(cabin.transform().up(), glm::vec3(0, 1, 0)), 0.9999f);
    target.transform().setPosition({0.0f, 0.0f, -10.0f});
    frames(1);
    // Moving the target to the other side turns the cabin round, so the facing follows the target
    // and is not a fixed direction.
    EXPECT_GT(glm::dot(cabin.transform().forward(), glm::vec3(0, 0, -1)), 0.9999f);
}

TEST_F(PropsTest, AnOrbitingObjectStaysOnItsCircle) {
    engine::GameObject& centre = engine::GameObject::Create("centre");
    centre.transform().setPosition({1.0f, 0.0f, 1.0f});
    engine::GameObject& camera = engine::GameObject::Create("orbiter");
    // The orbiter starts 5 units from the centre, and the first frame, though it takes no time,
    // draws it in to the radius of 2.
    camera.transform().setPosition({1.0f, 0.0f, 6.0f});
    CamRotation& orbit = camera.AddComponent<CamRotation>();
    orbit.center = centre;
    frames(1, 0.0f);
    EXPECT_NEAR(glm::distance(camera.transform().position(), centre.transform().position()), 2.0f, 1e-4f);
    EXPECT_EQ(orbit.cube.get(), &centre);
    frames(90);  // 1.5 s at 80 degrees a second: 120 degrees round
    EXPECT_NEAR(glm::distance(camera.transform().position(), centre.transform().position()), 2.0f, 1e-3f);
    const glm::vec3 offset = camera.transform().position() - centre.transform().position();
    // The angle is measured from +z towards +x. The orbiter starts on +z, so its angle is simply
    // how far it has gone round.
    EXPECT_NEAR(glm::degrees(std::atan2(offset.x, offset.z)), 120.0f, 0.5f);
}

// With no offset from the centre there is no direction to place the orbiter in. Dividing by that
// zero length would give NaN, which fails the equality below.
TEST_F(PropsTest, AnOrbiterOnItsCentreIsPutOnTheCentre) {
    engine::GameObject& centre = engine::GameObject::Create("centre");
    engine::GameObject& camera = engine::GameObject::Create("orbiter");
    CamRotation& orbit = camera.AddComponent<CamRotation>();
    orbit.center = centre;
    frames(3);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f));
}

TEST_F(PropsTest, AWobblingPropTurnsByAtMostADegreeAnAxisAFrame) {
    engine::GameObject& prop = engine::GameObject::Create("prop");
    prop.transform().setRotation(engine::math::Euler({10.0f, 30.0f, 0.0f}));
    SplineMove_Rotation& wobble = prop.AddComponent<SplineMove_Rotation>();
    wobble.ChangeRotation = SplineMove_Rotation::Rotation_Fixed::y;
    const glm::quat before = prop.transform().rotation();
    frames(1);
    // The inverse of the old rotation times the new one is the turn made in this frame alone, so
    // the prop's starting tilt drops out.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * prop.transform().rotation()));
    EXPECT_GT(turned, 0.05f);
    // One degree on each of two axes combines to about 1.41 degrees, just inside the limit, while
    // three axes could reach about 1.73. The lower limit shows that the prop moves at all.
    EXPECT_LT(turned, 1.5f);
}

}  // namespace

namespace {

// Both tests end with a finger still down, so the input is reset after each one as well as before.
class TurntableTest : public playtest::GameplayFixture {
protected:
    TurntableTest() { engine::Input::Reset(); }
    ~TurntableTest() override { engine::Input::Reset(); }
    // Heading in degrees, 0 along +z and positive towards +x. It jumps at 180, which does not
    // matter for the few degrees turned here.
    float Yaw(const engine::GameObject& object) const {
        const glm::vec3 forward = object.transform().forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

TEST_F(TurntableTest, SpinsSlowlyAloneAndEvenUnderAStillFinger) {
    engine::GameObject& table = engine::GameObject::Create("turntable");
    table.AddComponent<CharacterRotation>();
    frames(1, 0.0f);
    frames(100, 0.05f);  // 5 s
    // One degree in 5 s is a spin of 0.2 degrees a second, and the still finger adds the same
    // again.
    EXPECT_NEAR(Yaw(table), -1.0f, 1e-3f);
    engine::Input::TouchDown(0, {100.0f, 100.0f});
    frames(100, 0.05f);  // a finger held still: the same slow spin
    EXPECT_NEAR(Yaw(table), -2.0f, 1e-3f);
}

TEST_F(TurntableTest, ADraggedFingerTurnsIt) {
    engine::GameObject& table = engine::GameObject::Create("turntable");
    table.AddComponent<CharacterRotation>();
    engine::Input::TouchDown(0, {100.0f, 100.0f});
    // The finger's first frame gives the drag a starting point, and the heading is read only after
    // it.
    frames(1, 0.05f);
    const float before = Yaw(table);
    engine::Input::TouchMove(0, {110.0f, 100.0f});
    frames(1, 0.05f);
    // Ten pixels in a frame of 0.05 s give -0.8 degrees. The slow spin would add 0.01 in that
    // frame, ten times the tolerance, so it has to rest while the finger drags.
    EXPECT_NEAR(Yaw(table) - before, -0.8f * 2.0f * 10.0f * 0.05f, 1e-3f);
}

}  // namespace
