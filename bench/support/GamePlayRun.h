#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "progress/SelectionValues.h"
#include "scenes/GameSession.h"
#include "scenes/LevelLibrary.h"

namespace engine::bench {

// The game's thirty levels, read once per benchmark program.
inline const LevelLibrary& GameLevels() {
    static const LevelLibrary levels(LevelLibrary::GameFolder());
    return levels;
}

// A returning player's game, launched headless into the gameplay scene of levelNo (1..30):
// no intro, no controls panel, the speed slider of the ride controls in hand.
class GamePlayRun {
public:
    static constexpr int kLevelsPerMode = 10;

    explicit GamePlayRun(int levelNo) {
        engine::Log::setEcho(false);
        engine::Prefs::Use(store_);
        engine::Prefs::SetInt("VideoPlayCounter", 1);
        engine::Prefs::SetInt("VehicleControls", 1);
        SelectionValues::SelectedMissionMode = (levelNo - 1) / kLevelsPerMode + 1;
        SelectionValues::SelectedLevel = (levelNo - 1) % kLevelsPerMode + 1;
        std::string why;
        if (!session_.Start("GamePlay", why)) return;
        std::vector<engine::Slider*> sliders;
        engine::FindObjectsOfType(sliders, true);
        for (engine::Slider* slider : sliders)
            if (slider->transform().parent() && slider->transform().parent()->gameObject().name() == "BtnsPanel")
                slider_ = slider;
        if (slider_) sliderPath_ = slider_->gameObject().path();
    }

    bool ok() const { return slider_ != nullptr; }

    // One frame with the finger off the slider.
    void Frame() { session_.driver()->RunFrame(); }

    // One frame with the finger on the slider near value, once the ride controls show; the
    // finger trembles a little, so the slider moves every frame.
    void Frame(float value) {
        constexpr float kTremble = 0.01f;
        if (slider_->gameObject().activeInHierarchy()) {
            const float trembling = value - static_cast<float>(frame_ % 2) * kTremble;
            session_.driver()->DragSlider(sliderPath_, std::min(trembling, slider_->maxValue()));
        }
        ++frame_;
        session_.driver()->RunFrame();
    }

    static bool LevelOver() {
        const engine::GameObject* over = engine::GameObject::Find("/GamePlay_Panel/Canvas/gameOverPanel");
        return over && over->activeInHierarchy();
    }

private:
    engine::SettingsStore store_;
    GameSession session_{GameLevels()};
    engine::Slider* slider_ = nullptr;
    std::string sliderPath_;
    long frame_ = 0;
};

}  // namespace engine::bench
