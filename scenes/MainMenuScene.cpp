/*
 * Builds the main menu in code: a canvas with the mode and level choices, the coaster panel, the
 * dialogs and the buttons between them. Each builder creates objects, adds the controlling
 * component and fills its fields with references to the parts, while buttons call that component's
 * methods by way of On. Builders depend on order, since some fill fields of components made
 * earlier and list positions act as indexes. The store and free-cash pop-ups are only handed over
 * as build functions. Positions are laid out for a 1280 by 720 screen, with y growing upwards.
 */
#include "scenes/MainMenuScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransformTweens.h"
#include "menus/CheckDailyBonuns.h"
#include "menus/DailyBonusUiController.h"
#include "menus/LevelSelection.h"
#include "menus/Loading_.h"
#include "menus/OptionsUIController.h"
#include "menus/PolicyUI.h"
#include "menus/PurchasingPopUp.h"
#include "menus/QuitUIController.h"
#include "menus/SkinChanger.h"
#include "menus/SkinStoreManger.h"
#include "menus/Store.h"
#include "menus/UIController.h"
#include "menus/VehicleSelection.h"
#include "play/ProceduralMeshes.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/CartLooks.h"
#include "scenes/FreeCashPopUp.h"
#include "scenes/LuckyLevelPanel.h"
#include "scenes/MenuWiring.h"
#include "scenes/MoreGamesViews.h"
#include "scenes/SceneAudio.h"
#include "scenes/UiBuilding.h"

using engine::GameObject;
using engine::Transform;
using menuwiring::AlsoSetsActive;
using menuwiring::At;
using menuwiring::kDialogBackdrop;
using menuwiring::kLabelSize;
using menuwiring::kWideButton;
using menuwiring::MakeSprite;
using menuwiring::On;

namespace {

constexpr glm::vec2 kSmallButton{100.0f, 80.0f};
// The privacy button shows its publisher's picture; its caption is dark over it.
constexpr glm::vec4 kPrivacyCaption{0.1f, 0.1f, 0.2f, 1.0f};

// Indexed("totalStar", 2) gives "totalStar[2]", so an object's name tells which list entry refers
// to it.
std::string Indexed(const char* field, int index) { return std::string(field) + "[" + std::to_string(index) + "]"; }



GameObject& Element(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
    return uibuild::Element(parent, name, At(at, size));
}
GameObject& FullScreen(const std::string& name, Transform& parent) { return uibuild::Panel(parent, name, true); }
engine::Text& Label(const std::string& name, Transform& parent, glm::vec2 at, const std::string& text,
                    int fontSize = 28) {
    return uibuild::Label(parent, name, text, At(at, kLabelSize), fontSize);
}
engine::Image& Picture(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size,
                       engine::SpritePtr sprite = nullptr) {
    engine::Image& image = uibuild::Picture(parent, name, At(at, size), glm::vec4(1.0f));
    image.setSprite(std::move(sprite));
    return image;
}
// `operation` is the text the listener is registered under and `call` is what runs; nothing ties
// the two together, so change them as a pair.
engine::Button& ButtonAt(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size,
                         const std::string& caption, const std::string& operation, std::function<void()> call) {
    return uibuild::Button(parent, name, caption, At(at, size), operation, std::move(call));
}

// A panel with a backdrop that takes the presses meant for what lies under it.
GameObject& Dialog(const char* name, Transform& parent, glm::vec2 at, glm::vec2 size, bool shown) {
    GameObject& panel = Element(name, parent, at, size);
    panel.AddComponent<engine::Image>().setColor(kDialogBackdrop);
    panel.SetActive(shown);
    return panel;
}

// A position tween that starts at its end pose, still; the menu plays it.
engine::TweenPosition& Slide(GameObject& object, glm::vec3 from, glm::vec3 to) {
    auto& tween = object.AddComponent<engine::TweenPosition>();
    tween.from = from;
    tween.to = to;
    tween.setDuration(0.5f);
    // Sampling at 1 moves the object to `to` at once, so `to` decides where it rests before the
    // first play. The tween is disabled only afterwards.
    tween.Sample(1.0f);
    tween.setEnabled(false);
    return tween;
}

// The skin store pop-up; its back button uses the given operation of Store.
void BuildStore(GameObject& root, bool closesForGood) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchored to the lower-left corner, so the position (640, 360) is the middle of the 1280 by
    // 720 layout.
    rect.SetAnchors({0.0f, 0.0f});
    rect.setSizeDelta({900.0f, 560.0f});
    rect.setAnchoredPosition({640.0f, 360.0f});
    root.AddComponent<engine::Image>().setColor({0.15f, 0.1f, 0.25f, 0.97f});
    Store& store = root.AddComponent<Store>();
    // It comes from below the screen: at y -360 its upper edge, half of 560 higher, is at -80.
    // Slide leaves it at the centre, so a store that is not played in still appears in place.
    store.tweenPos = Slide(root, {640.0f, -360.0f, 0.0f}, {640.0f, 360.0f, 0.0f});
    store.tweenPos->setMethod(engine::Tween::Method::EaseOutBack);

