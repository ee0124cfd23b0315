/*
 * Checks the menu panels one by one: mission tweens, coaster selection and purchase, skins,
 * privacy pages, control settings and the generic pop-up. A test builds the panel from bare game
 * objects, wires its public fields by hand and calls the handler a button would call. Results are
 * read from Prefs, the log, the opened addresses or the active state of objects. Where a panel
 * reads its fields or Prefs as it starts, these are set before the first frame runs.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransformTweens.h"
#include "menus/GenericPopUpp.h"
#include "menus/PolicyUI.h"
#include "menus/PurchasingPopUp.h"
#include "menus/SkinChanger.h"
#include "menus/UIController.h"
#include "menus/VehicleSelection.h"
#include "menus/VehicleSettings.h"
#include "progress/Constants.h"
#include "tests/menus/MenuFixture.h"

namespace {

using PanelsTest = menutest::MenuFixture;

engine::MaterialPtr Named(const char* name) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    return material;
}

TEST_F(PanelsTest, OnlyModeOnePlaysTheMissionModeTweensBackwards) {
    UIController& menu = engine::GameObject::Create("UIController").AddComponent<UIController>();
    auto& tween = engine::GameObject::Create("missionModeAnim[0]").AddComponent<engine::TweenPosition>();
    menu.missionModeAnim = {tween};
    // Mode 2 comes after mode 1 so that the tween has to turn forwards again, not merely stay as
    // it was.
    for (const auto& [mode, forwards] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}}) {
        menu.PlayTweenAnim(mode);
        EXPECT_EQ(tween.forwards(), forwards) << mode;
        EXPECT_TRUE(tween.enabled());
    }
}

TEST_F(PanelsTest, BrowsingWrapsAtBothEndsAndAnyOtherArrowGoesRight) {
    engine::GameObject& object = engine::GameObject::Create("CoasterPanel");
    // Kept inactive while the list is filled, so the panel starts with its three coasters already
    // in place.
    object.SetActive(false);
    VehicleSelection& vehicles = object.AddComponent<VehicleSelection>();
    for (int i = 0; i < 3; ++i)
        vehicles.vehicleList.emplace_back(engine::GameObject::Create("vehicleList[" + std::to_string(i) + "]"));
    object.SetActive(true);
    frames(1);
    const struct {
        const char* arrow;
        int from;
        int to;
    } cases[] = {{"Left", 0, 2}, {"Right", 2, 0}, {"Up", 1, 2}, {"left", 0, 1}, {"Left", 2, 1}};
    for (const auto& c : cases) {
        // Counter is set directly to put the panel at the case's starting point without depending
        // on where the previous case ended.
        vehicles.Counter = c.from;
        vehicles.ArrowBtnClicked(c.arrow);
        EXPECT_EQ(vehicles.Counter, c.to) << c.arrow << " from " << c.from;
        EXPECT_EQ(engine::Prefs::GetInt("SelectedVehicle"), c.to);
        EXPECT_TRUE(vehicles.vehicleList[static_cast<std::size_t>(c.to)]->activeSelf());
        EXPECT_FALSE(vehicles.vehicleList[static_cast<std::size_t>(c.from)]->activeSelf());
    }
}

TEST_F(PanelsTest, ACoasterOrColourWithoutAPriceIsNotForSaleAndAMissingCoasterIsNotShown) {
    engine::GameObject& object = engine::GameObject::Create("CoasterPanel");
    VehicleSelection& vehicles = object.AddComponent<VehicleSelection>();
    for (int i = 0; i < 3; ++i)
        vehicles.vehicleList.emplace_back(engine::GameObject::Create("vehicleList[" + std::to_string(i) + "]"));
    // Two prices for three coasters leave the one at index 2 without a price.
    vehicles.vehiclePriceList = {5000, 6000};
    vehicles.purchasingPopUp = engine::GameObject::Create("purchasingPopUp");
    vehicles.purchasingPopUp->AddComponent<PurchasingPopUp>();
    vehicles.purchasingPopUp->SetActive(false);
    frames(1);
    // Far more than either price, so a refused purchase cannot be put down to a lack of cash.
    engine::Prefs::SetInt("TotalCash", 100000);

    vehicles.DirectVehicleShow(2);
    vehicles.vehicleBuyBtnClicked();
    EXPECT_FALSE(vehicles.purchasingPopUp->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Vehicle 2 has no price and cannot be bought", engine::LogLevel::Warning));
    // The purchase is also called directly, past the pop-up that stayed closed, and must still
    // take no cash and store nothing.
    vehicles.PurchaseActiveVehicle();
    vehicles.ColorBuyBtnClicked(9);
    vehicles.PurchaseActiveColor();
    EXPECT_TRUE(engine::Log::Contains("Colour 9 has no price and cannot be bought", engine::LogLevel::Warning));
    EXPECT_EQ(Constants::GetTotalCash(), 100000);
    EXPECT_EQ(engine::Prefs::GetInt("Vehicle_2"), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Color_9"));

    // Index 3 is one past the last coaster; the request is logged and the selection stays at 2.
    vehicles.DirectVehicleShow(3);
    EXPECT_EQ(vehicles.Counter, 2);
    EXPECT_TRUE(engine::Log::Contains("There is no vehicle 3 to show", engine::LogLevel::Warning));
}

TEST_F(PanelsTest, ACoasterBodyWearsOnlyASkinThatIsBothOwnedAndChosen) {
    const struct {
        const char* owned;  // the skin key stored as purchased, if any
        int chosen;         // "Owned", 0 when absent
        const char* wears;
    } cases[] = {{nullptr, 0, "Designed"}, {"rc_1", 1, "Skin1"}, {"rc_1", 3, "Designed"}, {"rc_3", 3, "Skin3"}};
    // Choice n stands for mymaterial[n - 1], so 3 wears Skin3, but only if rc_3 is stored as
    // purchased. Owning rc_1 while 3 is chosen falls back to the designed material.
    for (const auto& c : cases) {
        engine::SettingsStore fresh;
        // Prefs works on a store that lives for one pass only, so that no case sees the keys of
        // the one before.
        engine::Prefs::Use(fresh);
        if (c.owned) engine::Prefs::SetString(c.owned, "Purchased");
        if (c.chosen) engine::Prefs::SetInt("Owned", c.chosen);
        engine::GameObject& object = engine::GameObject::Create("vehicleBodyList[0]");
        engine::MeshRenderer& body = object.AddComponent<engine::MeshRenderer>();
        body.setSharedMaterial(Named("Designed"));
        SkinChanger& skin = object.AddComponent<SkinChanger>();
        for (const char* look : {"Skin1", "Skin2", "Skin3"}) skin.mymaterial.push_back(Named(look));
        frames(1);
        EXPECT_EQ(body.sharedMaterial()->name, c.wears) << (c.owned ? c.owned : "none") << " " << c.chosen;
    }
    // The last temporary store is gone by now, so Prefs must go back to the fixture's own before
    // anything else uses it.
    engine::Prefs::Use(store);
}

TEST_F(PanelsTest, PrivacyPagesAreSharedByAccountsFourAndFiveAndBySevenAndEight) {
    using Accounts = PolicyUI::Accounts;
    EXPECT_FALSE(PolicyUI::PolicyPageOf(Accounts::None));
    std::set<std::string> pages;
    for (int account = 1; account <= 9; ++account)
        pages.insert(*PolicyUI::PolicyPageOf(static_cast<Accounts>(account)));
    // Nine accounts with two shared pairs leave 9 - 2 = 7 different pages, since the set keeps
    // equal ones once.
    EXPECT_EQ(pages.size(), 7u);
    EXPECT_EQ(PolicyUI::PolicyPageOf(Accounts::Publisher4), PolicyUI::PolicyPageOf(Accounts::Publisher5));
    EXPECT_EQ(PolicyUI::PolicyPageOf(Accounts::Publisher7), PolicyUI::PolicyPageOf(Accounts::Publisher8));

    PolicyUI& policy = engine::GameObject::Create("PrivacyPolicyBtn").AddComponent<PolicyUI>();
    policy.PrivacyPolicyBtn();
    EXPECT_TRUE(engine::Application::openedUrls().empty()) << "account None opens nothing";
    policy.accountName = Accounts::Publisher9;
    policy.PrivacyPolicyBtn();
    EXPECT_THAT(engine::Application::openedUrls(), testing::ElementsAre(*PolicyUI::PolicyPageOf(Accounts::Publisher9)));
}

TEST_F(PanelsTest, TheVehicleControlPanelStoresTiltOrButtonsAndCloses) {
    for (const auto& [answer, stored] : std::vector<std::pair<std::string, std::string>>{
             {"tilt", "tilt"}, {"buttons", "buttons"}, {"Tilt", "buttons"}}) {
        engine::GameObject& object = engine::GameObject::Create("vehicleContrlsPanel");
        object.AddComponent<VehicleSettings>().ControlSelection(answer);
        EXPECT_EQ(Constants::GetVehicleControl(), stored) << answer;
        EXPECT_FALSE(object.activeSelf());
    }
}

class GenericPopUppTest : public menutest::MenuFixture {
protected:
    // Whether the back button is active decides what ButtonCLicked does: with it shown, the pop-up
    // only restores the time scale; without it, the pop-up also closes and the vehicle panel
    // returns.
    GenericPopUpp& MakePopUp(bool withBackButton) {
        engine::GameObject& object = engine::GameObject::Create("GenericPopUpp");
        GenericPopUpp& popUp = object.AddComponent<GenericPopUpp>();
        popUp.backBtn = engine::GameObject::Create("backBtn", &object.transform());
        popUp.backBtn->SetActive(withBackButton);
        for (engine::Ref<engine::Text>* label : {&popUp.title, &popUp.msg, &popUp.btnText})
            *label = engine::GameObject::Create("label", &object.transform()).AddComponent<engine::Text>();
        return popUp;
    }
    VehicleSelection& MakeHiddenVehiclePanel() {
        engine::GameObject& object = engine::GameObject::Create("CoasterPanel");
        VehicleSelection& vehicles = object.AddComponent<VehicleSelection>();
        vehicles.vehicleSelection_UI = object;
        // Hidden last, after the panel has been told that its own object is the one to show again.
        object.SetActive(false);
        return vehicles;
    }
};

TEST_F(GenericPopUppTest, WithItsBackButtonShownTheButtonOnlyLetsTheGameRunOn) {
    GenericPopUpp& popUp = MakePopUp(true);
    popUp.InitPopUp("Oops", "Try again", "OK");
    EXPECT_EQ(popUp.title->text(), "Oops");
    EXPECT_EQ(popUp.btnText->text(), "OK");
    frames(1);
    engine::Time::setTimeScale(0.0f);
    popUp.ButtonCLicked();
    frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(popUp.gameObject().activeSelf());
}

TEST_F(GenericPopUppTest, WithoutItTheButtonClosesThePopUpAndBringsTheVehiclePanelBack) {
    VehicleSelection& vehicles = MakeHiddenVehiclePanel();
    // Held as a Ref, not a plain reference, because the click destroys the pop-up and the Ref then
    // tests false.
    const engine::Ref<GenericPopUpp> popUp = MakePopUp(false);
    frames(1);
    engine::Time::setTimeScale(0.0f);
    popUp->ButtonCLicked();
    frames(1);
    EXPECT_FALSE(popUp);
    EXPECT_TRUE(vehicles.gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    const engine::Ref<GenericPopUpp> second = MakePopUp(true);
    frames(1);
    // The back button closes the pop-up even in the form whose main button leaves it open.
    second->BackButtonCLicked();
    frames(1);
    EXPECT_FALSE(second);
}

}  // namespace
