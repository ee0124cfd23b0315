/*
 * Runs the elevator as a chain of coroutine states: each state that completes stores its successor
 * in stateAction, and RunStates starts whatever is stored there. States act by writing target
 * speeds into the pieces' drives and brakes and by cutting or making links, then look at the
 * result once per frame. passengerCart carries the rider from WaitForCart to WaitForCartToLeave.
 * References can go empty during a wait, so HasItsParts is asked again before the pieces are used
 * afterwards.
 */
#include "ride/LiftControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {
namespace {

constexpr float kLiftForce = 1000.0f;
// Largest height error, in world units, that counts as docked. At a quarter of the default speed
// of 4 the lift aims for 1 unit per second, or 0.02 in a 0.02 s frame.
constexpr float kAlignedHeight = 0.1f;

std::string VectorText(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

// A handler on one of a piece's cart events for as long as a state waits on it. It is
// removed when the state ends, and also when the lift stops in the middle of the state.
class CartEventHandler {
public:
    using CartEvent = engine::Event<TrackCart&> Track::*;

    CartEventHandler(Track& piece, CartEvent event, engine::Event<TrackCart&>::Handler handler)
        : piece_(piece), event_(event), key_((piece.*event).Add(std::move(handler))) {}
    ~CartEventHandler() {
        // The piece may have been destroyed during the wait; then there is nothing left to remove
        // the handler from.
        if (Track* piece = piece_.get()) (piece->*event_).Remove(key_);
    }
    CartEventHandler(const CartEventHandler&) = delete;
    CartEventHandler& operator=(const CartEventHandler&) = delete;

private:
    engine::Ref<Track> piece_;
    CartEvent event_;
    engine::Event<TrackCart&>::Key key_;
};

}  // namespace

void LiftControl::Start() {
    // Set before any check, because RunState calls through this pointer and it starts out null.
    stateAction = &LiftControl::TravelToBottom;
    if (!HasItsParts()) {
        engine::Log::Warning("The lift needs its feed-in, feed-out and lifted pieces and its lifter cart", this);
        return;
    }
    if (!(std::isfinite(liftSpeed) && liftSpeed > 0.0f)) {
        // Standing still or running away from its target, the lift would never arrive.
        engine::Log::Warning("Refused liftSpeed " + std::to_string(liftSpeed) +
                                 ": not a finite number above 0; set to " + std::to_string(kDefaultLiftSpeed),
                             this);
        liftSpeed = kDefaultLiftSpeed;
    }
    SetTrackSpeed(*feedInTrack, 0.0f);
    StartRoutine(RunStates());
}

bool LiftControl::HasItsParts() const { return feedInTrack && feedOutTrack && liftedTrack && lifterCart; }

engine::Routine LiftControl::RunStates() {
    while (HasItsParts()) co_await RunState();
    engine::Log::Warning("The lift lost one of its pieces or its lifter cart and stops", this);
}

// Kept outside the coroutine: built by GCC 12, a coroutine that calls through the
// member-function pointer itself reads freed memory (AddressSanitizer catches it in the
// lift's own tests).
engine::Routine LiftControl::RunState() { return (this->*stateAction)(); }

void LiftControl::SetTrackSpeed(Track& track, float speed) {
    if (!std::isfinite(speed)) {
        // A lift speed that is not a number would stop every cart on the piece for good.
        engine::Log::Warning(
            "Refused lift speed " + std::to_string(speed) + ": not a finite number; the piece keeps its speed", &track);
        return;
    }
    if (!track.acceleration) track.acceleration = std::make_shared<SpeedAndForce>();
    if (!track.brakes) track.brakes = std::make_shared<SpeedAndForce>();
    // Edited in place, so a piece sharing this object changes too. A speed of -2 gives a Backward
    // drive and brakes in both directions, each with target 2; a speed of 0 gives both the target
    // 0.
    SpeedAndForce& drive = *track.acceleration;
    drive.direction = speed > 0.0f ? ActDirection::Forward : ActDirection::Backward;
    drive.maxForce = kLiftForce;
    drive.targetSpeed = std::fabs(speed);
    SpeedAndForce& brakes = *track.brakes;
    brakes.direction = ActDirection::Both;
    brakes.maxForce = kLiftForce;
    brakes.targetSpeed = std::fabs(speed);
}

void LiftControl::SetLiferSpeed(float speed) {
    for (Track* piece : lifterTracks()) SetTrackSpeed(*piece, speed);
}

void LiftControl::SetLifterToMove(float deltaHeight) {
    float speed = liftSpeed;
    // With liftSpeed 4, a gap of 2 gives 4, 0.5 gives 2 and 0.1 gives 1, since the second halving
    // comes on top of the first. A negative gap flips the sign, so the lifter pieces must run
    // upwards in their forward direction.
    if (std::fabs(deltaHeight) < 1.0f) speed *= 0.5f;
    if (std::fabs(deltaHeight) < 0.25f) speed *= 0.5f;
    SetLiferSpeed(deltaHeight < 0.0f ? -speed : speed);
}

// The returned span looks into lifterPieces_, so the next call overwrites what an earlier result
// shows.
std::span<Track* const> LiftControl::lifterTracks() {
    lifterPieces_.clear();
    Track* current = lifterCart ? lifterCart->CurrentTrack() : nullptr;
    if (!current) return {};
    CollectLifterPieces(current, true);
    CollectLifterPieces(current->PrevTrack(), false);
    return lifterPieces_;
}

void LiftControl::CollectLifterPieces(Track* from, bool forwards) {
    for (Track* piece = from; piece; piece = forwards ? piece->NextTrack() : piece->PrevTrack()) {
        // This test also ends the walk on a loop. With A, B and C closed and the cart on A, the
        // forward walk collects all three and stops on meeting A again; the backward walk starts
        // at C and stops at once.
        if (std::find(lifterPieces_.begin(), lifterPieces_.end(), piece) != lifterPieces_.end()) {
            if (!warnedClosedChain_)
                engine::Log::Warning("The lifter pieces form a closed chain; each is driven once", this);
            warnedClosedChain_ = true;
            return;
        }
        lifterPieces_.push_back(piece);
    }
}

// Clears the links on both sides first, so that the lift is not joined to either feed piece while
// it moves. The target is a copy taken once. When a part is lost it returns without docking, so
// callers check HasItsParts before linking.
engine::Routine LiftControl::TravelToX(glm::vec3 position) {
    engine::Log::Info("Travelling to " + VectorText(position), this);
    feedInTrack->SetNextTrack(nullptr);
    feedOutTrack->SetPrevTrack(nullptr);
    liftedTrack->SetNextTrack(nullptr);
    liftedTrack->SetPrevTrack(nullptr);
    while (HasItsParts()) {
        const float deltaHeight = position.y - liftedTrack->TrackAbsoluteStart().position.y;
        SetLifterToMove(deltaHeight);
        co_await engine::NextFrame();
        // Judged on the height before the frame: the lift moves one more frame at crawl speed.
        if (std::fabs(deltaHeight) <= kAlignedHeight) {
            engine::Log::Info("Tracks aligned", this);
            SetLiferSpeed(0.0f);
            co_return;
        }
    }
}

engine::Routine LiftControl::TravelToBottom() {
    co_await TravelToX(feedInTrack->TrackAbsoluteEnd().position);
    if (!HasItsParts()) co_return;
    feedInTrack->SetNextTrack(liftedTrack.get());
    liftedTrack->SetPrevTrack(feedInTrack.get());
    SetTrackSpeed(*feedInTrack, liftSpeed);  // let waiting carts roll in
    stateAction = &LiftControl::WaitForCart;
}

engine::Routine LiftControl::WaitForCart() {
    passengerCart = nullptr;
    SetTrackSpeed(*liftedTrack, liftSpeed);
    engine::Log::Info("Waiting for cart", this);
    {
        // The handler may outlive the lift by a physics step (routines end after it).
        const engine::Ref<LiftControl> self(this);
        // Lives only in this block, so a cart entering during the centring cannot replace the
        // passenger.
        const CartEventHandler arrival(*liftedTrack, &Track::onCartEnter, [self](TrackCart& cart) {
            if (!self) return;
            engine::Log::Info("Cart arrived, waiting for centering", self.get());
            self->passengerCart = &cart;
        });
        while (!passengerCart && HasItsParts()) co_await engine::NextFrame();
    }
    // Compares straight-line distances to the two ends: on a straight piece of length 10, a cart 4
    // from the start is 6 from the end and rolls on, while at 5 the wait ends. Needs a passenger,
    // which the loop tests first.
    const auto beforeCentre = [this] {
        const glm::vec3 position = passengerCart->transform().position();
        return glm::distance(position, liftedTrack->TrackAbsoluteStart().position) <
               glm::distance(position, liftedTrack->TrackAbsoluteEnd().position);
    };
    while (HasItsParts() && passengerCart && beforeCentre()) co_await engine::NextFrame();
    if (!HasItsParts()) co_return;
    SetTrackSpeed(*liftedTrack, 0.0f);
    // Feed-in stops too, or it would go on driving the next cart towards a lift that is leaving.
    SetTrackSpeed(*feedInTrack, 0.0f);
    engine::Log::Info("Cart in place", this);
    stateAction = &LiftControl::TravelToTop;
}

engine::Routine LiftControl::TravelToTop() {
    co_await TravelToX(feedOutTrack->TrackAbsoluteStart().position);
    if (!HasItsParts()) co_return;
    feedOutTrack->SetPrevTrack(liftedTrack.get());
    liftedTrack->SetNextTrack(feedOutTrack.get());
    stateAction = &LiftControl::WaitForCartToLeave;
}

engine::Routine LiftControl::WaitForCartToLeave() {
    SetTrackSpeed(*liftedTrack, liftSpeed);
    engine::Log::Info("Waiting for cart to leave", this);
    {
        const engine::Ref<LiftControl> self(this);
        const CartEventHandler departure(*liftedTrack, &Track::onCartLeave, [self](TrackCart& cart) {
            // Another cart leaving the piece does not end the wait.
            if (self && self->passengerCart.get() == &cart) self->passengerCart = nullptr;
        });
        while (passengerCart && HasItsParts()) co_await engine::NextFrame();
    }
    if (!HasItsParts()) co_return;
    SetTrackSpeed(*liftedTrack, 0.0f);
    engine::Log::Info("Cart is gone", this);
    stateAction = &LiftControl::TravelToBottom;
}

}  // namespace Velocor::Track
