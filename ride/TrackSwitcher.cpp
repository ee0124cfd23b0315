/*
 * Carries one end of a track piece over to the matching end of a chosen position piece, spread
 * over fixed steps. Switch checks the request, records the starting pose and time and raises
 * `switching`; FixedUpdate then does the moving and clears the flag on arrival or when a piece is
 * gone. The target's pose is read again at each step, so the blend ends where the target is by
 * then.
 */
#include "ride/TrackSwitcher.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ride/Track.h"

namespace Velocor::Track {

void TrackSwitcher::Awake() { track = GetComponent<Track>(); }

SimpleTransform TrackSwitcher::MovingEnd() const {
    return endSwitching() ? track->TrackAbsoluteEnd() : track->TrackAbsoluteStart();
}

void TrackSwitcher::Switch() {
    if (positions.empty()) {
        engine::Log::Warning("The switch has no positions to switch to", this);
        return;
    }
    // With three positions and desiredPosition 2, (2 + 1) % 3 gives 0.
    Switch((desiredPosition + 1) % static_cast<std::int32_t>(positions.size()));
}

void TrackSwitcher::Switch(std::int32_t index) {
    if (!track) {
        engine::Log::Warning("The switch needs a track piece on its own object", this);
        return;
    }
    // Refusing before any field is written leaves a movement already under way undisturbed.
    if (index < 0 || static_cast<size_t>(index) >= positions.size() || !positions[index]) {
        engine::Log::Warning("The switch has no position " + std::to_string(index), this);
        return;
    }
    // Pose and time are reset together, so the blend restarts at fraction 0 from where the end
    // stands and does not jump.
    lastPosition = MovingEnd();
    desiredPosition = index;
    switchStartTime = engine::Time::time();
    switching = true;
    // The switched piece keeps its own link to its old partner until it arrives.
    for (const auto& position : positions) {
        if (!position) continue;
        if (endSwitching())
            position->SetPrevTrack(nullptr);
        else
            position->SetNextTrack(nullptr);
    }
}

void TrackSwitcher::RefuseUnusableSwitchSpeed() {
    if (std::isfinite(switchSpeed) && switchSpeed >= 0.0f) return;
    // A negative or endless duration would never arrive.
    engine::Log::Warning("Refused switchSpeed " + std::to_string(switchSpeed) +
                             ": not a finite number of seconds of 0 or more; the switch moves at once",
                         this);
    switchSpeed = 0.0f;
}

void TrackSwitcher::FixedUpdate() {
    if (!switching) return;
    // The list and the index are public and may have changed since Switch checked them.
    const bool known = desiredPosition >= 0 && static_cast<size_t>(desiredPosition) < positions.size();
    Track* target = known ? positions[desiredPosition].get() : nullptr;
    if (!track || !target) {
        engine::Log::Warning("The switch lost its piece or the position it was moving to", this);
        switching = false;
        return;
    }
    RefuseUnusableSwitchSpeed();
    if (switchSpeed != 0.0f) {
        // switchSpeed is a duration: 0.5 seconds into a 2 second movement the fraction is 0.25.
        const float fraction = (engine::Time::time() - switchStartTime) / switchSpeed;
        if (fraction < 1.0f) {
            if (endSwitching())
                track->SetTrackAbsoluteEnd(SimpleTransform::Lerp(lastPosition, target->TrackAbsoluteStart(), fraction));
            else
                track->SetTrackAbsoluteStart(SimpleTransform::Lerp(lastPosition, target->TrackAbsoluteEnd(), fraction));
            return;
        }
    }
    // Arrived: the moving end lands exactly on the target and both links are set.
    track->SnapTogether(*target, true, endSwitching());
    switching = false;
}

}  // namespace Velocor::Track