    GameObject& browserObject = FullScreen("SkinStoreManger", root.transform());
    SkinStoreManger& browser = browserObject.AddComponent<SkinStoreManger>();
    Transform& at = browserObject.transform();
    // The three previews share one spot and only the first starts active. The index also picks the
    // skin name, so the order here has to follow kCoasterSkinNames.
    for (int i = 0; i < 3; ++i) {
        engine::Image& preview =
            Picture(Indexed("rCPopupImg", i), at, {450.0f, 320.0f}, {420.0f, 260.0f},
                    MakeSprite(std::string("Skin") + kCoasterSkinNames[static_cast<std::size_t>(i)], {420.0f, 260.0f}));
        preview.gameObject().SetActive(i == 0);
        browser.rCPopupImg.emplace_back(preview.gameObject());
    }
    browser.price = Label("price", at, {450.0f, 150.0f}, "");
    // Buy and Select occupy the same spot, so the two are alternatives: with both active, one
    // would cover the other. The browser holds their objects, not the Button components, to switch
    // them on and off.
    browser.BuyBtn = ButtonAt("BuyBtn", at, {450.0f, 80.0f}, kWideButton, "Watch video",
                              "SkinStoreManger.OnBuy_Clicked()", On(browser, &SkinStoreManger::OnBuy_Clicked))
                         .gameObject();
    browser.SelectBtn = ButtonAt("SelectBtn", at, {450.0f, 80.0f}, kWideButton, "Select",
                                 "SkinStoreManger.Select_Clicked()", On(browser, &SkinStoreManger::Select_Clicked))
                            .gameObject();
    browser.nextBtn = ButtonAt("nextBtn", at, {820.0f, 320.0f}, kSmallButton, ">", "SkinStoreManger.NextBtnClick()",
                               On(browser, &SkinStoreManger::NextBtnClick))
                          .gameObject();
    browser.prvBtn = ButtonAt("prvBtn", at, {80.0f, 320.0f}, kSmallButton, "<", "SkinStoreManger.prvBtnClick()",
                              On(browser, &SkinStoreManger::prvBtnClick))
                         .gameObject();

    // The two operations differ only by an underscore in their names. BackBtnClicked serves the
    // pop-up made from the menu's storeUI, Back_BtnClicked the store that stays part of the
    // coaster panel.
    if (closesForGood)
        ButtonAt("BackBtn", root.transform(), {850.0f, 510.0f}, kSmallButton, "Back", "Store.BackBtnClicked()",
                 On(store, &Store::BackBtnClicked));
    else
        ButtonAt("BackBtn", root.transform(), {850.0f, 510.0f}, kSmallButton, "Back", "Store.Back_BtnClicked()",
                 On(store, &Store::Back_BtnClicked));
}

