/*
 * Moves a factor between 0 and 1 by each frame's share of the duration and hands its eased form to
 * Apply. Update first spends any delay, then steps the factor, and consults the style only when an
 * end is reached. Sample is where the factor gets stored and clamped.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float Tween::Ease(Method method, float t) {
    switch (method) {
        case Method::Linear:
            return t;
        case Method::EaseOutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1.0f;
            // At t = 0.6, u is -0.4, giving 1 - 2.70158 * 0.064 + 1.70158 * 0.16, about 1.099.
            return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

void Tween::setDuration(float seconds) {
    if (!std::isnan(seconds)) duration_ = std::max(seconds, 0.0f);
}

void Tween::setDelay(float seconds) {
    if (!std::isnan(seconds)) delay_ = std::max(seconds, 0.0f);
}

void Tween::Play(bool forwards) {
    forwards_ = forwards;
    setEnabled(true);
}

void Tween::ResetToBeginning() {
    delayPending_ = true;
    Sample(forwards_ ? 0.0f : 1.0f);
}

void Tween::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(Ease(method_, factor_));
}

void Tween::Update() {
    float seconds = ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The delay is read at the first update rather than at the reset, so a setDelay made in
    // between still counts.
    if (delayPending_) {
        delayPending_ = false;
        delayLeft_ = delay_;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0.0f) return;
        seconds = -delayLeft_;  // the part of this frame after the delay
        delayLeft_ = 0.0f;
    }
    const float step = duration_ > 0.0f ? seconds / duration_ : 1.0f;
    float next = factor_ + (forwards_ ? step : -step);
    const bool pastEnd = forwards_ ? next >= 1.0f : next <= 0.0f;
    if (!pastEnd) {
        Sample(next);
        return;
    }
    switch (style_) {
        case Style::Once:
            Sample(forwards_ ? 1.0f : 0.0f);
            // Disabled before the event, so a listener that calls Play again is not switched off
            // afterwards.
            setEnabled(false);
            onFinished.Invoke();
            return;
        case Style::Loop:
            // Keeps the overshoot: 1.25 forwards lands on 0.25, and -0.25 backwards on 0.75.
            Sample(next - std::floor(next));
            return;
        case Style::PingPong:
            next = forwards_ ? 2.0f - next : -next;  // reflected off the end it passed
            forwards_ = !forwards_;
            Sample(next);
            return;
    }
}

}  // namespace engine
