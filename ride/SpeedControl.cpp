/*
 * Passes the selected level's slider on to the target speeds of that level's course. Each frame
 * Update looks up the course and compares its slider with lastSliderValue; a difference counts as
 * a move by the player. Only then are the sliders reset, the cart fetched if it is elsewhere, and
 * the drives and brakes of the course's pieces written.
 */
#include "ride/SpeedControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "progress/SelectionValues.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

void SpeedControl::Start() {
    cart = engine::FindObjectOfType<TrackCart>();
    if (!cart) {
        engine::Log::Error("A cart must be in the scene for this to work.", this);
        setEnabled(false);
    }
}

void SpeedControl::WipeSliders() {
    for (Course& course : courses) {
        if (engine::Slider* slider = course.speedSlider.get()) slider->setValue(0.0f);
        // Reset together with the slider; otherwise the wipe itself would look like a move by the
        // player.
        course.lastSliderValue = 0.0f;
    }
}

SpeedControl::Course* SpeedControl::SelectedCourse() {
    const int level = SelectionValues::SelectedLevel;
    if (level < 1 || level > 10) return nullptr;
    // Levels count from 1, so level 3 uses courses[2]. The size test comes first and keeps the
    // index in range.
    const bool complete = static_cast<size_t>(level) <= courses.size() && courses[level - 1].speedSlider &&
                          courses[level - 1].track;
    if (complete) return &courses[level - 1];
    if (!warnedIncompleteCourse_) {
        engine::Log::Warning("Level " + std::to_string(level) + " has no course with a slider and a first piece", this);
        warnedIncompleteCourse_ = true;
    }
    return nullptr;
}

void SpeedControl::Update() {
    Course* course = SelectedCourse();
    if (!course) return;
    const float speed = course->speedSlider->value();
    // The targets follow the slider only in frames in which the player moved it.
    if (course->lastSliderValue == speed) return;

    // Only the ridden level's slider keeps a value.
    WipeSliders();
    // WipeSliders has just cleared this slider as well, so the value read before it is put back.
    course->speedSlider->setValue(speed);
    course->lastSliderValue = speed;

    Track& first = *course->track;
    if (TrackCart* rider = cart.get()) {
        const TrackPieces pieces = GetPieces(&first);
        const bool onCourse =
            std::any_of(pieces.begin(), pieces.end(), [&](const Track& piece) { return rider->CurrentTrack() == &piece; });
        // A cart already somewhere on the course keeps its place and velocity.
        if (!onCourse) BringCartOnto(first);
    }
    ApplySpeed(first, speed, SelectionValues::SelectedLevel == 1);
}

void SpeedControl::ApplySpeed(Track& first, float speed, bool gradual) {
    // Level 1 eases its targets towards the slider, the brakes at half the drive's rate.
    const float driveStep = engine::Time::deltaTime() * speedValue;
    // With speedValue 10 and a 0.02 s frame, drives move by up to 0.2 and brakes by up to 0.1.
    const float brakeStep = driveStep * 0.5f;
    for (Track& piece : GetPieces(&first)) {
        SpeedAndForce* drive = piece.acceleration.get();
        SpeedAndForce* brakes = piece.brakes.get();
        if (!gradual) {
            if (drive) drive->targetSpeed = speed;
            if (brakes) brakes->targetSpeed = speed;
            continue;
        }
        if (drive && drive->targetSpeed != speed)
            drive->targetSpeed = engine::math::MoveTowards(drive->targetSpeed, speed, driveStep);
        if (brakes) brakes->targetSpeed = engine::math::MoveTowards(brakes->targetSpeed, speed, brakeStep);
    }
}

// Needs a cart, which Update has checked. Clearing the velocity keeps the motion from its old
// place from carrying over to the new piece.
void SpeedControl::BringCartOnto(Track& first) {
    TrackCart& rider = *cart;
    rider.SetCurrentTrack(&first);
    first.TrackAbsoluteStart().ApplyTo(rider.transform());
    if (auto* body = rider.GetComponent<engine::Rigidbody>()) body->setVelocity({0.0f, 0.0f, 0.0f});
}

}  // namespace Velocor::Track
