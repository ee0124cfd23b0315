#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velocor::Track {

class Track;
class TrackCart;

// A one-shot rewiring: once triggerCart rides triggerTrack, the start of `switched` is
// turned to meet the start of `switchedTo`, the two facing away from each other, so a
// cart running backwards off switchedTo's start carries on forwards along switched.
class TriggerTrackSwitch : public engine::Component {
public:
    engine::Ref<TrackCart> triggerCart;
    engine::Ref<Track> triggerTrack;
    engine::Ref<Track> switched;
    engine::Ref<Track> switchedTo;

protected:
    void Update() override;
};

}  // namespace Velocor::Track