// Fills a LevelSelection with ten-per-mode level buttons, their stars, the objectives and the Play
// button. Its slide goes into the menu's missionModeAnim, so the order of calls in the scene
// builder sets its index there.
void BuildLevelList(UIController& menu, Transform& parent) {
    GameObject& panel = FullScreen("LevelUIPanel", parent);
    LevelSelection& levels = panel.AddComponent<LevelSelection>();
    levels.LevelUIPanel = panel;
    // The list rests at x 1920, a full screen width to the right of the centre at 640. Playing
    // this tween forwards moves it out; bringing it in means playing it backwards.
    menu.missionModeAnim.emplace_back(Slide(panel, {640.0f, 360.0f, 0.0f}, {1920.0f, 360.0f, 0.0f}));

    const glm::vec2 faceSize{150.0f, 150.0f};
    // Indexes 0 to 2 are the open faces and index 3 is the locked one; LevelSelection gets them as
    // one plain list, so the order matters.
    levels.LevelImgList = {MakeSprite("LevelFace0", faceSize), MakeSprite("LevelFace1", faceSize),
                           MakeSprite("LevelFace2", faceSize), MakeSprite("LevelLocked", {120.0f, 120.0f})};
    for (int i = 0; i < LevelSelection::kLevelCount; ++i) {
        // Five buttons to a row, rows going down: i = 7 is column 2 of row 1, at x 240 + 400 = 640
        // and y 480 - 220 = 260.
        const glm::vec2 at{240.0f + 200.0f * static_cast<float>(i % 5), 480.0f - 220.0f * static_cast<float>(i / 5)};
        const int level = i + 1;
        // The level number is captured by value, so each button keeps its own after the loop has
        // moved on. The button at index i stands for level i + 1.
        engine::Button& button =
            ButtonAt(Indexed("levelList", i), panel.transform(), at, faceSize, std::to_string(level),
                     "LevelSelection.LevelsClick(" + std::to_string(level) + ")",
                     On(levels, [level](LevelSelection& list) { list.LevelsClick(level); }));
        levels.levelList.emplace_back(button.gameObject());
        LevelSelection::Stars stars{"Level " + std::to_string(level), {}};
        for (int k = 0; k < 3; ++k) {
            // Stars are children of their level button, centred at x 35, 75 and 115 on its
            // 150-wide face, and start hidden.
            engine::Image& star = Picture(Indexed("totalStar", k), button.transform(), {35.0f + 40.0f * k, 20.0f},
                                          {36.0f, 36.0f}, MakeSprite("Star", {36.0f, 36.0f}));
            star.gameObject().SetActive(false);
            stars.totalStar.emplace_back(star.gameObject());
        }
        // Pushed once per level in the same pass as levelList, so index i in both lists means the
        // same level.
        levels.levelwiseStars.push_back(std::move(stars));
    }
    // The objective lines sit at y 520, 450 and 380 and start hidden; LevelSelection holds their
    // objects to show them.
    for (int k = 0; k < 3; ++k) {
        engine::Text& objective = Label(Indexed("totalObjectivesList", k), panel.transform(),
                                        {1110.0f, 520.0f - 70.0f * k}, "Objective " + std::to_string(k + 1), 22);
        objective.gameObject().SetActive(false);
        levels.totalObjectivesList.emplace_back(objective.gameObject());
    }
    engine::Button& play = ButtonAt("playBtn", panel.transform(), {1110.0f, 120.0f}, kWideButton, "Play",
                                    "LevelSelection.PlayBtnClicked()", On(levels, &LevelSelection::PlayBtnClicked));
    // Play starts hidden, as no level has been chosen when the list is built.
    play.gameObject().SetActive(false);
    levels.playBtn = play.gameObject();
    ButtonAt("BackBtn", panel.transform(), {90.0f, 560.0f}, kSmallButton, "Back", "LevelSelection.BackBtnClicked()",
             On(levels, &LevelSelection::BackBtnClicked));
}

// Creates the coaster models as objects of the 3D scene, without a UI parent, so hiding the
// coaster panel does not by itself hide them. The entries of vehicleList and vehicleBodyList at
// one index belong to the same coaster.
void BuildCoasters(VehicleSelection& vehicles) {
    // The skins and the mesh are made once and shared by every model; an edit to the shared mesh
    // or a skin material would show on all coasters that use it.
    const std::vector<engine::MaterialPtr> skins = CoasterSkinMaterials();
    const engine::MeshPtr mesh = ProceduralMeshes::CoasterBody();
    for (std::size_t i = 0; i < kCoasterNames.size(); ++i) {
        GameObject& model = GameObject::Create(Indexed("vehicleList", static_cast<int>(i)));
        // All models stand on the same spot, so which one is seen depends on which are active.
        model.transform().setPosition({0.0f, 0.0f, 6.0f});
        GameObject& bodyObject =
            GameObject::Create(Indexed("vehicleBodyList", static_cast<int>(i)), &model.transform());
        bodyObject.AddComponent<engine::MeshFilter>().setSharedMesh(mesh);
        engine::MeshRenderer& body = bodyObject.AddComponent<engine::MeshRenderer>();
        body.setSharedMaterial(CoasterBodyMaterial(static_cast<int>(i)));
        bodyObject.AddComponent<SkinChanger>().mymaterial = skins;
        vehicles.vehicleList.emplace_back(model);
        // This list holds renderers where vehicleList holds objects: the body's material can be
        // changed without touching the model around it.
        vehicles.vehicleBodyList.emplace_back(body);
    }
    vehicles.vehicleColorList = CoasterColourMaterials();
}

// Builds the pop-up used for purchases, hidden at first. Title and message start empty, for
// PurchasingPopUp to fill.
void BuildPurchasePopUp(VehicleSelection& vehicles, Transform& parent) {
    GameObject& popUpObject = Dialog("purchasingPopUp", parent, {640.0f, 360.0f}, {600.0f, 360.0f}, false);
    PurchasingPopUp& popUp = popUpObject.AddComponent<PurchasingPopUp>();
    vehicles.purchasingPopUp = popUpObject;
    Transform& at = popUpObject.transform();
    popUp.title = Label("title", at, {300.0f, 310.0f}, "");
    popUp.msg = Label("msg", at, {300.0f, 200.0f}, "");
    // Two pairs of buttons share two places: No and Back at x 170, Yes and Store at x 430. Only
    // one pair can usefully be active at a time.
    popUp.noBtn = ButtonAt("noBtn", at, {170.0f, 70.0f}, kWideButton, "No", "PurchasingPopUp.NoBtnClicked()",
                           On(popUp, &PurchasingPopUp::NoBtnClicked))
                      .gameObject();
    popUp.yesBtn = ButtonAt("yesBtn", at, {430.0f, 70.0f}, kWideButton, "Yes", "PurchasingPopUp.YesBtnClicked()",
                            On(popUp, &PurchasingPopUp::YesBtnClicked))
                       .gameObject();
    popUp.backBtn = ButtonAt("backBtn", at, {170.0f, 70.0f}, kWideButton, "Back", "PurchasingPopUp.BackBtnClicked()",
                             On(popUp, &PurchasingPopUp::BackBtnClicked))
                        .gameObject();
    popUp.storeBtn = ButtonAt("storeBtn", at, {430.0f, 70.0f}, kWideButton, "Store",
                              "PurchasingPopUp.StoreBtnClicked()", On(popUp, &PurchasingPopUp::StoreBtnClicked))
                         .gameObject();
    // The store opened from the warning is part of the menu: its back button only hides it.
    GameObject& store = GameObject::Create("storePop", &parent);
    // The store hangs from `parent` and not from the pop-up, so closing the pop-up leaves an open
    // store on the screen.
    BuildStore(store, false);
    store.SetActive(false);
    popUp.storePop = store;
}

