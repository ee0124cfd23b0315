/*
 * Exercises TrackCartSound without a ride: its start-up, the way it hands out audio sources and
 * its intensity measurement, plus the volume curve of a single sound layer. The fixture builds a
 * cart with a body and one audio source; AddSound then attaches the component and runs a frame, so
 * that start-up is over before a test looks at it. The music switch is read during that start-up
 * and has to be set before the call. After it, the tests call AllocSource and GetIntensityModifier
 * directly and check both the results and the state left behind.
 */
#include "ride/TrackCartSound.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "progress/Constants.h"
#include "tests/engine/math/NearChecks.h"

namespace Velocor::Track {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::math::Euler;
using testing_support::SameRotation;
using testing_support::VecNear;

// A cart's object with the sound, its template source and a weightless body, but no
// track: the sound's start-up, its sources and its intensity maths on their own.
class CartSoundTest : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Time::kDefaultFixedDeltaTime;

    CartSoundTest() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        // The store is put in use before any sound is added, because start-up reads the music
        // switch from it. The body and the source also come first, since start-up has to find them
        // on the cart.
        engine::Prefs::Use(store);
        world.AttachTo(engine);
        body = &cart.AddComponent<engine::Rigidbody>();
        // Without gravity the body stays at rest through the frame that AddSound runs.
        body->setUseGravity(false);
        primary = &cart.AddComponent<AudioSource>();
    }

    // No clips are given, so no layer claims a source and the sources list holds only what a test
    // allocates itself.
    TrackCartSound& AddSound() {
        TrackCartSound& sound = cart.AddComponent<TrackCartSound>();
        engine.RunFrame(kStep);
        return sound;
    }

    // Members are built in this order and destroyed in reverse: the store outlives the engine, and
    // the engine exists before the cart object is created.
    engine::SettingsStore store;
    engine::Engine engine;
    engine::PhysicsWorld world;
    GameObject& cart = GameObject::Create("Cart");
    engine::Rigidbody* body = nullptr;
    AudioSource* primary = nullptr;
};

