#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/TransformTweens.h"
#include "play/CashLabel.h"
#include "progress/SelectionValues.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelSelection;
class SoundController;

// The main menu: the player's cash and score, the mission-mode choice that slides away to
// the level list, the store and free-cash pop-ups (one at a time), the unlock-all offer
// granted after a rewarded video, and the small buttons (settings, exit, daily bonus, more
// games, rate us). The selection values are the process-wide ones of SelectionValues, so
// they read as UIController::SelectedLevel here. Quitting stamps the time under "NowDate".
// It is the scene's CashLabel, which the services refresh after paying out cash.
class UIController : public engine::Component, public SelectionValues, public CashLabel {
public:
    engine::Ref<engine::Text> totalCash;
    engine::Ref<engine::Text> totalScore;
    engine::Ref<engine::GameObject> unlockAllBtn;
    std::vector<engine::Ref<engine::TweenPosition>> missionModeAnim;
    engine::Ref<LevelSelection> levelSelection;
    engine::Ref<SoundController> soundController;
    engine::Prefab storeUI;
    engine::Prefab freeCash;
    engine::Ref<engine::GameObject> moreGames;
    engine::Ref<engine::GameObject> canvas;
    std::string _productID;
    engine::Ref<engine::GameObject> PopUpObj;

    void PressedMissionMode(int val);
    void PlayTweenAnim(int animMode);
    void UpdateTotalCashUI() override;
    void TotalScoreUIUpdate();
    void HideBanner();
    void ExitBtnClicked();
    void SettingBtnClicked();
    void DailyBonusBtnClicked();
    void MoreGameBtnClicked();
    void MoreGamesYes();
    void MoreGamesNo();
    void FreeCashBtnClicked();
    void StoreBtnClicked();
    void PopUpShow(const engine::Prefab& popUpTemplate);
    void RateUsBtn();
    void UnlockAll(const std::string& val);

    // The main menu of the loaded scenes, or null.
    static UIController* Find();

protected:
    void OnEnable() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    void StartMenuMusic();
    void RewardGranted();
};
