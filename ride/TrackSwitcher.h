#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ride/SimpleTransform.h"

namespace Velocor::Track {

class Track;

// A switch: swings one end of the piece on its own object over to one of several
// position pieces, in switchSpeed seconds, and links the two when it arrives.
class TrackSwitcher : public engine::Component {
public:
    enum class SwitchSide : std::int32_t {
        SwitchStart = 0,  // the piece's start moves and joins a position piece's end
        SwitchEnd = 1,    // the piece's end moves and joins a position piece's start
    };

    std::vector<engine::Ref<Track>> positions;
    float switchSpeed = 1.0f;  // seconds one movement takes; 0 snaps at the next step
    SwitchSide switchSide = SwitchSide::SwitchEnd;

    engine::Ref<Track> track;  // the switched piece
    bool switching = false;
    std::int32_t desiredPosition = 0;  // the position being joined or last joined
    SimpleTransform lastPosition;      // world pose of the moving end when the movement began
    float switchStartTime = 0.0f;

    bool endSwitching() const { return switchSide == SwitchSide::SwitchEnd; }

    // Starts moving towards positions[index]; a movement under way restarts from where
    // the end is now.
    void Switch(std::int32_t index);
    // The next position, wrapping round to the first.
    void Switch();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    SimpleTransform MovingEnd() const;
    void RefuseUnusableSwitchSpeed();
};

}  // namespace Velocor::Track
