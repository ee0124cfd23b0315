/*
 * Picks the first uncollected lucky level at or beyond the selected one, lets its bonus be opened
 * after a level clear, and moves on once the award panel is closed. luckyIndex ties the steps
 * together: setLuckyLevelStatus chooses it, updateBonusStatus compares its level with the selected
 * one, and disableCongratsPanel stores it as collected before advancing. The stored marks go by
 * position in luckyLevels, not by level number, so reordering that list would attach old marks to
 * other levels.
 */
#include "menus/GameStatePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "menus/MenuSounds.h"
#include "progress/Constants.h"
#include "progress/SelectionValues.h"

namespace {

std::string StatusKey(int index) { return "luckyLevelStatus" + std::to_string(index); }

}  // namespace

void GameStatePanel::Start() {
    setLuckyLevelStatus();
    soundController = SoundController::Find();
}

void GameStatePanel::setLuckyLevelStatus() {
    // With luckyLevels {3, 7, 12} and level 5 selected, 3 is passed over and 7 is announced with
    // luckyIndex 1, provided its stored status is 0. If no entry qualifies, the index, label and
    // button stay as they were.
    selectedLevel = SelectionValues::SelectedLevel;
    for (int i = 0; i < static_cast<int>(luckyLevels.size()); ++i) {
        levelStatus = engine::Prefs::GetInt(StatusKey(i));
        const int level = luckyLevels[static_cast<std::size_t>(i)];
        if (level < selectedLevel || levelStatus != 0) continue;
        luckyIndex = i;
        currentLuckyLevel = level;
        if (ref_BonusText) ref_BonusText->setText("on Level: " + std::to_string(level));
        updateBonusStatus();
        return;
    }
}

void GameStatePanel::ShowBonusAvailable(bool available) {
    if (ref_Bonus_btn) ref_Bonus_btn->setInteractable(available);
    SetShown(ref_HandPointing, available);
    if (ref_Locker) ref_Locker->gameObject().SetActive(!available);
}

void GameStatePanel::updateBonusStatus() {
    // The range check matters for an empty list, where luckyIndex keeps its default of 0 but has
    // no entry to read.
    if (!isLevelClearState || luckyIndex < 0 || luckyIndex >= static_cast<int>(luckyLevels.size())) return;
    if (selectedLevel == luckyLevels[static_cast<std::size_t>(luckyIndex)]) ShowBonusAvailable(true);
}

void GameStatePanel::bonusClick() {
    ButtonSound(soundController);
    SetShown(ref_congratsPanel, true);
}

// Award k shows picture k - 1; with fewer than two pictures there is no award to draw.
void GameStatePanel::showRewardPOP() {
    const int pictures = static_cast<int>(ref_inventorySprites.size());
    luckyNo = pictures >= 2 ? engine::Random::Range(1, pictures) : 0;
    // luckyNo is 0 when nothing was drawn, so this test also keeps luckyNo - 1 from becoming a
    // negative index.
    if (ref_inventory && luckyNo >= 1)
        ref_inventory->setSprite(ref_inventorySprites[static_cast<std::size_t>(luckyNo - 1)]);
    static constexpr int kAwards[] = {100, 150, 200};
    if (luckyNo >= 1 && luckyNo <= 3) {
        const int award = kAwards[luckyNo - 1];
        if (ref_bonusMsg) ref_bonusMsg->setText("You have been awarded with " + std::to_string(award) + " Gold");
        Constants::SetTotalCash(award);
    }
    SetShown(ref_congratsPanel, true);
}

void GameStatePanel::disableCongratsPanel() {
    // The mark must be written before luckyIndex advances, or the next bonus would count as
    // collected. With {3, 7, 12} at index 0, "luckyLevelStatus0" becomes 1 and the label moves to
    // level 7; at the last entry the index stays put.
    engine::Prefs::SetInt(StatusKey(luckyIndex), 1);
    const int last = static_cast<int>(luckyLevels.size()) - 1;
    if (luckyIndex < last) ++luckyIndex;
    if (luckyIndex >= 0 && luckyIndex <= last) {
        currentLuckyLevel = luckyLevels[static_cast<std::size_t>(luckyIndex)];
        if (ref_BonusText) ref_BonusText->setText("On Level: " + std::to_string(currentLuckyLevel));
    }
    ShowBonusAvailable(false);
    SetShown(ref_congratsPanel, false);
}
