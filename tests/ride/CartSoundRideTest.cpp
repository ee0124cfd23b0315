#include "ride/TrackCartSound.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "progress/Constants.h"
#include "ride/TrackCart.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::AudioSource;

// A layer as loud at every speed, so that only the pitch varies.
CartSoundClipInfo FlatLayer(float referenceSpeedPercent, float speedScale, const char* clipName = "rumble") {
    CartSoundClipInfo layer;
    layer.clip = std::make_shared<engine::AudioClip>(clipName, 2.0f);
    layer.referenceSpeedPercent = referenceSpeedPercent;
    layer.speedScale = speedScale;
    layer.volumeVsSpeed = engine::AnimationCurve{{0.0f, 1.0f}, {1.0f, 1.0f}};
    return layer;
}

// A layer with the curve it is made with.
CartSoundClipInfo GeneratedLayer() {
    CartSoundClipInfo layer;
    layer.clip = std::make_shared<engine::AudioClip>("rumble", 2.0f);
    return layer;
}

// The sound on a cart riding a long straight piece level and steadily; the test sets the
// cart's speed along the track before every physics step. maxSpeed is the default 60.
class CartSoundRideTest : public CartRig {
protected:
    void SetUp() override {
        engine::Prefs::Use(store);
        CartRig::SetUp();
    }

    TrackCartSound& AddSound(std::initializer_list<CartSoundClipInfo> layers) {
        cartObject().AddComponent<engine::AudioSource>();
        TrackCartSound& added = cartObject().AddComponent<TrackCartSound>();
        added.clips = layers;
        sound = &added;
        return added;
    }

    // Steps at a steady speed along the track.
    void Ride(float speed, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            cartBody().setVelocity({0, 0, speed});
            Step();
        }
    }

    AudioSource* SourceOf(int layer) const { return sound->clips[layer].currentSource.get(); }

    engine::SettingsStore store;
    TrackCartSound* sound = nullptr;
};

struct PitchCase {
    const char* name;
    float referenceSpeedPercent;
    float speedScale;
    float speed;
    float pitch;
};

class CartSoundPitch : public CartSoundRideTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CartSoundPitch, FollowsTheSpeedAroundTheReferenceSpeed) {
    const PitchCase& c = GetParam();
    AddSound({FlatLayer(c.referenceSpeedPercent, c.speedScale)});
    Ride(c.speed, 3);

    AudioSource* source = SourceOf(0);
    ASSERT_NE(source, nullptr);
    EXPECT_NEAR(source->pitch(), c.pitch, 1e-4f);
    EXPECT_NEAR(source->volume(), 1.0f, 1e-4f);  // riding level and straight: intensity 1
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), sound->clips[0].clip);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, CartSoundPitch,
    ::testing::Values(PitchCase{"AtTheReferenceSpeed", 0.5f, 1, 30, 1}, PitchCase{"AtTheCap", 0.5f, 1, 60, 2},
                      PitchCase{"BeyondTheCap", 0.5f, 1, 90, 2}, PitchCase{"HalfScaled", 0.5f, 0.5f, 45, 1.25f},
                      PitchCase{"Backwards", 0.5f, 1, -45, 1.5f}, PitchCase{"Unscaled", 0.5f, 0, 45, 1},
                      PitchCase{"NoReference", 0, 1, 45, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct VolumeCase {
    const char* name;
    float speed;
    float volume;  // 0: silent, the layer's source given back
};

class CartSoundGeneratedVolume : public CartSoundRideTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(CartSoundGeneratedVolume, IsHalfAtTheReferenceSpeedAndSilentAtTheEnds) {
    AddSound({GeneratedLayer()});
    Ride(30, 2);
    AudioSource* first = SourceOf(0);
    ASSERT_NE(first, nullptr);

    Ride(GetParam().speed, 2);

    if (GetParam().volume > 0) {
        ASSERT_EQ(SourceOf(0), first);
        EXPECT_NEAR(first->volume(), GetParam().volume, 1e-4f);
        EXPECT_TRUE(first->isPlaying());
    } else {
        EXPECT_EQ(SourceOf(0), nullptr);
        EXPECT_FALSE(first->enabled());
        EXPECT_FALSE(first->isPlaying());
    }
    // A freed source is taken again rather than a new one made.
    Ride(30);
    EXPECT_EQ(SourceOf(0), first);
    EXPECT_EQ(sound->sources.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CartSoundGeneratedVolume,
                         ::testing::Values(VolumeCase{"Standstill", 0, 0}, VolumeCase{"Reference", 30, 0.5f},
                                           VolumeCase{"Cap", 60, 0}, VolumeCase{"BeyondTheCap", 75, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CartSoundRideTest, ALayerLeftWithoutACurveGetsTheGeneratedOne) {
    CartSoundClipInfo layer = GeneratedLayer();
    layer.volumeVsSpeed.reset();
    AddSound({layer});
    Ride(30, 2);
    ASSERT_TRUE(sound->clips[0].volumeVsSpeed.has_value());
    ASSERT_NE(SourceOf(0), nullptr);
    EXPECT_NEAR(SourceOf(0)->volume(), 0.5f, 1e-4f);
}

TEST_F(CartSoundRideTest, WithTheMusicOffEveryLayerPlaysAtVolumeZero) {
    Constants::setMusic(1);
    AddSound({FlatLayer(0.5f, 1), FlatLayer(0.5f, 1, "whine")});
    Ride(30, 2);
    for (int layer = 0; layer < 2; ++layer) {
        ASSERT_NE(SourceOf(layer), nullptr);
        EXPECT_TRUE(SourceOf(layer)->isPlaying());
        EXPECT_EQ(SourceOf(layer)->volume(), 0.0f);
    }
    EXPECT_NE(SourceOf(0), SourceOf(1));
}

TEST_F(CartSoundRideTest, OffTheTrackTheSoundFadesByAFifthEachStepAtTheLastSpeedOnTheTrack) {
    AddSound({GeneratedLayer()});
    Ride(30, 3);
    cart().RemoveFromTrack();

    const float fade[] = {0.8f, 0.64f, 0.512f};
    for (float expected : fade) {
        Ride(50);  // no longer heard: the speed stays the one last measured on the track
        EXPECT_NEAR(sound->trackiness, expected, 1e-5f);
        ASSERT_NE(SourceOf(0), nullptr);
        EXPECT_NEAR(SourceOf(0)->volume(), 0.5f * expected, 1e-4f);
        EXPECT_NEAR(SourceOf(0)->pitch(), 1.0f, 1e-4f);
    }
}

// A layer pitched down to nothing keeps its (disabled) source; another layer must not be
// handed the same one.
TEST_F(CartSoundRideTest, ASourceHeldByASilencedPitchIsNotSharedWithAnotherLayer) {
    AddSound({FlatLayer(0.5f, 2), FlatLayer(0.5f, 1, "whine")});
    Ride(6, 3);  // pitch of the first layer: -1 + 2 × 6 / 30 < 0

    AudioSource* held = SourceOf(0);
    AudioSource* other = SourceOf(1);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(held, other);
    EXPECT_FALSE(held->enabled());
    EXPECT_EQ(other->clip()->name, "whine");
    EXPECT_TRUE(other->isPlaying());

    Ride(30);
    EXPECT_EQ(SourceOf(0), held);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_EQ(held->clip()->name, "rumble");
}

}  // namespace
}  // namespace Velocor::Track