// Covers the whole 1280 by 720 layout with the level label, the progress bar and a Continue
// button, and hands the panel to VehicleSelection.
void BuildLoadingPanel(VehicleSelection& vehicles, Transform& parent) {
    GameObject& panel = Dialog("loadingPanel", parent, {640.0f, 360.0f}, {1280.0f, 720.0f}, false);
    Loading_& loading = panel.AddComponent<Loading_>();
    vehicles.loadingPanel = panel;
    loading.levelNo = Label("levelNo", panel.transform(), {640.0f, 520.0f}, "", 40);
    GameObject& bar = Element("ProgressBarPanel", panel.transform(), {640.0f, 300.0f}, {800.0f, 40.0f});
    loading.ProgressBarPanel = bar;
    // The fill has the bar's own size and is centred in it at (400, 20), so a full picture covers
    // the bar exactly.
    engine::Image& fill = Picture("ProgressBarSlider", bar.transform(), {400.0f, 20.0f}, {800.0f, 40.0f},
                                  MakeSprite("ProgressBar", {800.0f, 40.0f}));
    // Progress is shown by the filled share of the picture, not by its width, and 0 makes the bar
    // start empty.
    fill.setType(engine::Image::Type::Filled);
    fill.setFillAmount(0.0f);
    loading.ProgressBarSlider = fill;
    engine::Button& go = ButtonAt("continueBtn", panel.transform(), {640.0f, 200.0f}, kWideButton, "Continue",
                                  "Loading_.ContinueBtnClicked()", On(loading, &Loading_::ContinueBtnClicked));
    // Continue starts hidden and is reached through the component's continueBtn.
    go.gameObject().SetActive(false);
    loading.continueBtn = go.gameObject();
}

