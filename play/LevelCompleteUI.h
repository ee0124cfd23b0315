#pragma once

#include "engine/audio/AudioClip.h"
#include "play/BaseUI.h"

namespace engine {
class Text;
}

// The level-complete panel: it records the unlock and the stars, shows the bonus
// (100 + stars + rings + excitement + fear) and pays it into score and cash. It leaves
// game time running.
class LevelCompleteUI : public BaseUI {
public:
    engine::Ref<engine::Text> levelBonus_lbl;
    engine::Ref<engine::Text> starCollectBonus_lbl;
    engine::Ref<engine::Text> ringBonus_lbl;
    engine::Ref<engine::Text> totalBonus_lbl;
    engine::Ref<engine::Text> Fear_lbl;
    engine::Ref<engine::Text> Excitement_lbl;
    int levelBonus = 0;
    int starBonus = 0;
    int ringBonus = 0;
    int totalBonus = 0;
    int ex = 0;
    int fr = 0;
    engine::Ref<engine::GameObject> doubleBonusBtn;
    engine::AudioClipPtr scoreCounter_Clip;

    void UpdateUI();
    void NextPressed();

protected:
    void OnEnable() override;
    void Start() override;
};
