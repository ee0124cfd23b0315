#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "progress/LevelProgress.h"

namespace engine {
class GameObject;
}

class SoundController;
class UIController;

// The level list of the chosen mission mode: ten level buttons, unlocked ones tappable with
// their faces in turn and their stars shown, locked ones with the lock face. Tapping a
// level chooses it and shows its objectives and the play button; play opens the vehicle
// panel, back returns to the mission-mode choice. The progress calls it carries are
// LevelProgress's.
class LevelSelection : public engine::Component, public LevelProgress {
public:
    // The stars of one level: star k shows when the level has more than k stars.
    struct Stars {
        std::string name;
        std::vector<engine::Ref<engine::GameObject>> totalStar;
    };

    static constexpr int kLevelCount = 10;
    static constexpr int kShownStars = 3;
    static constexpr int kLockedFace = 3;
    static constexpr float kObjectivesHideDelay = 0.1f;

    engine::Ref<engine::GameObject> CoasterPanel;
    std::vector<Stars> levelwiseStars;
    std::vector<engine::Ref<engine::GameObject>> levelList;
    std::vector<engine::SpritePtr> LevelImgList;
    int LocalCounter = 0;
    std::vector<int> EasyModeNoOfTask = std::vector<int>(kLevelCount, 4);
    std::vector<int> MediumModeNoOfTask = std::vector<int>(kLevelCount, 4);
    std::vector<int> HardModeNoOfTask = std::vector<int>(kLevelCount, 4);
    std::vector<engine::Ref<engine::GameObject>> totalObjectivesList;
    engine::Ref<engine::GameObject> LevelUIPanel;
    engine::Ref<UIController> uiController;
    engine::Ref<SoundController> soundController;
    engine::Ref<engine::GameObject> playBtn;

    void CheckToUpdateLevelsUnlock();
    void DisableAllStars();
    void LevelsClick(int val);
    void LevelObjectiveDescription(int val);
    void PlayBtnClicked();
    void BackBtnClicked();
    engine::Routine WaitForDelay(int val);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowLevelFace(int index, int face, bool unlocked);
};
