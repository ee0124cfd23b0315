#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A self-running fade of the alpha of the image on its own object: each time it is enabled
// it takes its start colour, then moves alpha towards its target by at most `rate` × the
// frame time each frame, never past it, and disables itself on arriving. With no frame
// time it makes no progress.
class AlphaFade : public engine::Component {
protected:
    AlphaFade(float target, float rate) : target_(target), rate_(rate) {}

    // The colour the fade starts from; the image's own unless a fade says otherwise.
    virtual void PrepareStart() {}

    void OnEnable() override;
    // A fade stopped half-way starts afresh when enabled again.
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine Fade();

    float target_;
    float rate_;
};

// From opaque black to clear in 2 seconds, whatever colour the image had.
class FadeOutController : public AlphaFade {
public:
    FadeOutController() : AlphaFade(0.0f, 0.5f) {}

protected:
    void PrepareStart() override;
};

// From the image's colour to opaque in at most two thirds of a second.
class FadeInController : public AlphaFade {
public:
    FadeInController() : AlphaFade(1.0f, 1.5f) {}
};