// Builds the coaster choice and ties together what leads to it and on from it. It takes the
// LevelSelection because that component opens this panel through CoasterPanel, so the level list
// must be built first.
void BuildVehiclePanel(UIController& menu, LevelSelection& levels, GameObject& mainCam) {
    GameObject& panel = FullScreen("CoasterPanel", menu.transform());
    panel.AddComponent<engine::Image>().setColor({0.05f, 0.05f, 0.1f, 0.6f});
    VehicleSelection& vehicles = panel.AddComponent<VehicleSelection>();
    levels.CoasterPanel = panel;
    // The same panel is stored in LevelSelection and here, so each of the two components can show
    // or hide it.
    vehicles.vehicleSelection_UI = panel;
    vehicles.mainCam = mainCam;
    BuildCoasters(vehicles);
    Transform& at = panel.transform();

    // The direction travels as a string, so a lambda binds it; a misspelling would compile and
    // only show up when the arrow is pressed.
    ButtonAt("LeftArrow", at, {80.0f, 380.0f}, kSmallButton, "<", "VehicleSelection.ArrowBtnClicked(Left)",
             On(vehicles, [](VehicleSelection& v) { v.ArrowBtnClicked("Left"); }));
    ButtonAt("RightArrow", at, {1200.0f, 380.0f}, kSmallButton, ">", "VehicleSelection.ArrowBtnClicked(Right)",
             On(vehicles, [](VehicleSelection& v) { v.ArrowBtnClicked("Right"); }));
    // One strip button for each name, 150 apart from x 340, so index 1 is at 490. The same index
    // selects the coaster, its small lock and its statistics, which keeps these lists parallel to
    // vehicleList.
    for (int i = 0; i < static_cast<int>(kCoasterNames.size()); ++i) {
        engine::Button& pick = ButtonAt(Indexed("VehicleStrip", i), at, {340.0f + 150.0f * i, 60.0f}, {130.0f, 80.0f},
                                        kCoasterNames[static_cast<std::size_t>(i)],
                                        "VehicleSelection.DirectVehicleShow(" + std::to_string(i) + ")",
                                        On(vehicles, [i](VehicleSelection& v) { v.DirectVehicleShow(i); }));
        // The lock is a child of the strip button, so it is placed in the button's space and hides
        // along with it.
        vehicles.vehicle_LowerLockList.emplace_back(Picture(Indexed("vehicle_LowerLockList", i), pick.transform(),
                                                            {110.0f, 60.0f}, {30.0f, 30.0f},
                                                            MakeSprite("Lock", {30.0f, 30.0f}))
                                                        .gameObject());
        // The figures are only text worked out from the index: coaster 2 reads speed 8, grip 7.
        // The labels all lie on the same spot, so they are meant to be shown one at a time.
        engine::Text& stats = Label(Indexed("StatsList", i), at, {1040.0f, 470.0f},
                                    std::string(kCoasterNames[static_cast<std::size_t>(i)]) + ": speed " +
                                        std::to_string(6 + i) + ", grip " + std::to_string(9 - i),
                                    22);
        vehicles.StatsList.emplace_back(stats.gameObject());
    }
    for (int c = 0; c < static_cast<int>(kCoasterColourNames.size()); ++c) {
        // Rows go down by 90: colour 0 is at y 560 and colour 1 at 470. The swatch and its Buy
        // button share the row, and both pass the same index c.
        const float y = 560.0f - 90.0f * c;
        vehicles.ColorList.emplace_back(ButtonAt(Indexed("ColorList", c), at, {80.0f, y}, {70.0f, 70.0f},
                                                 kCoasterColourNames[static_cast<std::size_t>(c)],
                                                 "VehicleSelection.ColorClicked(" + std::to_string(c) + ")",
                                                 On(vehicles, [c](VehicleSelection& v) { v.ColorClicked(c); }))
                                            .gameObject());
        vehicles.ColorBtnList.emplace_back(ButtonAt(Indexed("ColorBtnList", c), at, {190.0f, y}, {120.0f, 60.0f}, "Buy",
                                                    "VehicleSelection.ColorBuyBtnClicked(" + std::to_string(c) + ")",
                                                    On(vehicles, [c](VehicleSelection& v) { v.ColorBuyBtnClicked(c); }))
                                               .gameObject());
    }
    vehicles.vehicle_CenterLock =
        Picture("vehicle_CenterLock", at, {640.0f, 400.0f}, {160.0f, 160.0f}, MakeSprite("BigLock", {160.0f, 160.0f}))
            .gameObject();
    // The buy button and the label below it serve whichever coaster is current, so there is one of
    // each rather than one per coaster.
    vehicles.buyBtn =
        ButtonAt("buyBtn", at, {640.0f, 220.0f}, kWideButton, "Buy", "VehicleSelection.vehicleBuyBtnClicked()",
                 On(vehicles, &VehicleSelection::vehicleBuyBtnClicked))
            .gameObject();
    vehicles.vehicleBuy_txt = Label("vehicleBuy_txt", at, {640.0f, 160.0f}, "");
    vehicles.continueBtn =
        ButtonAt("continueBtn", at, {1150.0f, 80.0f}, kWideButton, "Continue", "VehicleSelection.ContinueBtnClicked()",
                 On(vehicles, &VehicleSelection::ContinueBtnClicked))
            .gameObject();
    ButtonAt("BackBtn", at, {90.0f, 660.0f}, kSmallButton, "Back", "VehicleSelection.BackBtnClicked()",
             On(vehicles, &VehicleSelection::BackBtnClicked));

    // A dialog over the coaster panel with its own Back button, whose operation is BackBtnPopUp
    // and not the panel's BackBtnClicked.
    GameObject& message = Dialog("MsgPopUp", at, {640.0f, 360.0f}, {560.0f, 300.0f}, false);
    vehicles.MsgPopUp = message;
    ButtonAt("WatchVideo", message.transform(), {150.0f, 80.0f}, kWideButton, "Watch video",
             "VehicleSelection.WatchVideoGetEnergy()", On(vehicles, &VehicleSelection::WatchVideoGetEnergy));
    ButtonAt("UnlimitedEnergy", message.transform(), {410.0f, 80.0f}, kWideButton, "Unlimited",
             "VehicleSelection.UnlimitedEnergyClicked()", On(vehicles, &VehicleSelection::UnlimitedEnergyClicked));
    ButtonAt("BackBtn", message.transform(), {500.0f, 250.0f}, kSmallButton, "Back", "VehicleSelection.BackBtnPopUp()",
             On(vehicles, &VehicleSelection::BackBtnPopUp));

    // Both builders store their dialogs in `vehicles` and parent them to this panel, so neither
    // can show while the panel is inactive.
    BuildPurchasePopUp(vehicles, at);
    BuildLoadingPanel(vehicles, at);
}

