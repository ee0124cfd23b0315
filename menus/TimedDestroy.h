#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Removes its object once `seconds` of game time have passed since it started: for
// effects and sounds that are created, play and go.
class TimedDestroy : public engine::Component {
public:
    float seconds = 0.0f;

protected:
    void Update() override {
        left_ -= engine::Time::deltaTime();
        if (left_ <= 0.0f && !gameObject().destroyPending()) engine::GameObject::Destroy(gameObject());
    }
    void Start() override { left_ = seconds; }

private:
    float left_ = 0.0f;
};
