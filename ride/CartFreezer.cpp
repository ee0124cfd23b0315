/*
 * Makes the listed carts kinematic at the start, then asks each frame whether the unlocking cart's
 * current piece is the unlocking one, and if so releases them once.
 */
#include "ride/CartFreezer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

void CartFreezer::Start() {
    for (const auto& cart : cartsToFreeze) {
        engine::Rigidbody* body = cart ? cart->GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) {
            engine::Log::Warning("A cart to freeze is missing or has no rigid body", this);
            continue;
        }
        body->setIsKinematic(true);
        // Update releases only what is listed here, so skipped entries need no second check.
        frozen_.emplace_back(body);
    }
    if (!unlockCar || !unlockPoint)
        engine::Log::Warning("The freezer has no unlocking cart or piece; its carts stay frozen", this);
}

void CartFreezer::Update() {
    if (!unlockCar || !unlockPoint || unlockCar->CurrentTrack() != unlockPoint.get()) return;
    for (const auto& body : frozen_)
        if (body) body->setIsKinematic(false);
    frozen_.clear();
    // Ends the polling, since there is nothing left to release.
    setEnabled(false);
}

}  // namespace Velocor::Track
