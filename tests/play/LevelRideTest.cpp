// Every level of the game can be won with the real ride kit: the level is built from its
// file, a cart rides its track under the speed control, and a simple player sets the
// slider: fast, cautious near fear zones and obstacles, slow at the end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "play/CourseRuler.h"
#include "play/LevelBuilder.h"
#include "play/LevelTags.h"
#include "progress/SelectionValues.h"
#include "ride/SpeedControl.h"
#include "ride/TrackCart.h"
#include "tests/play/GameLevels.h"

namespace {

using Velocor::Track::SpeedControl;
using Velocor::Track::TrackCart;

constexpr float kStep = engine::Time::kDefaultFixedDeltaTime;
// The HUD's "3", "2", "1", "GO" takes 2.6 s of the level's time before the controls
// show; the player takes a moment more to reach the slider.
constexpr float kCountdown = 4.0f;
constexpr float kCartMass = 1.0f;
constexpr glm::vec3 kCartSize{1.0f, 0.6f, 1.6f};
// The player's settings near hazards and at the end.
constexpr float kCautious = 8.0f;
constexpr float kArrival = 4.0f;
// The cart's speed limit, and how slowly "slowly" is.
constexpr float kTopSpeed = 35.0f;
constexpr float kArrivalSpeed = 6.0f;

// Something the cart met, with the slider at that moment, as the cart's hooks see it.
struct Meeting {
    std::string tag;
    std::string name;
    float slider = 0.0f;
    float speed = 0.0f;
    float time = 0.0f;
};

class RideLog : public engine::Component, public engine::PhysicsListener {
public:
    const engine::Slider* slider = nullptr;
    std::vector<Meeting> entered;
    std::vector<Meeting> touched;

    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(Meet(other.gameObject())); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        touched.push_back(Meet(collision.gameObject()));
    }

private:
    Meeting Meet(const engine::GameObject& other) const {
        const auto* body = GetComponent<engine::Rigidbody>();
        return {other.tag(), other.name(), slider->value(), glm::length(body->velocity()), engine::Time::time()};
    }
};

// The player: the top of the slider, but cautious from a braking distance before a fear
// zone or an obstacle until past it, and slow from a braking distance before the
// destination, where the cart itself must arrive slowly. On the first level of a mode the
// targets follow the slider at `easing` units per second only, so there the player slows
// for the destination as early as those eased brakes need from the top of the slider.
struct SimplePlayer {
    const LevelFile& level;
    float easing = 0.0f;  // 0: the targets follow the slider at once

    // The finger never rests quite still on the slider: its value trembles by a
    // hundredth, which keeps the first level's eased targets moving.
    float SliderAt(float at, float speed, int step) const {
        return Wanted(at, speed) - static_cast<float>(step % 2) * 0.01f;
    }

private:
    float BrakingDistance(float speed) const { return speed * speed / (2.0f * level.brakeForce / kCartMass); }

    float Wanted(float at, float speed) const {
        const float arrivalLead = easing > 0.0f
                                      ? (level.maxSpeed * level.maxSpeed - kArrival * kArrival) / (2.0f * easing)
                                      : BrakingDistance(speed);
        if (at + 3.0f + arrivalLead >= level.destination.at) return kArrival;
        const float lead = 3.0f + BrakingDistance(speed);
        const auto near = [&](float from, float to) { return at + lead >= from && at <= to; };
        for (const auto* stretches : {&level.fear, &level.obstacleVolumes})
            for (const TrackStretch& stretch : *stretches)
                if (near(stretch.at, stretch.at + stretch.length)) return kCautious;
        for (const auto* solids : {&level.obstacleSolids, &level.hurdles})
            for (const SolidDesign& solid : *solids)
                if (near(solid.place.at - 2.0f, solid.place.at + 2.0f)) return kCautious;
        return level.maxSpeed;
    }
};

