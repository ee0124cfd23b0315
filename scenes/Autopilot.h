#pragma once

#include <string>
#include <vector>

#include "play/CourseRuler.h"

namespace engine {
class GameObject;
class HeadlessDriver;
class Slider;
}  // namespace engine
namespace Velocor::Track {
class TrackCart;
}

// A player of the level being ridden who uses only the speed slider and sees only what a
// rider sees: the rails, and the zones, obstacles, hurdles and destination that come into
// view ahead of the cart. It rides at the top of the slider, is cautious from a braking
// distance before a fear zone or an obstacle until past it, and slows for the destination
// early enough to arrive slowly. Its finger never rests quite still on the slider, which
// keeps the eased controls of a mode's first level moving.
class Autopilot {
public:
    // How far ahead of the cart a rider makes out what stands by the rails.
    static constexpr float kViewDistance = 250.0f;

    // The played level of the running gameplay scene; `firstLevelOfMode` says whether its
    // controls answer slowly (the player learns that on the mode's first level).
    Autopilot(engine::HeadlessDriver& driver, bool firstLevelOfMode);

    bool ready() const { return cart_ != nullptr && slider_ != nullptr; }
    float courseLength() const { return ruler_.length(); }
    float sliderMin() const;
    float sliderMax() const;
    // How far along the course the cart is.
    float CartDistance() const;

    // One frame: looks ahead, sets the slider where the player wants it (only once the
    // ride controls are shown) and lets the frame run.
    void RideFrame();
    // One frame with the slider dragged to a fixed value, trembling as a finger does.
    void HoldFrame(float value);

private:
    // Something seen beside or over the rails, by where along the course it begins and ends.
    struct Seen {
        engine::GameObject* object;
        std::string tag;
        float from = 0.0f;
        float to = 0.0f;
        bool known = false;
    };

    void LookAhead();
    float Wanted() const;
    void Drag(float value);
    float CourseDistanceOf(const glm::vec3& point) const;

    engine::HeadlessDriver& driver_;
    bool slowControls_;
    Velocor::Track::TrackCart* cart_ = nullptr;
    engine::Slider* slider_ = nullptr;
    std::string sliderPath_;
    CourseRuler ruler_{{}};
    std::vector<Seen> things_;
    long frame_ = 0;
};
