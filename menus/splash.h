#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TransformTweens.h"
#include "menus/AlphaFade.h"

// The timed splash: a second in, the cover fades out as the picture scales; three seconds
// later the cover fades in again, and two more seconds on the main menu loads. Six seconds
// of game time, no skipping.
class splash : public engine::Component {
public:
    engine::Ref<FadeOutController> fadeOut;
    engine::Ref<FadeInController> fadeIn;
    engine::Ref<engine::TweenScale> scaler;

protected:
    void Start() override { StartRoutine(Sequence()); }

private:
    engine::Routine Sequence();
};
