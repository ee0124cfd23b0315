/*
 * Runs the stop as a relay of four routines: wait, brake, hold, send off, then wait again. They
 * share currentCart and holdCart: Send() clears holdCart, which makes a braking or holding stage
 * end without a successor, while a cart lost from the piece during those stages leads back to
 * waiting. The station never moves the cart itself; it swaps the acceleration and brakes its track
 * piece carries.
 */
#include "ride/Station.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

void Station::Start() {
    track = GetComponent<Track>();
    if (!track) {
        engine::Log::Warning("A station needs a track piece on its own object", this);
        return;
    }
    // The designer's forces reach the piece as they are: what the cart cannot use goes
    // back to the station's own defaults.
    const std::pair<std::shared_ptr<SpeedAndForce>*, const SpeedAndForce*> forces[] = {
        {&startingForce, &kStartingForce}, {&stoppingForce, &kStoppingForce}};
    for (auto [force, fallback] : forces) {
        // An empty pointer is filled first: MakeUsable is called through it, and StopTheCart reads
        // stoppingForce unchecked.
        if (!*force) *force = std::make_shared<SpeedAndForce>(*fallback);
        (*force)->MakeUsable(*fallback, this);
    }
    MakeSettingsUsable();
    StartRoutine(WaitForCart());
}

void Station::MakeSettingsUsable() {
    // Only NaN is refused; a negative or infinite wait is a valid endless hold.
    if (std::isnan(waitTime)) {
        engine::Log::Warning("Refused wait time nan: not a number; set to " + engine::FormatNumber(kDefaultWaitTime), this);
        waitTime = kDefaultWaitTime;
    }
    if (!std::isfinite(speedTolerance) || speedTolerance < 0.0f) {
        engine::Log::Warning("Refused speed tolerance " + engine::FormatNumber(speedTolerance) +
                                 ": not a finite number of at least 0; set to " +
                                 engine::FormatNumber(kDefaultSpeedTolerance),
                             this);
        speedTolerance = kDefaultSpeedTolerance;
    }
}

void Station::Send() {
    // A second release would start a second cycle beside the running one.
    if (!holdCart || !currentCart) {
        engine::Log::Warning("Send ignored: the station holds no cart", this);
        return;
    }
    // Cleared before the event, so a handler calling Send() again is turned away by the guard
    // above.
    holdCart = false;
    onCartLeaving.Invoke(currentCart.get());
    StartRoutine(StartTheCart());
}

bool Station::VerifyCart() {
    if (currentCart && track && currentCart->CurrentTrack() == track.get()) return true;
    TrackCart* gone = currentCart.get();
    currentCart = nullptr;
    onCartLeft.Invoke(gone);
    return false;
}

TrackCart* Station::ListedCartOnPiece() const {
    for (const auto& cart : cartsToStop)
        if (cart && track && cart->CurrentTrack() == track.get()) return cart.get();
    return nullptr;
}

engine::Routine Station::WaitForCart() {
    if (!track) co_return;
    // The brakes act on every cart on the piece; only listed carts are caught and held.
    track->acceleration = std::make_shared<SpeedAndForce>();
    track->brakes = stoppingForce;
    while (!currentCart) {
        if (TrackCart* cart = ListedCartOnPiece()) {
            // Both fields are set before the event, so a handler may already call Send();
            // StopTheCart then finds holdCart false and ends.
            holdCart = true;
            currentCart = cart;
            onCartArriving.Invoke(cart);
            StartRoutine(StopTheCart());
            co_return;
        }
        co_await engine::NextPhysicsStep();
    }
}

engine::Routine Station::StopTheCart() {
    const engine::Ref<engine::Rigidbody> body = currentCart->GetComponent<engine::Rigidbody>();
    const auto stillMoving = [&] {
        const float speed = body ? glm::length(body->velocity()) : 0.0f;
        // With target 0 and tolerance 0.01, a speed of 0.02 is still moving and 0.005 counts as
        // stopped. A cart without a body reads as speed 0.
        return speed - speedTolerance > stoppingForce->targetSpeed;
    };
    while (VerifyCart() && stillMoving() && holdCart) co_await engine::NextPhysicsStep();
    // A Send() meanwhile has already started the cart off.
    if (!holdCart) co_return;
    if (currentCart)
        StartRoutine(WaitForLoading());
    else
        StartRoutine(WaitForCart());
}

engine::Routine Station::WaitForLoading() {
    onCartArrived.Invoke(currentCart.get());
    // A wait of 5 begun at time 12 ends at 17. A negative wait gives a span of 0 and a start of
    // infinity, so the elapsed time is minus infinity and stays below the span until Send() or the
    // cart's leaving.
    waitStartTime = waitTime >= 0.0f ? engine::Time::fixedTime() : std::numeric_limits<float>::infinity();
    const float span = std::max(waitTime, 0.0f);
    while (VerifyCart() && engine::Time::fixedTime() - waitStartTime < span && holdCart)
        co_await engine::NextPhysicsStep();
    if (!holdCart) co_return;
    if (currentCart)
        Send();
    else
        StartRoutine(WaitForCart());
}

engine::Routine Station::StartTheCart() {
    if (!track) co_return;
    track->acceleration = startingForce;
    track->brakes = std::make_shared<SpeedAndForce>();
    while (VerifyCart()) co_await engine::NextPhysicsStep();
    // Must follow the loop: WaitForCart looks for a cart only while currentCart is null, and it
    // puts the brakes back on.
    StartRoutine(WaitForCart());
}

}  // namespace Velocor::Track
