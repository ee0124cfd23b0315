/*
 * Polls each update until the cart is on the trigger piece, then moves and links the pieces and
 * disables itself, so the rewiring happens once.
 */
#include "ride/TriggerTrackSwitch.h"

#include "engine/core/Log.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {

void TriggerTrackSwitch::Update() {
    if (!triggerCart || !triggerTrack || !switched || !switchedTo) {
        engine::Log::Warning("The trigger switch is missing its cart or one of its pieces", this);
        setEnabled(false);
        return;
    }
    if (triggerCart->CurrentTrack() != triggerTrack.get()) return;
    // The old neighbour is found through switched's own link, so it must be released before
    // SetPrevTrack replaces that link.
    if (Track* oldPrev = switched->PrevTrack()) oldPrev->SetNextTrack(nullptr);
    switched->SetTrackAbsoluteStart(switchedTo->TrackAbsoluteStart().AboutFaced());
    switched->SetPrevTrack(switchedTo.get());
    switchedTo->SetPrevTrack(switched.get());
    setEnabled(false);
}

}  // namespace Velocor::Track
