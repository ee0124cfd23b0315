/*
 * Turns the motion of the cart's body into ride samples and keeps them in a profile.
 * AddRideProfileRecorder attaches the recorder and gives it the profile and level, which must
 * happen before its Start, because Start begins the ride only when both are set. From then on each
 * physics step differences the body's velocity and adds at most one sample.
 */
#include "scenes/RideProfile.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "progress/SelectionValues.h"
#include "ride/SpeedControl.h"
#include "ride/TrackCart.h"

using Velocor::Track::SpeedControl;
using Velocor::Track::Track;
using Velocor::Track::TrackCart;

namespace {

bool IsFinite(const RideSample& s) {
    return std::isfinite(s.distance) && std::isfinite(s.speed) && std::isfinite(s.verticalG) &&
           std::isfinite(s.lateralG);
}

// The pieces of the played level's course in riding order; none when no level is played.
std::vector<Track*> PlayedCourse() {
    std::vector<Track*> pieces;
    const SpeedControl* control = engine::FindObjectOfType<SpeedControl>(true);
    const int level = SelectionValues::SelectedLevel;
    // Levels count from 1, so with three courses levels 1 to 3 pick indices 0 to 2, and any other
    // number gives an empty course.
    if (!control || level < 1 || level > static_cast<int>(control->courses.size())) return pieces;
    Track* first = control->courses[static_cast<std::size_t>(level - 1)].track.get();
    if (!first) return pieces;
    for (Track& piece : SpeedControl::GetPieces(first)) pieces.push_back(&piece);
    return pieces;
}

}  // namespace

void RideProfile::BeginRide(float courseLength, const LevelFile& level) {
    courseLength_ = std::isfinite(courseLength) && courseLength > 0.0f ? courseLength : 0.0f;
    samples_.clear();
    stretches_.clear();
    const auto mark = [this](ProfileStretch::Kind kind, const TrackStretch& stretch) {
        // Turns a start and a length into two ends: 30 long at 120 becomes 120 to 150. Stretches
        // of zero or negative length are dropped.
        if (stretch.length > 0.0f) stretches_.push_back({kind, stretch.at, stretch.at + stretch.length});
    };
    for (const TrackStretch& zone : level.excitement) mark(ProfileStretch::Kind::Excitement, zone);
    for (const TrackStretch& zone : level.fear) mark(ProfileStretch::Kind::Fear, zone);
    for (const TrackStretch& volume : level.obstacleVolumes) mark(ProfileStretch::Kind::Obstacle, volume);
    mark(ProfileStretch::Kind::Finish, level.destination);
}

void RideProfile::Add(const RideSample& sample) {
    if (IsFinite(sample)) samples_.push_back(sample);
}

void RideProfileRecorder::Start() {
    cart_ = gameObject().GetComponent<TrackCart>();
    body_ = gameObject().GetComponent<engine::Rigidbody>();
    ruler_ = CourseRuler(PlayedCourse());
    if (profile_ && level_) profile_->BeginRide(ruler_.length(), *level_);
}

void RideProfileRecorder::FixedUpdate() {
    if (!profile_ || !cart_ || !body_ || !engine::PhysicsWorld::exists()) return;
    const engine::PhysicsWorld& world = engine::PhysicsWorld::current();
    // The body's velocity now is that of the end of the latest step.
    const glm::vec3 velocity = body_->velocity();
    const float step = world.stepLength();
    // The first step has no earlier velocity to compare with, so it only stores one and adds no
    // sample.
    const bool hadVelocity = hasLastVelocity_ && step > 0.0f;
    const glm::vec3 acceleration = hadVelocity ? (velocity - lastVelocity_) / step : glm::vec3(0.0f);
    // Stored before the returns below, so that after a spell off the rails the next difference
    // still spans a single step.
    lastVelocity_ = velocity;
    hasLastVelocity_ = true;
    const Track* piece = cart_->CurrentTrack();
    if (!hadVelocity || !piece) return;  // no acceleration yet, or off the rails
    const engine::Transform& cart = transform();
    const float distance = ruler_.DistanceOf(*piece, cart.position());
    if (distance < 0.0f) return;  // a piece of no course of this level
    const glm::vec3 gravity = world.gravity();
    const float g = glm::length(gravity);
    if (!(g > 0.0f)) return;  // weightless: nothing to measure in g
    // Standing still, the acceleration is zero and what remains is one g upwards; in free fall the
    // acceleration equals gravity and the felt force is zero.
    const glm::vec3 felt = (acceleration - gravity) / g;
    profile_->Add({distance, glm::length(velocity), glm::dot(felt, cart.up()), glm::dot(felt, cart.right())});
}

void AddRideProfileRecorder(RideProfile& profile, const LevelLibrary& levels, engine::Scene& scene) {
    TrackCart* cart = nullptr;
    for (engine::GameObject* root : scene.rootObjects())
        if (!cart) cart = root->GetComponentInChildren<TrackCart>(true);
    const int mode = SelectionValues::SelectedMissionMode;
    const int level = SelectionValues::SelectedLevel;
    if (!cart || mode < 1 || mode > LevelLibrary::kLevelCount / LevelLibrary::kLevelsPerMode || level < 1 ||
        level > LevelLibrary::kLevelsPerMode)
        return;
    // Numbers run on across the modes: level 3 of mode 2 is kLevelsPerMode + 3. The checks above
    // keep the number between 1 and kLevelCount.
    const LevelLoadResult& file = levels.Level((mode - 1) * LevelLibrary::kLevelsPerMode + level);
    if (file.ok()) cart->gameObject().AddComponent<RideProfileRecorder>().Record(profile, *file.level);
}