// Returns the hidden calendar because two others need it: the menu's Daily button and the
// CheckDailyBonuns object.
GameObject& BuildDailyBonus(Transform& parent) {
    GameObject& panel = Dialog("DailyBonus", parent, {640.0f, 360.0f}, {1000.0f, 520.0f}, false);
    DailyBonusUiController& calendar = panel.AddComponent<DailyBonusUiController>();
    // Only a name and a build function are stored; the coin picture comes into being when the
    // effect is instantiated.
    calendar.CoinsEffect = {"CoinsEffect", [](GameObject& root) {
                                auto& rect = root.AddComponent<engine::RectTransform>();
                                rect.setSizeDelta({80.0f, 80.0f});
                                root.AddComponent<engine::Image>().setSprite(MakeSprite("Coins", {80.0f, 80.0f}));
                            }};
    calendar.CoinSound = std::make_shared<engine::AudioClip>("coin_sound", 1.0f);
    using Collect = void (DailyBonusUiController::*)();
    // Day i + 1 is at index i. The array's size is kDays: more entries than that would not
    // compile, but fewer would leave null method pointers for the last days.
    const std::array<Collect, CheckDailyBonuns::kDays> days = {
        &DailyBonusUiController::RewardCollected_Day1, &DailyBonusUiController::RewardCollected_Day2,
        &DailyBonusUiController::RewardCollected_Day3, &DailyBonusUiController::RewardCollected_Day4,
        &DailyBonusUiController::RewardCollected_Day5, &DailyBonusUiController::RewardCollected_Day6,
        &DailyBonusUiController::RewardCollected_Day7};
    for (int i = 0; i < CheckDailyBonuns::kDays; ++i) {
        // The calendar reads a day's mark as its first child and its amount as its second.
        GameObject& dayObject =
            Element(Indexed("RewardImages", i), panel.transform(), {110.0f + 130.0f * i, 260.0f}, {120.0f, 160.0f});
        dayObject.AddComponent<engine::Image>().setSprite(MakeSprite("Gift", {120.0f, 160.0f}));
        engine::Button& day = dayObject.AddComponent<engine::Button>();
        // The listener's text and the method both come from i, so index 0 is registered as Day1
        // and calls RewardCollected_Day1.
        day.onClick.AddListener("DailyBonusUiController.RewardCollected_Day" + std::to_string(i + 1) + "()",
                                On(calendar, days[static_cast<std::size_t>(i)]));
        // Another child added to the day before these two would shift the positions the calendar
        // reads.
        Picture("Collected", day.transform(), {60.0f, 80.0f}, {100.0f, 100.0f}, MakeSprite("Tick", {100.0f, 100.0f}))
            .gameObject()
            .SetActive(false);
        Label("Amount", day.transform(), {60.0f, 20.0f}, "", 22);
        calendar.RewardImages.emplace_back(day);
    }
    ButtonAt("ClosePress", panel.transform(), {960.0f, 480.0f}, kSmallButton, "X",
             "DailyBonusUiController.ClosePress()", On(calendar, &DailyBonusUiController::ClosePress));
    return panel;
}

// Builds the hidden settings dialog. The sprites for both states are handed over once, and the
// component changes the faces of the buttons between them.
GameObject& BuildOptions(Transform& parent) {
    GameObject& panel = Dialog("OptionsPanel", parent, {640.0f, 360.0f}, {700.0f, 480.0f}, false);
    OptionsUIController& options = panel.AddComponent<OptionsUIController>();
    options.btnOn_Img = MakeSprite("SwitchOn", {120.0f, 60.0f});
    options.btnOff_Img = MakeSprite("SwitchOff", {120.0f, 60.0f});
    options.checkboxOn = MakeSprite("BoxTicked", {60.0f, 60.0f});
    options.checkboxOff = MakeSprite("BoxEmpty", {60.0f, 60.0f});
    Transform& at = panel.transform();
    Label("MusicLabel", at, {200.0f, 380.0f}, "Music");
    // What is stored is the Image on the button's own object, so changing its sprite changes the
    // button's face. The caption is empty because the picture alone shows the state.
    options.music_Img = ButtonAt("music_Img", at, {480.0f, 380.0f}, {120.0f, 60.0f}, "",
                                 "OptionsUIController.MusicClicked()", On(options, &OptionsUIController::MusicClicked))
                            .gameObject()
                            .GetComponent<engine::Image>();
    Label("SoundLabel", at, {200.0f, 290.0f}, "Sound");
    options.sound_Img = ButtonAt("sound_Img", at, {480.0f, 290.0f}, {120.0f, 60.0f}, "",
                                 "OptionsUIController.SoundClicked()", On(options, &OptionsUIController::SoundClicked))
                            .gameObject()
                            .GetComponent<engine::Image>();
    Label("TiltLabel", at, {200.0f, 200.0f}, "Tilt");
    // Both steering boxes go through CheckBoxClicked and differ only in the string passed, "tilt"
    // or "buttons", which the compiler cannot check.
    options.tilt_Img =
        ButtonAt("tilt_Img", at, {480.0f, 200.0f}, {60.0f, 60.0f}, "", "OptionsUIController.CheckBoxClicked(tilt)",
                 On(options, [](OptionsUIController& o) { o.CheckBoxClicked("tilt"); }))
            .gameObject()
            .GetComponent<engine::Image>();
    Label("ButtonsLabel", at, {200.0f, 120.0f}, "Buttons");
    options.button_Img =
        ButtonAt("button_Img", at, {480.0f, 120.0f}, {60.0f, 60.0f}, "", "OptionsUIController.CheckBoxClicked(buttons)",
                 On(options, [](OptionsUIController& o) { o.CheckBoxClicked("buttons"); }))
            .gameObject()
            .GetComponent<engine::Image>();
    engine::Button& back =
        ButtonAt("BackBtn", at, {620.0f, 430.0f}, kSmallButton, "Back", "OptionsUIController.BackPressed()",
                 On(options, &OptionsUIController::BackPressed));
    // A second action on the same button: BackPressed runs the component's part, and this one
    // closes the panel. Without it the press would rely on BackPressed alone to close it.
    AlsoSetsActive(back, panel, false);
    return panel;
}