class LevelRide : public ::testing::TestWithParam<int> {
protected:
    LevelRide() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
        world.AttachTo(engine);
        SelectionValues::ResetForGameStart();
    }

    // The level's course, served as the speed control serves the level of that number
    // within its mission mode.
    SpeedControl& AddSpeedControl(const BuiltLevel& built, int levelNo) {
        const int level = (levelNo - 1) % 10 + 1;
        SelectionValues::SelectedMissionMode = (levelNo - 1) / 10 + 1;
        SelectionValues::SelectedLevel = level;
        auto& control = engine::GameObject::Create("SpeedControl").AddComponent<SpeedControl>();
        control.courses.resize(10);
        control.courses[static_cast<size_t>(level - 1)].speedSlider = *built.speedSlider;
        control.courses[static_cast<size_t>(level - 1)].track = *built.pieces.front();
        return control;
    }

    TrackCart& AddCart(const BuiltLevel& built, RideLog*& log) {
        engine::GameObject& object = engine::GameObject::Create("Cart");
        object.setTag("Player");
        CourseRuler(built.pieces).PoseAt(1.0f).ApplyTo(object.transform());
        object.AddComponent<engine::BoxCollider>().setSize(kCartSize);
        object.AddComponent<engine::Rigidbody>().setMass(kCartMass);
        log = &object.AddComponent<RideLog>();
        log->slider = built.speedSlider;
        TrackCart& cart = object.AddComponent<TrackCart>();
        cart.SetStartingTrack(built.pieces.front());
        return cart;
    }

    engine::Engine engine;
    engine::PhysicsWorld world;
};

TEST_P(LevelRide, ASimplePlayerWinsTheLevelWithinItsTime) {
    const int levelNo = GetParam();
    const LevelLoadResult read = testsupport::ReadGameLevel(levelNo);
    ASSERT_TRUE(read.ok()) << read.error;
    const LevelFile& level = *read.level;
    BuiltLevel built = BuildLevel(level, levelNo);
    ASSERT_TRUE(built.ok()) << built.error;
    built.root->SetActive(true);
    const SpeedControl& control = AddSpeedControl(built, levelNo);
    // The first level of a mode eases its brakes' targets at half the drive's rate, and
    // the cart's speed follows the slower of the two.
    const SimplePlayer player{level, SelectionValues::SelectedLevel == 1 ? control.speedValue * 0.5f : 0.0f};
    RideLog* log = nullptr;
    TrackCart& cart = AddCart(built, log);
    const auto& body = *cart.GetComponent<engine::Rigidbody>();
    const CourseRuler ruler(built.pieces);

    const auto finished = [&] {
        return std::any_of(log->entered.begin(), log->entered.end(), [](const Meeting& m) {
            return m.tag == LevelTags::kFinalDestination && m.slider <= LevelTags::kSlowForFinish;
        });
    };
    float fastest = 0.0f;
    const int steps = static_cast<int>(level.time / kStep);
    int step = 0;
    for (; step < steps && !finished(); ++step) {
        ASSERT_NE(cart.CurrentTrack(), nullptr) << "left the track at " << step * kStep << " s";
        const float speed = glm::length(body.velocity());
        fastest = std::max(fastest, speed);
        const bool riding = step * kStep >= kCountdown;
        const float at = ruler.DistanceOf(*cart.CurrentTrack(), cart.transform().position());
        built.speedSlider->setValue(riding ? player.SliderAt(at, speed, step) : level.minSpeed);
        engine.RunFrame(kStep);
    }

    ASSERT_TRUE(finished()) << "not at the destination after " << level.time << " s, "
                            << ruler.DistanceOf(*cart.CurrentTrack(), cart.transform().position()) << " of "
                            << ruler.length() << " along";
    RecordProperty("secondsToWin", std::to_string(static_cast<float>(step) * kStep));
    const auto arrival = std::find_if(log->entered.begin(), log->entered.end(),
                                      [](const Meeting& m) { return m.tag == LevelTags::kFinalDestination; });
    EXPECT_LE(arrival->speed, kArrivalSpeed) << "arrived slowly";
    EXPECT_LE(fastest, kTopSpeed);
    int excited = 0;
    int stars = 0;
    for (const Meeting& met : log->entered) {
        EXPECT_FALSE(met.tag == LevelTags::kObstacle && met.slider >= LevelTags::kFastForExcitement)
            << "passed an obstacle fast at " << met.time << " s";
        EXPECT_FALSE(met.tag == LevelTags::kFearZone && met.slider >= LevelTags::kFastForFear)
            << "rode a fear zone fast at " << met.time << " s";
        excited += met.tag == LevelTags::kExcitementZone && met.slider >= LevelTags::kFastForExcitement;
        stars += met.tag == LevelTags::kStar;
    }
    EXPECT_EQ(excited, static_cast<int>(level.excitement.size())) << "every excitement zone ridden fast";
    EXPECT_EQ(stars, static_cast<int>(level.stars.size())) << "every star picked up";
    for (const Meeting& met : log->touched)
        EXPECT_TRUE(met.tag != LevelTags::kObstacle && met.tag != LevelTags::kHurdle)
            << "touched " << met.tag << " at " << met.time << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRide, ::testing::Range(1, testsupport::kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
