#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A timed move of an object between two values (a position, a rotation, a scale). The
// tween plays while it is enabled: enabling one starts it. Its factor runs from 0 (the
// from value) to 1 (the to value) over duration seconds when playing forwards, and back
// when playing backwards; the shape of the move is the eased factor.
//
// The delay is waited once before the tween first moves after it is enabled for the
// first time and after each ResetToBeginning; playing in the other direction meanwhile
// turns it about where it stands. A Once tween that reaches its end stops there,
// disables itself and raises onFinished; a Loop starts over, a PingPong turns about.
// Time is the frame's real time when ignoreTimeScale is set (UI that moves while the
// game is paused), game time otherwise.
class Tween : public Component {
public:
    enum class Method { Linear, EaseOutBack };
    enum class Style { Once, Loop, PingPong };

    // The eased factor: Linear is t itself; EaseOutBack overshoots the end a little
    // (about 10 % at t = 0.6) and settles on exactly 1 at t = 1.
    static float Ease(Method method, float t);

    float duration() const { return duration_; }
    // Not below 0; 0 jumps to the end.
    void setDuration(float seconds);
    float delay() const { return delay_; }
    void setDelay(float seconds);
    Method method() const { return method_; }
    void setMethod(Method method) { method_ = method; }
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // 0..1 along the move (before easing).
    float factor() const { return factor_; }
    bool forwards() const { return forwards_; }

    // Enables the tween and plays it towards its to (or, backwards, its from) value.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forwards);
    // Puts the object at the start of the present direction (from when forwards, to
    // when backwards) and makes the delay count again; the tween keeps its enabled state.
    void ResetToBeginning();
    // Puts the object at a factor (clamped), without changing what plays.
    void Sample(float factor);

    Event<> onFinished;

protected:
    // Moves the object to the value at the eased factor (which may leave 0..1).
    virtual void Apply(float easedFactor) = 0;

    void Update() override;

private:
    float duration_ = 1.0f;
    float delay_ = 0.0f;
    Method method_ = Method::Linear;
    Style style_ = Style::Once;
    bool ignoreTimeScale_ = true;
    float factor_ = 0.0f;
    bool forwards_ = true;
    bool delayPending_ = true;
    float delayLeft_ = 0.0f;
};

}  // namespace engine
