/*
 * Builds the free cash pop-up under a given root and wires its buttons to the FreeCashPanel
 * component placed there. Each panel is made as an object and also entered in the component's
 * Panels list, the main one first. Buttons open and close panels by object name, so a name must be
 * spelled alike where the panel is built and where a button asks for it. Titles and the countdown
 * label start empty.
 */
#include "scenes/FreeCashPopUp.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MenuWiring.h"
#include "scenes/UiBuilding.h"
#include "services/FreeCashPanel.h"

using engine::GameObject;
using engine::Transform;
using menuwiring::At;
using menuwiring::kWideButton;
using menuwiring::On;

namespace {

constexpr glm::vec2 kBox{900.0f, 560.0f};
constexpr glm::vec2 kSubPanel{840.0f, 470.0f};
// Positions are centres measured from the lower left corner. A sub-panel thus covers 30 to 870
// across and 20 to 490 up, hiding the main panel's lower buttons, while the main close button, 490
// to 550 up, stays clear just above it.
constexpr glm::vec2 kSubPanelAt{kBox.x / 2.0f, 255.0f};  // under the main title, over the rest
constexpr glm::vec2 kCloseButton{100.0f, 60.0f};
constexpr glm::vec4 kScreenDim{0.0f, 0.0f, 0.05f, 0.6f};
constexpr glm::vec4 kBoxColor{0.12f, 0.3f, 0.2f, 0.98f};
constexpr glm::vec4 kSubPanelColor{0.08f, 0.2f, 0.14f, 1.0f};
constexpr glm::vec4 kLabelPlate{0.05f, 0.12f, 0.09f, 1.0f};

// A button bound to an operation of the panel, written as the scene binds it.
engine::Button& PanelButton(FreeCashPanel& cash, Transform& parent, const std::string& name,
                            const std::string& caption, glm::vec2 at, glm::vec2 size, const std::string& operation,
                            void (*call)(FreeCashPanel&, const std::string&), const std::string& argument) {
    // The text, such as "FreeCashPanel.OpenPanel(TapjoyPanel)", and the handler describe the same
    // call and must be changed together. The handler keeps its own copy of the argument because it
    // runs long after this function has returned. `call` is a plain function pointer, so the
    // lambdas passed for it cannot capture anything.
    return uibuild::Button(parent, name, caption, At(at, size), "FreeCashPanel." + operation + "(" + argument + ")",
                           On(cash, [call, argument](FreeCashPanel& panel) { call(panel, argument); }));
}

engine::Button& OpenButton(FreeCashPanel& cash, Transform& parent, const std::string& caption, glm::vec2 at,
                           const std::string& panelName) {
    return PanelButton(cash, parent, "Open" + panelName, caption, at, kWideButton, "OpenPanel",
                       [](FreeCashPanel& panel, const std::string& name) { panel.OpenPanel(name); }, panelName);
}

engine::Button& CloseButton(FreeCashPanel& cash, Transform& parent, glm::vec2 at, const std::string& panelName) {
    return PanelButton(cash, parent, "CloseBtn", "Close", at, kCloseButton, "ClosePanel",
                       [](FreeCashPanel& panel, const std::string& name) { panel.ClosePanel(name); }, panelName);
}

engine::Button& OfferWallButton(FreeCashPanel& cash, Transform& parent, const std::string& name,
                                const std::string& caption, glm::vec2 at, bool shows) {
    return uibuild::Button(parent, name, caption, At(at, kWideButton),
                           shows ? "FreeCashPanel.TJPanel(true)" : "FreeCashPanel.TJPanel(false)",
                           On(cash, [shows](FreeCashPanel& panel) { panel.TJPanel(shows); }));
}

// The title line of a sub-panel, empty until it is typed.
engine::Text& Title(Transform& parent, glm::vec2 at, glm::vec2 size, int fontSize) {
    return uibuild::Label(parent, "TitleMsg", "", At(at, size), fontSize);
}

// A sub-panel over the main one, hidden until it is opened, closed by its own button.
FreeCashPanel::PanelSystem& SubPanel(FreeCashPanel& cash, Transform& box, const std::string& name) {
    // The one name serves as the object's name and as the argument of its close button, which
    // keeps the two in step.
    GameObject& panel = uibuild::Element(box, name, At(kSubPanelAt, kSubPanel));
    panel.AddComponent<engine::Image>().setColor(kSubPanelColor);
    panel.SetActive(false);
    FreeCashPanel::PanelSystem entry;
    entry.panel = panel;
    entry.TitleMsg = Title(panel.transform(), {kSubPanel.x / 2.0f, 280.0f}, {780.0f, 300.0f}, 30);
    CloseButton(cash, panel.transform(), {kSubPanel.x / 2.0f, 55.0f}, name);
    cash.Panels.push_back(entry);
    // Use the reference before another panel is added, as BuildFreeCashPopUp does, since a growing
    // list may move its entries.
    return cash.Panels.back();
}

void BuildMainPanel(FreeCashPanel& cash, Transform& box) {
    // Unlike the sub-panels, this one is left active, so it shows as soon as the pop-up does.
    GameObject& panel = uibuild::Element(box, "MainPanel", At(kBox / 2.0f, kBox));
    Transform& at = panel.transform();
    FreeCashPanel::PanelSystem entry;
    entry.panel = panel;
    entry.TitleMsg = Title(at, {kBox.x / 2.0f, 505.0f}, {500.0f, 60.0f}, 40);
    cash.Panels.push_back(entry);

    uibuild::Picture(at, "FreeCashTimePlate", At({kBox.x / 2.0f, 355.0f}, {460.0f, 130.0f}), kLabelPlate);
    cash.FreeCashTimeTxt = uibuild::Label(at, "FreeCashTimeTxt", "", At({kBox.x / 2.0f, 355.0f}, {440.0f, 120.0f}), 36);
    uibuild::Button(at, "CollectBtn", "Collect", At({kBox.x / 2.0f, 220.0f}, kWideButton),
                    "FreeCashPanel.CollectTimerReward()", On(cash, &FreeCashPanel::CollectTimerReward));
    OpenButton(cash, at, "Offers", {230.0f, 85.0f}, "TapjoyPanel");
    OpenButton(cash, at, "Video", {670.0f, 85.0f}, "VideoCashPanel");
    CloseButton(cash, at, {kBox.x - 70.0f, kBox.y - 40.0f}, "MainPanel");
}

// The offers sub-panel opens the offer wall, which has nothing on offer yet.
void BuildOfferWall(FreeCashPanel& cash, Transform& offers) {
    OfferWallButton(cash, offers, "ShowOffersBtn", "Show offers", {kSubPanel.x / 2.0f, 145.0f}, true);
    // The wall "TapJoyPanel" is not the sub-panel "TapjoyPanel" around it: the names differ in one
    // capital. It is handed to cash.TapJoyPanel and not entered in Panels, so its buttons go
    // through TJPanel, not OpenPanel and ClosePanel. It fills the whole sub-panel, and its Back
    // button lies where the close button is underneath.
    GameObject& wall = uibuild::Element(offers, "TapJoyPanel", At(kSubPanel / 2.0f, kSubPanel));
    wall.AddComponent<engine::Image>().setColor(kLabelPlate);
    wall.SetActive(false);
    uibuild::Label(wall.transform(), "NoOffers", "No offers right now.\nPlease come back later.",
                   At({kSubPanel.x / 2.0f, 280.0f}, {640.0f, 120.0f}), 30);
    OfferWallButton(cash, wall.transform(), "HideOffersBtn", "Back", {kSubPanel.x / 2.0f, 55.0f}, false);
    cash.TapJoyPanel = wall;
}

}  // namespace