TEST(CartSoundClipInfoTest, ANewLayerIsLoudestAtItsReferenceSpeedAndSilentAtTheEnds) {
    CartSoundClipInfo layer;
    ASSERT_TRUE(layer.volumeVsSpeed.has_value());
    EXPECT_FLOAT_EQ(layer.volumeVsSpeed->Evaluate(0.0f), 0.0f);
    // The peak is 0.5, not 1, so a layer with the generated curve plays at half volume at its
    // loudest.
    EXPECT_FLOAT_EQ(layer.volumeVsSpeed->Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(layer.volumeVsSpeed->Evaluate(1.0f), 0.0f);
    EXPECT_GT(layer.volumeVsSpeed->Evaluate(0.25f), 0.0f);
    EXPECT_LT(layer.volumeVsSpeed->Evaluate(0.25f), 0.5f);
}

TEST(CartSoundClipInfoTest, GeneratingFollowsTheReferenceSpeed) {
    CartSoundClipInfo layer;
    layer.referenceSpeedPercent = 0.8f;
    layer.GenerateCurve();
    EXPECT_FLOAT_EQ(layer.volumeVsSpeed->Evaluate(0.8f), 0.5f);
    // With the peak moved to 0.8, speed 0.5 lies on the rising side and must be quieter than the
    // peak it used to be.
    EXPECT_LT(layer.volumeVsSpeed->Evaluate(0.5f), 0.5f);
    for (const engine::Keyframe& key : layer.volumeVsSpeed->keys()) {
        // Zero tangents make the curve flat at each key, so the volume eases into and out of the
        // peak without a corner.
        EXPECT_EQ(key.inTangent, 0.0f);
        EXPECT_EQ(key.outTangent, 0.0f);
    }
}

struct MusicCase {
    const char* name;
    int stored;  // the "music" switch; -1 leaves it absent
    float baseVolume;
};

class CartSoundStartUp : public CartSoundTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(CartSoundStartUp, TheCartsSourceBecomesASilentTemplateAtTheMusicSwitchsVolume) {
    if (GetParam().stored >= 0) Constants::setMusic(GetParam().stored);
    TrackCartSound& sound = AddSound();
    EXPECT_EQ(sound.baseVolume, GetParam().baseVolume);
    EXPECT_EQ(primary->volume(), GetParam().baseVolume);
    EXPECT_EQ(sound.primarySource.get(), primary);
    EXPECT_EQ(sound.cartRB.get(), body);
    EXPECT_TRUE(primary->loop());
    EXPECT_FALSE(primary->playOnAwake());
    EXPECT_FALSE(primary->enabled());
    // The cart is moved by physics steps, so the source's velocity is sampled at that rate too.
    EXPECT_EQ(primary->velocityUpdateMode(), engine::AudioVelocityUpdateMode::Fixed);

    // Read once: flipping the switch during the ride changes nothing.
    Constants::setMusic(GetParam().baseVolume > 0 ? 1 : 0);
    engine.RunFrame(kStep);
    EXPECT_EQ(sound.baseVolume, GetParam().baseVolume);
}

// The stored switch is inverted: 0 means the music is on and gives volume 1, while 1 means off and
// gives volume 0. An absent key counts as on.
INSTANTIATE_TEST_SUITE_P(Music, CartSoundStartUp,
                         ::testing::Values(MusicCase{"Absent", -1, 1}, MusicCase{"On", 0, 1}, MusicCase{"Off", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CartSoundTest, ANewSourceCopiesTheTemplatesMixingAndLoops) {
    primary->setBypassEffects(true);
    primary->setBypassListenerEffects(true);
    primary->setBypassReverbZones(true);
    primary->setDopplerLevel(2.5f);
    primary->setIgnoreListenerPause(true);
    primary->setIgnoreListenerVolume(true);
    primary->setMaxDistance(80);
    primary->setMinDistance(3);
    primary->setMute(true);
    primary->setPriority(7);
    primary->setRolloffMode(engine::AudioRolloffMode::Linear);
    primary->setSpread(45);
    TrackCartSound& sound = AddSound();

    AudioSource& source = sound.AllocSource();

    EXPECT_NE(&source, primary);
    // The new source is one more component on the cart itself, so its sound travels with the cart.
    EXPECT_EQ(&source.gameObject(), &cart);
    EXPECT_TRUE(source.bypassEffects());
    EXPECT_TRUE(source.bypassListenerEffects());
    EXPECT_TRUE(source.bypassReverbZones());
    EXPECT_EQ(source.dopplerLevel(), 2.5f);
    EXPECT_TRUE(source.ignoreListenerPause());
    EXPECT_TRUE(source.ignoreListenerVolume());
    EXPECT_EQ(source.maxDistance(), 80);
    EXPECT_EQ(source.minDistance(), 3);
    EXPECT_TRUE(source.mute());
    EXPECT_EQ(source.priority(), 7);
    EXPECT_EQ(source.rolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source.spread(), 45);
    EXPECT_TRUE(source.loop());
    // The template is not in this list; otherwise the size would be 2, and the disabled template
    // could be handed out as a free source.
    ASSERT_EQ(sound.sources.size(), 1u);
    EXPECT_EQ(sound.sources[0].get(), &source);
}

TEST_F(CartSoundTest, TheFirstDisabledSourceIsReusedBeforeANewOneIsMade) {
    TrackCartSound& sound = AddSound();
    AudioSource& first = sound.AllocSource();
    AudioSource& second = sound.AllocSource();
    EXPECT_NE(&first, &second);  // both still enabled, so neither is free

    second.setEnabled(false);
    // Being disabled is what marks a source as free, so the search passes over the first one,
    // which is still enabled.
    EXPECT_EQ(&sound.AllocSource(), &second);
    first.setEnabled(false);
    EXPECT_EQ(&sound.AllocSource(), &first);
    // Four calls have made only two sources.
    EXPECT_EQ(sound.sources.size(), 2u);
}

struct IntensityCase {
    const char* name;
    float yawBefore, yawAfter;  // the cart's heading at the two measurements
    glm::vec3 velocityBefore, velocityAfter;
    float accelerationAmplification;
    float expected;
};

class CartSoundIntensity : public CartSoundTest, public ::testing::WithParamInterface<IntensityCase> {};

// One physics step (0.02 s) between the two measurements, under gravity 9.81.
TEST_P(CartSoundIntensity, GrowsWithTheFeltForcesAndStaysWithinATenthAndTen) {
    const IntensityCase& c = GetParam();
    world.setGravity({0, -9.81f, 0});
    TrackCartSound& sound = AddSound();
    sound.accelerationAmplification = c.accelerationAmplification;
    cart.transform().setRotation(Euler({0, c.yawBefore, 0}));
    body->setVelocity(c.velocityBefore);
    // This call only records the velocity and heading to compare with; its result is dropped. The
    // call after the changes measures the difference.
    sound.GetIntensityModifier();

    cart.transform().setRotation(Euler({0, c.yawAfter, 0}));
    body->setVelocity(c.velocityAfter);
    EXPECT_NEAR(sound.GetIntensityModifier(), c.expected, 1e-4f);
    EXPECT_TRUE(VecNear(sound.lastVelocity, c.velocityAfter));
}

// The change in velocity over the step, without its part along the cart's heading, is combined
// with gravity; the excess over 9.81 is scaled and added to 1. SwungSideways gives 1 + (14.0084 -
// 9.81) × 0.01 = 1.041984. Weightless gives 1 - 0.0981 = 0.9019, as -0.1962 / 0.02 cancels
// gravity. A turn adds 0.01 per degree, so ten degrees give 1.1. ClampedAtTen would reach about 51
// from a sideways 100 / 0.02 = 5000.
INSTANTIATE_TEST_SUITE_P(
    Rides, CartSoundIntensity,
    ::testing::Values(
        IntensityCase{"LevelAndStraight", 0, 0, {0, 0, 10}, {0, 0, 10}, 0.01f, 1},
        IntensityCase{"SpeedingUpIsNotFelt", 0, 0, {0, 0, 10}, {0, 0, 12}, 0.01f, 1},
        IntensityCase{"SpeedingUpAlongATurnedCartIsNotFelt", 90, 90, {10, 0, 0}, {12, 0, 0}, 0.01f, 1},
        IntensityCase{"TurningTenDegrees", 0, 10, {0, 0, 10}, {0, 0, 10}, 0.01f, 1.1f},
        // Pulled out of a dip: 0.2 more upwards in a step is 10 on top of gravity.
        IntensityCase{"BottomOfADip", 0, 0, {0, 0, 10}, {0, 0.2f, 10}, 0.01f, 1.1f},
        // 10 sideways and gravity: sqrt(10² + 9.81²) = 14.0084.
        IntensityCase{"SwungSideways", 0, 0, {0, 0, 10}, {0.2f, 0, 10}, 0.01f, 1.041984f},
        IntensityCase{"Weightless", 0, 0, {0, 0, 10}, {0, -0.1962f, 10}, 0.01f, 0.9019f},
        IntensityCase{"ClampedAtTen", 0, 0, {0, 0, 0}, {100, 0, 0}, 0.01f, 10},
        IntensityCase{"ClampedAtATenth", 0, 0, {0, 0, 10}, {0, -0.1962f, 10}, 1.0f, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CartSoundTest, TheFirstMeasurementComparesWithStandingStillAndNoTurn) {
    world.setGravity({0, -9.81f, 0});
    TrackCartSound& sound = AddSound();
    cart.transform().setRotation(Euler({0, 120, 0}));
    // The velocity points along the heading, so the jump from 0 to 25 counts as speeding up and is
    // not felt.
    body->setVelocity(cart.transform().forward() * 25.0f);
    // Counted at 0.01 per degree, the 120 degree turn would add 1.2; a result of 1 shows that the
    // first measurement ignores it.
    EXPECT_NEAR(sound.GetIntensityModifier(), 1.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(sound.lastRotation, cart.transform().rotation()));
}

}  // namespace
}  // namespace Velocor::Track
