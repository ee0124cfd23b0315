/*
 * Plays a level as a careful player would, by dragging the ride controls' slider. The constructor
 * finds the cart, the slider and the tagged things of the level, and lays the course out on a
 * ruler so that places can be compared as distances along it. Each RideFrame notes the things that
 * have come into view, picks a speed setting from them and drags the slider there while running
 * one frame. HoldFrame skips the first two steps and drags to a given value.
 */
#include "scenes/Autopilot.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "play/LevelTags.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace {

using Velocor::Track::Track;

// The slider settings the player rides with near hazards and at the end.
constexpr float kCautious = 8.0f;
constexpr float kArrival = 4.0f;
// The braking the player counts on (speed units per second each second), a little less
// than any level's brakes give, and how fast a mode's first level lets the speed follow.
constexpr float kTrustedBraking = 35.0f;
constexpr float kFirstLevelResponse = 1.0f;
// Room the player keeps before anything that asks for caution, and around a solid thing.
constexpr float kMargin = 3.0f;
constexpr float kSolidRoom = 2.0f;
constexpr float kTremble = 0.01f;

constexpr const char* kHazardTags[] = {LevelTags::kFearZone, LevelTags::kObstacle, LevelTags::kHurdle,
                                       LevelTags::kFinalDestination};

// The rails of a course, in riding order: the track pieces under the piece's parent.
std::vector<Track*> CoursePieces(const Track& piece) {
    std::vector<Track*> pieces;
    const engine::Transform* course = piece.transform().parent();
    if (!course) return pieces;
    for (engine::Transform* child : course->children())
        if (Track* track = child->gameObject().GetComponent<Track>()) pieces.push_back(track);
    return pieces;
}

// Lists children depth first, each parent before its own children; the root itself is left out.
void Descendants(engine::Transform& root, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : root.children()) {
        out.push_back(&child->gameObject());
        Descendants(*child, out);
    }
}

}  // namespace

Autopilot::Autopilot(engine::HeadlessDriver& driver, bool firstLevelOfMode)
    : driver_(driver), slowControls_(firstLevelOfMode) {
    cart_ = engine::FindObjectOfType<Velocor::Track::TrackCart>();
    if (!cart_ || !cart_->CurrentTrack()) return;
    ruler_ = CourseRuler(CoursePieces(*cart_->CurrentTrack()));
    // The ride controls' slider is the one under the HUD's controls.
    std::vector<engine::Slider*> sliders;
    engine::FindObjectsOfType(sliders, true);
    for (engine::Slider* slider : sliders) {
        const engine::Transform* holder = slider->transform().parent();
        if (holder && holder->gameObject().name() == "BtnsPanel") slider_ = slider;
    }
    if (slider_) sliderPath_ = slider_->gameObject().path();
    // The piece's parent is the course and the course's parent is the level, so hazards placed
    // beside the course are found too.
    engine::Transform* level = cart_->CurrentTrack()->transform().parent()->parent();
    std::vector<engine::GameObject*> objects;
    Descendants(*level, objects);
    for (engine::GameObject* object : objects)
        for (const char* tag : kHazardTags)
            if (object->tag() == tag) things_.push_back({object, tag});
}

// Both limits read slider_ directly, so they need the constructor to have found the slider.
float Autopilot::sliderMin() const { return slider_->minValue(); }
float Autopilot::sliderMax() const { return slider_->maxValue(); }

// Measures the point against every piece and keeps the distance whose pose on the rails lies
// closest to it. On a tie the earlier piece wins, and a course without pieces gives 0.
float Autopilot::CourseDistanceOf(const glm::vec3& point) const {
    float best = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    for (const Track* piece : ruler_.pieces()) {
        const float at = ruler_.DistanceOf(*piece, point);
        const float off = glm::length(ruler_.PoseAt(at).position - point);
        if (off < nearest) {
            nearest = off;
            best = at;
        }
    }
    return best;
}

float Autopilot::CartDistance() const {
    const Track* piece = cart_->CurrentTrack();
    // A cart on no piece counts as being at the end of the course.
    return piece ? ruler_.DistanceOf(*piece, cart_->transform().position()) : ruler_.length();
}

void Autopilot::LookAhead() {
    const glm::vec3 eye = cart_->transform().position();
    for (Seen& thing : things_) {
        // A thing is measured once, when first seen; its stretch is not updated if it moves
        // afterwards.
        if (thing.known) continue;
        const engine::Transform& place = thing.object->transform();
        if (glm::length(place.position() - eye) > kViewDistance) continue;
        thing.known = true;
        const auto* box = thing.object->GetComponent<engine::BoxCollider>();
        // A thing without a trigger box is treated as a solid point on the course with fixed room
        // on either side.
        if (!box || !box->isTrigger()) {
            const float at = CourseDistanceOf(place.position());
            thing.from = at - kSolidRoom;
            thing.to = at + kSolidRoom;
            continue;
        }
        const glm::vec3 half{0.0f, 0.0f, box->size().z * 0.5f};
        const float a = CourseDistanceOf(place.TransformPoint(box->center() - half));
        const float b = CourseDistanceOf(place.TransformPoint(box->center() + half));
        // The box may face against the riding direction, so its two ends are put in order.
        thing.from = std::min(a, b);
        thing.to = std::max(a, b);
    }
}

float Autopilot::Wanted() const {
    const float at = CartDistance();
    const float speed = glm::length(cart_->GetComponent<engine::Rigidbody>()->velocity());
    // Stopping distance is v² / 2a: at speed 14 it is 196 / 70 = 2.8, so the lead below is 5.8 and
    // a hazard starting at 50 calls for caution from 44.2 on.
    const float braking = speed * speed / (2.0f * kTrustedBraking);
    const float top = sliderMax();
    // With slow controls the lead is reckoned from the top setting rather than the present speed:
    // for a top of 12 it is (144 - 16) / 2 = 64.
    const float arrivalLead =
        slowControls_ ? (top * top - kArrival * kArrival) / (2.0f * kFirstLevelResponse) : braking;
    const float lead = kMargin + braking;
    float wanted = top;
    for (const Seen& thing : things_) {
        if (!thing.known || !thing.object->activeInHierarchy()) continue;
        if (thing.tag == LevelTags::kFinalDestination) {
            // The destination decides at once, whatever other hazards ask. There is no test
            // against its far end, so the slow setting stays once the cart is past it.
            if (at + kMargin + arrivalLead >= thing.from) return kArrival;
        } else if (at + lead >= thing.from && at <= thing.to) {
            wanted = kCautious;
        }
    }
    return wanted;
}

void Autopilot::Drag(float value) {
    // Every other frame asks for 0.01 less, so a steady 8 becomes 8, 7.99, 8 and so on. The clamp
    // comes after this, keeping the lowered value within the slider's range.
    const float trembling = value - static_cast<float>(frame_ % 2) * kTremble;
    const float onSlider = std::clamp(trembling, sliderMin(), sliderMax());
    // The slider only takes a finger while the ride controls are shown.
    if (slider_->gameObject().activeInHierarchy()) driver_.DragSlider(sliderPath_, onSlider);
    // The frame runs even when the slider is hidden, so the game still advances.
    ++frame_;
    driver_.RunFrame();
}

void Autopilot::RideFrame() {
    // Must come first, because Wanted ignores things not yet marked as known.
    LookAhead();
    Drag(Wanted());
}

// Nothing is looked for here, so things passed meanwhile stay unknown unless still in view at the
// next RideFrame.
void Autopilot::HoldFrame(float value) { Drag(value); }
