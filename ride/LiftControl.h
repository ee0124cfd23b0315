#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Velocor::Track {

class Track;
class TrackCart;

// An elevator: the lifter cart rides its own (vertical) lifter pieces and carries the
// lifted piece with it, between the end of the feed-in piece at the bottom and the start
// of the feed-out piece at the top. The lift only sets drives and links; the physics of
// the carts moves everything. Its states resume once per frame, endlessly in the cycle
// TravelToBottom, WaitForCart, TravelToTop, WaitForCartToLeave.
class LiftControl : public engine::Component {
public:
    using StateRoutine = engine::Routine (LiftControl::*)();

    engine::Ref<Track> feedInTrack;   // the lift docks at its end
    engine::Ref<Track> feedOutTrack;  // the lift docks at its start
    engine::Ref<Track> liftedTrack;   // travels with the lift; its height is its start's
    engine::Ref<TrackCart> lifterCart;
    engine::Ref<TrackCart> passengerCart;
    static constexpr float kDefaultLiftSpeed = 4.0f;
    float liftSpeed = kDefaultLiftSpeed;  // above 0; the lift refuses others at start-up
    StateRoutine stateAction = nullptr;  // the state that runs next

    // Makes a piece move carts at a signed speed; 0 holds them with the holding brake.
    static void SetTrackSpeed(Track& track, float speed);
    void SetLiferSpeed(float speed);
    // The lift's speed for the height still to go: slower near the target.
    void SetLifterToMove(float deltaHeight);
    // The lifter cart's piece, the pieces after it, then the pieces before it; each once,
    // even if the designer closed the chain into a loop.
    std::span<Track* const> lifterTracks();

    engine::Routine TravelToBottom();
    engine::Routine WaitForCart();
    engine::Routine TravelToTop();
    engine::Routine WaitForCartToLeave();

protected:
    void Start() override;

private:
    engine::Routine RunStates();
    engine::Routine RunState();
    engine::Routine TravelToX(glm::vec3 position);
    bool HasItsParts() const;
    void CollectLifterPieces(Track* from, bool forwards);

    std::vector<Track*> lifterPieces_;  // kept between calls: no allocation per frame
    bool warnedClosedChain_ = false;
};

}  // namespace Velocor::Track
