#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SoundController;

// The menu's loading panel after the coaster is chosen: the chosen level's heading, a bar
// that fills a hundredth a frame and then gives way to the continue button, which loads
// "GamePlay" in the background; the game switches to it as soon as it is loaded.
class Loading_ : public engine::Component {
public:
    static constexpr float kFillPerFrame = 0.01f;

    engine::Ref<engine::Image> ProgressBarSlider;
    engine::Ref<engine::GameObject> ProgressBarPanel;
    bool isProgBarStart = false;
    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<SoundController> soundController;
    engine::Ref<engine::Text> levelNo;

    void LevelNoHeadingUpdateUI();
    void ContinueBtnClicked();

protected:
    void OnEnable() override { isProgBarStart = true; }
    void Start() override;
    void Update() override;
};