void BuildFreeCashPopUp(GameObject& root) {
    auto& screen = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the root over its whole parent,
    // whatever the screen's size.
    screen.setAnchorMin({0.0f, 0.0f});
    screen.setAnchorMax({1.0f, 1.0f});
    screen.setSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::Image>().setColor(kScreenDim);  // and takes the taps meant for the menu
    FreeCashPanel& cash = root.AddComponent<FreeCashPanel>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddParameter("In", engine::Animator::ParameterType::Trigger);
    animator.AddState("Shown");
    animator.AddState("Leaving");
    // The trigger "In" leads to "Leaving", despite its name, and no transition leads back to
    // "Shown".
    animator.AddTransition("Shown", "Leaving", {{"In"}});

    GameObject& box = uibuild::Element(root.transform(), "FreeCashBox", {{0.5f, 0.5f}, kBox, {0.0f, 0.0f}});
    box.AddComponent<engine::Image>().setColor(kBoxColor);
    Transform& at = box.transform();
    BuildMainPanel(cash, at);
    // SubPanel runs first and its new panel becomes the parent of the offer wall. It needs the
    // main panel's turn to be over, so that "MainPanel" stays first in the list.
    BuildOfferWall(cash, SubPanel(cash, at, "TapjoyPanel").panel->transform());
    SubPanel(cash, at, "VideoCashPanel");
    // No button made here opens this panel or the next; they are only entered in Panels under
    // these names.
    SubPanel(cash, at, "TimerRewardPanel_timer_running");
    SubPanel(cash, at, "TimerRewardPanel_No_Timer");
}
