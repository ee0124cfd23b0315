#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SoundController;

// Lucky levels: designer-chosen level numbers that each carry a one-time bonus. The panel
// announces the next lucky level from the selected one on; the level-clear instance opens
// the bonus button when the selected level is the one announced, and the award pays a
// random 100, 150 or 200 cash. "luckyLevelStatus<k>" marks the k-th bonus collected.
class GameStatePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> ref_HandPointing;
    engine::AudioClipPtr CoinSound;
    std::vector<int> luckyLevels;
    int selectedLevel = 0;
    int levelStatus = 0;
    int currentLuckyLevel = 0;
    engine::Ref<engine::Text> ref_BonusText;
    engine::Ref<engine::Text> ref_bonusMsg;
    engine::Ref<engine::Button> ref_Bonus_btn;
    engine::Ref<engine::GameObject> ref_congratsPanel;
    engine::Ref<engine::Image> ref_Locker;
    engine::Ref<engine::Image> ref_inventory;
    std::vector<engine::SpritePtr> ref_inventorySprites;
    int luckyNo = 0;
    int luckyIndex = 0;
    bool isLevelClearState = false;
    engine::Ref<SoundController> soundController;

    void setLuckyLevelStatus();
    void updateBonusStatus();
    void bonusClick();
    void showRewardPOP();
    void disableCongratsPanel();
    void openStore() {}

protected:
    void Start() override;

private:
    void ShowBonusAvailable(bool available);
};
