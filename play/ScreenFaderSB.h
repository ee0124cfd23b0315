#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// A full-screen fader moved by requests: FadeIn raises its image's alpha towards opaque,
// FadeOut lowers it towards clear, a step each frame until there.
class ScreenFaderSB : public engine::Component {
public:
    bool IsFadeIn = false;
    bool IsFadeOut = false;
    engine::Ref<engine::Image> FaderImage;
    float speed = 1.0f;  // alpha a second, on top of 0.01 a step
    // The fader most recently started; it reads as empty once that fader is gone.
    static inline engine::Ref<ScreenFaderSB> SF_Instance;

    void FadeIn();
    void FadeOut();

protected:
    void Start() override { SF_Instance = this; }
    void Update() override;

private:
    void Step(float direction);
};
