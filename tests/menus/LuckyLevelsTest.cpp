/*
 * Checks the panel that announces the next lucky level and, on level clear, hands out a random
 * cash bonus. MakePanel wires up a panel with lucky levels 3, 6 and 9 and runs a frame, after
 * which the panel has read the selected level and the stored flags. Those inputs must therefore be
 * set before MakePanel is called. Collected bonuses are kept in Prefs under the level's position
 * in the list, so level 6 is luckyLevelStatus1.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameStatePanel.h"
#include "progress/Constants.h"
#include "progress/SelectionValues.h"
#include "tests/menus/MenuFixture.h"

namespace {

class LuckyLevelsTest : public menutest::MenuFixture {
protected:
    GameStatePanel& MakePanel(bool levelClear, int sprites = 4) {
        engine::GameObject& object = engine::GameObject::Create("GameStatePanel");
        GameStatePanel& panel = object.AddComponent<GameStatePanel>();
        panel.luckyLevels = {3, 6, 9};
        panel.isLevelClearState = levelClear;
        const auto child = [&](const char* name) -> engine::GameObject& {
            return engine::GameObject::Create(name, &object.transform());
        };
        panel.ref_BonusText = child("ref_BonusText").AddComponent<engine::Text>();
        panel.ref_bonusMsg = child("ref_bonusMsg").AddComponent<engine::Text>();
        panel.ref_Bonus_btn = child("ref_Bonus_btn").AddComponent<engine::Button>();
        // Starts out locked, so a button found open later was opened by the panel.
        panel.ref_Bonus_btn->setInteractable(false);
        panel.ref_congratsPanel = child("ref_congratsPanel");
        panel.ref_congratsPanel->SetActive(false);
        panel.ref_inventory = child("ref_inventory").AddComponent<engine::Image>();
        // Names count from 1, which lets a test match the picture shown against luckyNo.
        for (int k = 1; k <= sprites; ++k)
            panel.ref_inventorySprites.push_back(std::make_shared<const engine::Sprite>(
                engine::Sprite{"Award" + std::to_string(k), {64.0f, 64.0f}}));
        frames(1);
        return panel;
    }
};

TEST_F(LuckyLevelsTest, TheNextLuckyLevelIsAnnouncedAndMovesOnAsEachBonusIsCollected) {
    SelectionValues::SelectedLevel = 4;
    GameStatePanel& panel = MakePanel(false);
    // Level 3 lies behind the selected level 4, so 6 is next. The first announcement is spelled
    // "on" and the later ones "On", and both spellings are checked.
    EXPECT_EQ(panel.ref_BonusText->text(), "on Level: 6");
    EXPECT_FALSE(panel.ref_Bonus_btn->interactable()) << "only the level-clear panel opens the bonus";
    panel.disableCongratsPanel();
    EXPECT_EQ(engine::Prefs::GetInt("luckyLevelStatus1"), 1);
    EXPECT_EQ(panel.ref_BonusText->text(), "On Level: 9");
    panel.disableCongratsPanel();
    EXPECT_EQ(panel.ref_BonusText->text(), "On Level: 9") << "the last lucky level stays announced";
    EXPECT_EQ(engine::Prefs::GetInt("luckyLevelStatus2"), 1);
}

TEST_F(LuckyLevelsTest, TheLevelClearPanelOfTheLuckyLevelOpensTheBonusThatPaysOnce) {
    SelectionValues::SelectedLevel = 6;
    // Marks the bonus of level 3 as collected, leaving 6 as the current lucky level.
    engine::Prefs::SetInt("luckyLevelStatus0", 1);
    GameStatePanel& panel = MakePanel(true);
    ASSERT_EQ(panel.currentLuckyLevel, 6);
    EXPECT_TRUE(panel.ref_Bonus_btn->interactable());
    panel.showRewardPOP();
    EXPECT_TRUE(panel.ref_congratsPanel->activeSelf());
    // The total equals the award because the test starts without any cash.
    const int award = Constants::GetTotalCash();
    EXPECT_TRUE(award == 100 || award == 150 || award == 200) << award;
    EXPECT_EQ(panel.ref_bonusMsg->text(), "You have been awarded with " + std::to_string(award) + " Gold");
    EXPECT_EQ(panel.ref_inventory->spriteName(), "Award" + std::to_string(panel.luckyNo));
    panel.disableCongratsPanel();
    EXPECT_FALSE(panel.ref_Bonus_btn->interactable());
    EXPECT_FALSE(panel.ref_congratsPanel->activeSelf());
}

TEST_F(LuckyLevelsTest, TheAwardDrawnDependsOnHowManyPicturesThereAre) {
    engine::Random::InitState(7);
    const struct {
        // There is one award fewer than there are pictures: four give three awards and three give
        // two. A single picture leaves none, and the cash does not change.
        int sprites;
        std::set<int> awards;
    } cases[] = {{4, {100, 150, 200}}, {3, {100, 150}}, {1, {0}}};
    for (const auto& c : cases) {
        GameStatePanel& panel = MakePanel(true, c.sprites);
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) {
            // The total keeps growing over the draws, so the award is taken as a difference.
            // Calling showRewardPOP directly pays on each call; it is the locked button that
            // limits a player to one.
            const int before = Constants::GetTotalCash();
            panel.showRewardPOP();
            seen.insert(Constants::GetTotalCash() - before);
        }
        EXPECT_EQ(seen, c.awards) << c.sprites << " pictures";
    }
}

}  // namespace
