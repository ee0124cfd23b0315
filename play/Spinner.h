#pragma once

#include "engine/core/Component.h"

// Turns its object about its own up axis at a steady rate of game time, so a pick-up
// catches the eye; it stands still while the game is paused.
class Spinner : public engine::Component {
public:
    float degreesPerSecond() const { return degreesPerSecond_; }
    // A rate that is not a finite number is ignored with a warning naming the object.
    void setDegreesPerSecond(float degrees);

protected:
    void Update() override;

private:
    float degreesPerSecond_ = 90.0f;
};