GameObject& BuildQuit(Transform& parent) {
    GameObject& panel = Dialog("QuitPanel", parent, {640.0f, 360.0f}, {560.0f, 300.0f}, false);
    QuitUIController& quit = panel.AddComponent<QuitUIController>();
    Label("Question", panel.transform(), {280.0f, 210.0f}, "Do you want to quit?");
    ButtonAt("YesBtn", panel.transform(), {150.0f, 70.0f}, kWideButton, "Yes", "QuitUIController.YesPressed()",
             On(quit, &QuitUIController::YesPressed));
    engine::Button& no = ButtonAt("NoBtn", panel.transform(), {410.0f, 70.0f}, kWideButton, "No",
                                  "QuitUIController.NoPressed()", On(quit, &QuitUIController::NoPressed));
    // Only No is wired to close the dialog; Yes leaves everything to QuitUIController.
    AlsoSetsActive(no, panel, false);
    return panel;
}

// Unlike the options and quit dialogs, this one is closed by no extra button action: the menu gets
// the panel in moreGames and handles both answers itself.
void BuildMoreGames(UIController& menu, Transform& parent) {
    GameObject& panel = Dialog("moreGames", parent, {640.0f, 360.0f}, {560.0f, 300.0f}, false);
    menu.moreGames = panel;
    Label("Question", panel.transform(), {280.0f, 210.0f}, "See more of our games?");
    ButtonAt("YesBtn", panel.transform(), {150.0f, 70.0f}, kWideButton, "Yes", "UIController.MoreGamesYes()",
             On(menu, &UIController::MoreGamesYes));
    ButtonAt("NoBtn", panel.transform(), {410.0f, 70.0f}, kWideButton, "No", "UIController.MoreGamesNo()",
             On(menu, &UIController::MoreGamesNo));
    // The games panel is a child of the question, so it can be seen only while the question's
    // dialog is active.
    moregames::BuildMoreGamesPanel(panel.transform());
}


}  // namespace

