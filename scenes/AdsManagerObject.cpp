/*
 * Assembles the ads manager and the screens it can put up. AddAdsManager hands the builder
 * functions over with a name for each, and a builder fills whatever root object it is given. The
 * dialog and loading builders put their controlling component on that root and store the widgets
 * they make in its fields, so the component can change them later.
 */
#include "scenes/AdsManagerObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/Loading.h"
#include "scenes/MenuWiring.h"
#include "scenes/UiBuilding.h"
#include "services/AdsManager.h"
#include "services/DialogBox.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"

namespace {

using engine::GameObject;
using uibuild::Place;

constexpr glm::vec2 kDialogSize{760.0f, 440.0f};
constexpr glm::vec2 kPictureSize{200.0f, 200.0f};
constexpr glm::vec4 kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};
// With a picture on the left, the texts and buttons sit right of it; without one the
// dialog centres them.
constexpr float kTextColumn = 110.0f;

// A button whose listener the dialog adds itself once it is live.
engine::Button& DialogButton(engine::Transform& parent, const char* name, const Place& place) {
    // The caption starts empty and its label takes the button's full size.
    GameObject& object = uibuild::Element(parent, name, place);
    object.AddComponent<engine::Image>().setColor(kButtonColor);
    uibuild::Label(object.transform(), "Text", "", {{0.5f, 0.5f}, place.size}, 26);
    return object.AddComponent<engine::Button>();
}

void BuildAdLoader(GameObject& root) {
    GameObject& overlay = uibuild::Panel(root.transform(), "overlay", true, {0.0f, 0.0f, 0.0f, 0.7f});
    uibuild::Label(overlay.transform(), "message", "Loading ad...", {{0.5f, 0.5f}, {600.0f, 80.0f}}, 40);
}

// The DialogBox component goes on the root while its widgets hang under the frame, so their places
// are relative to the frame.
void BuildDialog(GameObject& root) {
    GameObject& frame = uibuild::Element(root.transform(), "frame", {{0.5f, 0.5f}, kDialogSize});
    frame.AddComponent<engine::Image>().setColor(menuwiring::kDialogBackdrop);
    auto& dialog = root.AddComponent<DialogBox>();
    engine::Transform& at = frame.transform();
    dialog.headingText = uibuild::Label(at, "headingText", "", {{0.5f, 0.5f}, {520.0f, 60.0f}, {kTextColumn, 160.0f}}, 36);
    dialog.displayImage =
        uibuild::Picture(at, "displayImage", {{0.5f, 0.5f}, kPictureSize, {-250.0f, 40.0f}}, glm::vec4(1.0f));
    dialog.instructionText =
        uibuild::Label(at, "instructionText", "", {{0.5f, 0.5f}, {700.0f, 160.0f}, {kTextColumn, 40.0f}}, 20);
    // The two buttons stand at -40 and 260, whose midpoint is 110, the text column. Being 300
    // apart and 200 wide, they leave a gap of 100; a change to kTextColumn needs both offsets
    // moved as well.
    dialog.positiveButton = DialogButton(at, "positiveButton", {{0.5f, 0.5f}, {200.0f, 70.0f}, {-40.0f, -120.0f}});
    dialog.negativeButton = DialogButton(at, "negativeButton", {{0.5f, 0.5f}, {200.0f, 70.0f}, {260.0f, -120.0f}});
    dialog.bottomLineText =
        uibuild::Label(at, "bottomLineText", "", {{0.5f, 0.5f}, {700.0f, 40.0f}, {0.0f, -190.0f}}, 20);
}

void BuildLoadingScreen(GameObject& root) {
    GameObject& panel = uibuild::Panel(root.transform(), "panel", true, {0.05f, 0.05f, 0.1f, 1.0f});
    auto& loading = root.AddComponent<Loading>();
    loading.LoadingPercentage =
        uibuild::Label(panel.transform(), "LoadingPercentage", "0 %", {{0.5f, 0.5f}, {300.0f, 60.0f}, {0.0f, 60.0f}});
    engine::Image& filler = uibuild::Picture(panel.transform(), "LoadingFiller",
                                             {{0.5f, 0.5f}, {800.0f, 40.0f}, {0.0f, -20.0f}}, glm::vec4(1.0f));
    // The bar is a filled image starting at 0, in step with the "0 %" label above it.
    filler.setType(engine::Image::Type::Filled);
    filler.setFillAmount(0.0f);
    loading.LoadingFiller = filler;
}

}  // namespace

AdsManager& AddAdsManager() {
    GameObject& object = GameObject::Create("AdsManager");
    auto& ads = object.AddComponent<AdsManager>();
    ads.AppKey = "velocor-local-ads";
    ads.AdLoader = {"AdLoader", BuildAdLoader};
    ads.DialogBox = {"DialogBox", BuildDialog};
    // The loading template comes with two ways to start a load, by scene name and by scene index.
    // Both look up the Loading component that BuildLoadingScreen added, and do nothing on a screen
    // without one.
    ads.Loading = {{"Loading", BuildLoadingScreen},
                   [](GameObject& screen, const std::string& scene) {
                       if (auto* loading = screen.GetComponent<Loading>()) loading->LoadScene(scene);
                   },
                   [](GameObject& screen, int sceneIndex) {
                       if (auto* loading = screen.GetComponent<Loading>()) loading->LoadScene(sceneIndex);
                   }};
    // The scenario commands cast these two back to their local types. With another implementation
    // here, the "ads" and "events" dump sections would be null and reward and close-ad would
    // report that nothing is showing.
    ads.adNetwork = GameObject::Create("LocalAdNetwork", &object.transform()).AddComponent<LocalAdNetwork>();
    ads.analytics = GameObject::Create("LocalAnalytics", &object.transform()).AddComponent<LocalAnalytics>();
    return ads;
}
