#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/CourseRuler.h"
#include "play/LevelFile.h"
#include "scenes/LevelLibrary.h"

namespace engine {
class Rigidbody;
class Scene;
}
namespace Velocor::Track {
class TrackCart;
}

// One physics step of a ride as the rider feels it: where the cart is along its course,
// how fast it goes, and the force pressing the rider into the seat (vertical, along the
// cart's up) and sideways (lateral, along its right), in g: 1 g vertical standing still.
struct RideSample {
    float distance = 0.0f;
    float speed = 0.0f;
    float verticalG = 0.0f;
    float lateralG = 0.0f;
};

// A stretch of the course the level marks out, by distance from the course's start.
struct ProfileStretch {
    enum class Kind { Excitement, Fear, Obstacle, Finish };
    Kind kind = Kind::Excitement;
    float from = 0.0f;
    float to = 0.0f;
};

// The profile of the latest ride: its samples in riding order, the level's stretches and
// the course's length. It outlives the scenes, so a ride can be charted after the game.
class RideProfile {
public:
    // A ride of ten minutes needs no more room than this.
    static constexpr std::size_t kReservedSamples = 30000;

    RideProfile() { samples_.reserve(kReservedSamples); }

    // Forgets the previous ride and takes the new one's course: its length and the
    // level's stretches along it.
    void BeginRide(float courseLength, const LevelFile& level);
    // A sample with a number that is not finite is left out.
    void Add(const RideSample& sample);

    float courseLength() const { return courseLength_; }
    const std::vector<RideSample>& samples() const { return samples_; }
    const std::vector<ProfileStretch>& stretches() const { return stretches_; }

private:
    float courseLength_ = 0.0f;
    std::vector<RideSample> samples_;
    std::vector<ProfileStretch> stretches_;
};

// Beside the cart's TrackCart: when the ride starts it begins a ride of the profile on the
// played level's course, and every physics step while the cart is on that course it adds
// a sample. The felt force is the body's acceleration over the latest step less gravity.
class RideProfileRecorder final : public engine::Component {
public:
    // The profile and the level must outlive the recorder.
    void Record(RideProfile& profile, const LevelFile& level) {
        profile_ = &profile;
        level_ = &level;
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    RideProfile* profile_ = nullptr;
    const LevelFile* level_ = nullptr;
    engine::Ref<Velocor::Track::TrackCart> cart_;
    engine::Ref<engine::Rigidbody> body_;
    CourseRuler ruler_{{}};
    glm::vec3 lastVelocity_{0.0f};
    bool hasLastVelocity_ = false;
};

// Puts a recorder for the profile beside the cart of the gameplay scene just laid out, for
// the level of the library being played; none when there is no cart or no such level.
void AddRideProfileRecorder(RideProfile& profile, const LevelLibrary& levels, engine::Scene& scene);