void BuildMainMenuScene(engine::Scene& /*scene*/) {
    AddSoundController();
    AddAdsManager();
    moregames::AddMoreGameData();
    GameObject& mainCam = GameObject::Create("mainCam");
    // The tag marks this as the engine's main camera, for code that looks the camera up by tag;
    // the coaster panel gets it directly.
    mainCam.setTag(std::string(engine::Camera::kMainCameraTag));
    mainCam.AddComponent<engine::Camera>();

    GameObject& canvas = uibuild::Canvas("Canvas");
    // The full-screen UIController object is the parent of the controls below, so their positions
    // count from its lower-left corner.
    GameObject& menuObject = FullScreen("UIController", canvas.transform());
    UIController& menu = menuObject.AddComponent<UIController>();
    menu.canvas = canvas;
    Transform& at = menuObject.transform();

    menu.totalScore = Label("totalScore", at, {860.0f, 680.0f}, "");
    menu.totalCash = Label("totalCash", at, {1110.0f, 680.0f}, "");

    GameObject& modes = Element("missionModeAnim[0]", at, {640.0f, 330.0f}, {900.0f, 300.0f});
    // This must be the first entry in missionModeAnim; BuildLevelList adds the second. The tween
    // comes from the left, where the 900-wide group centred at -760 ends at x -310, and rests at
    // the centre, so the modes are on the screen from the start.
    menu.missionModeAnim.emplace_back(Slide(modes, {-760.0f, 330.0f, 0.0f}, {640.0f, 330.0f, 0.0f}));
    // Modes count from 1 and their buttons sit at x 150, 450 and 750 inside the group.
    for (int mode = 1; mode <= 3; ++mode)
        ButtonAt("MissionMode" + std::to_string(mode), modes.transform(), {150.0f + 300.0f * (mode - 1), 150.0f},
                 {260.0f, 200.0f}, "Mode " + std::to_string(mode),
                 "UIController.PressedMissionMode(" + std::to_string(mode) + ")",
                 On(menu, [mode](UIController& m) { m.PressedMissionMode(mode); }));

    BuildLevelList(menu, at);
    // Looks the panel up by the name BuildLevelList gave it and uses the result unchecked, so the
    // name must stay the same in both places and this line must come after that call.
    LevelSelection& levels = *at.Find("LevelUIPanel")->gameObject().GetComponent<LevelSelection>();

    // The bottom middle of the screen is the banner's: what the player presses stays clear of it.
    menu.unlockAllBtn =
        ButtonAt("unlockAllBtn", at, {640.0f, 160.0f}, kWideButton, "Unlock all", "UIController.UnlockAll(unlock_all)",
                 On(menu, [](UIController& m) { m.UnlockAll("unlock_all"); }))
            .gameObject();
    ButtonAt("StoreBtn", at, {90.0f, 660.0f}, kSmallButton, "Store", "UIController.StoreBtnClicked()",
             On(menu, &UIController::StoreBtnClicked));
    ButtonAt("FreeCashBtn", at, {210.0f, 660.0f}, kSmallButton, "Free cash", "UIController.FreeCashBtnClicked()",
             On(menu, &UIController::FreeCashBtnClicked));
    // This button, Settings and Exit are kept in variables because the panels they open are built
    // further down and attached to them there.
    engine::Button& dailyBonus =
        ButtonAt("DailyBonusBtn", at, {330.0f, 660.0f}, kSmallButton, "Daily", "UIController.DailyBonusBtnClicked()",
                 On(menu, &UIController::DailyBonusBtnClicked));
    engine::Button& settings = ButtonAt("SettingBtn", at, {1190.0f, 60.0f}, kSmallButton, "Settings",
                                        "UIController.SettingBtnClicked()", On(menu, &UIController::SettingBtnClicked));
    engine::Button& exit = ButtonAt("ExitBtn", at, {1070.0f, 60.0f}, kSmallButton, "Exit",
                                    "UIController.ExitBtnClicked()", On(menu, &UIController::ExitBtnClicked));
    ButtonAt("MoreGameBtn", at, {90.0f, 60.0f}, kSmallButton, "More", "UIController.MoreGameBtnClicked()",
             On(menu, &UIController::MoreGameBtnClicked));
    ButtonAt("RateUsBtn", at, {210.0f, 60.0f}, kSmallButton, "Rate us", "UIController.RateUsBtn()",
             On(menu, &UIController::RateUsBtn));
    engine::Image& policyFace =
        Picture("PrivacyPolicyBtn", at, {90.0f, 160.0f}, kSmallButton, MakeSprite("PrivacyPolicyBtn", kSmallButton));
    // Half of the 100 by 80 size is (50, 40), the middle of the picture that the caption is a
    // child of.
    Label("Caption", policyFace.transform(), kSmallButton / 2.0f, "Privacy", 20).setColor(kPrivacyCaption);
    PolicyUI& policy = policyFace.gameObject().AddComponent<PolicyUI>();
    policy.accountName = PolicyUI::Accounts::Publisher1;
    // The Button goes onto the picture's own object, beside PolicyUI, instead of being made by
    // ButtonAt, which would bring its own face and caption.
    policyFace.gameObject().AddComponent<engine::Button>().onClick.AddListener("PolicyUI.PrivacyPolicyBtn()",
                                                                               On(policy, &PolicyUI::PrivacyPolicyBtn));

    // False leaves isLevelClearState off, so this panel only announces the next lucky level.
    BuildLuckyLevelPanel(at, {640.0f, 620.0f}, false);
    BuildMoreGames(menu, at);
    BuildVehiclePanel(menu, levels, mainCam);
    // Opening is a second action next to the menu's own handler for the button; the panel is built
    // within the call, so it exists before anything can be pressed.
    AlsoSetsActive(settings, BuildOptions(at), true);
    AlsoSetsActive(exit, BuildQuit(at), true);
    GameObject& calendar = BuildDailyBonus(at);
    AlsoSetsActive(dailyBonus, calendar, true);
    // The checker lives on an object of its own, outside the calendar, so it can be active while
    // the calendar it refers to is still hidden.
    GameObject::Create("CheckDailyBonuns", &at).AddComponent<CheckDailyBonuns>().DailyBonus = calendar;

    // Nothing is built here: the function runs on a new root when the menu instantiates the store.
    // It captures nothing, so it stays valid after this builder returns, and `true` selects the
    // Back operation for a store that closes for good.
    menu.storeUI = {"storeUI", [](GameObject& root) { BuildStore(root, true); }};
    menu.freeCash = {"freeCash", BuildFreeCashPopUp};
}
