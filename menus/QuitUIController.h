#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundController;

// The quit confirmation: Yes ends the game at once, No only clicks (the scene closes the
// dialog).
class QuitUIController : public engine::Component {
public:
    engine::AudioClipPtr clickClip;
    engine::Ref<SoundController> soundController;

    void YesPressed();
    void NoPressed();

protected:
    void Start() override;
};
