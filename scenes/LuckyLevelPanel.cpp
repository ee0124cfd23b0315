/*
 * Builds the lucky-level panel and its award dialog, and stores references to the parts in the
 * GameStatePanel component that runs them. Buttons call back into that component, so control
 * passes from a press to its methods, which work on the labels, lock and pictures assigned here.
 * The bonus button and the dialog both start unavailable.
 */
#include "scenes/LuckyLevelPanel.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameStatePanel.h"
#include "scenes/MenuWiring.h"

using menuwiring::At;
using menuwiring::kDialogBackdrop;
using menuwiring::kLabelSize;
using menuwiring::kWideButton;
using menuwiring::MakeSprite;
using menuwiring::On;

namespace {

constexpr glm::vec2 kCongratsSize{560.0f, 360.0f};

engine::Image& Picture(engine::Transform& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    return uibuild::Picture(parent, name, At(at, size), glm::vec4(1.0f));
}

}  // namespace

GameStatePanel& BuildLuckyLevelPanel(engine::Transform& parent, glm::vec2 at, bool onLevelClear) {
    engine::GameObject& object = uibuild::Element(parent, "GameStatePanel", At(at, {420.0f, 80.0f}));
    GameStatePanel& lucky = object.AddComponent<GameStatePanel>();
    lucky.luckyLevels = {3, 6, 9};
    lucky.isLevelClearState = onLevelClear;
    engine::Transform& panel = object.transform();
    lucky.ref_BonusText = uibuild::Label(panel, "ref_BonusText", "", At({150.0f, 40.0f}, kLabelSize), 24);
    engine::Button& bonus = uibuild::Button(panel, "ref_Bonus_btn", "Bonus", At({360.0f, 40.0f}, {80.0f, 70.0f}),
                                            "GameStatePanel.bonusClick()", On(lucky, &GameStatePanel::bonusClick));
    // One press of the bonus button triggers both operations; bonusClick is registered first.
    bonus.onClick.AddListener("GameStatePanel.showRewardPOP()", On(lucky, &GameStatePanel::showRewardPOP));
    bonus.setInteractable(false);
    lucky.ref_Bonus_btn = bonus;
    engine::Image& lock = Picture(bonus.transform(), "ref_Locker", {40.0f, 35.0f}, {40.0f, 40.0f});
    lock.setSprite(MakeSprite("Lock", {40.0f, 40.0f}));
    lucky.ref_Locker = lock;
    // Award1 to Award4 land at indexes 0 to 3, so the order of this list ties an index to a
    // picture.
    for (int k = 1; k <= 4; ++k)
        lucky.ref_inventorySprites.push_back(MakeSprite("Award" + std::to_string(k), {120.0f, 120.0f}));

    // The dialog is a child of `parent`, not of the panel: its position counts in the parent's
    // space, and deactivating the panel does not hide it.
    engine::GameObject& congrats = uibuild::Element(parent, "ref_congratsPanel", At({640.0f, 360.0f}, kCongratsSize));
    congrats.AddComponent<engine::Image>().setColor(kDialogBackdrop);
    // The dialog is switched off before its contents are added; they stay hidden with it until it
    // is activated.
    congrats.SetActive(false);
    lucky.ref_congratsPanel = congrats;
    lucky.ref_inventory = Picture(congrats.transform(), "ref_inventory", {280.0f, 230.0f}, {120.0f, 120.0f});
    lucky.ref_bonusMsg = uibuild::Label(congrats.transform(), "ref_bonusMsg", "", At({280.0f, 120.0f}, kLabelSize));
    uibuild::Button(congrats.transform(), "CloseBtn", "OK", At({280.0f, 50.0f}, kWideButton),
                    "GameStatePanel.disableCongratsPanel()", On(lucky, &GameStatePanel::disableCongratsPanel));
    return lucky;
}
