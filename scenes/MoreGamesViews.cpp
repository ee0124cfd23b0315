/*
 * Builds the more-games objects in code: the feed holder with its four overlay templates, and the
 * menu's panel. The templates carry builder functions that fill a given root object, and the
 * builders hand the widgets they make to the components that drive them. Buttons that act on the
 * feed look the holder up through a static instance at the moment of the click. The feed address
 * is read when the holder is created, so a launch address has to be set before then.
 */
#include "scenes/MoreGamesViews.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MenuWiring.h"
#include "scenes/UiBuilding.h"
#include "services/MoreGameData.h"
#include "services/MoreGamesList.h"
#include "services/MoreGames_Loading.h"
#include "services/MoreGames_MainMenu.h"

using engine::GameObject;
using engine::Transform;
using menuwiring::At;
using menuwiring::MakeSprite;
using menuwiring::On;

namespace moregames {
namespace {

// The function-local static is constructed on first use, so the address can be set or read at any
// point of start-up.
std::optional<std::string>& LaunchAddress() {
    static std::optional<std::string> address;
    return address;
}

constexpr const char* kAccountTitle = "Velocor Games";
constexpr glm::vec2 kIconSize{160.0f, 160.0f};
constexpr glm::vec2 kItemIconSize{140.0f, 140.0f};
constexpr glm::vec2 kButtonSize{200.0f, 64.0f};
constexpr glm::vec4 kCardBackdrop{0.05f, 0.05f, 0.12f, 0.96f};
constexpr glm::vec4 kStarsColor{1.0f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 kBannerColor{0.1f, 0.3f, 0.6f, 0.95f};
constexpr glm::vec4 kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};

// A call on the feed holder of the run, whichever scene's copy survived.
std::function<void()> OnFeed(void (MoreGameData::*operation)()) {
    // Captures only the member pointer and reads Instance on each click, so the button never holds
    // on to a copy that removed itself; with no holder the click does nothing.
    return [operation] {
        if (MoreGameData::Instance) (MoreGameData::Instance->*operation)();
    };
}

engine::Image& PictureAt(Transform& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                         engine::SpritePtr sprite, glm::vec4 color = glm::vec4(1.0f)) {
    engine::Image& image = uibuild::Picture(parent, name, At(at, size), color);
    image.setSprite(std::move(sprite));
    return image;
}

// A button whose listeners its component adds itself.
engine::Button& UnboundButton(Transform& parent, const std::string& name, const std::string& caption, glm::vec2 at,
                              glm::vec2 size) {
    GameObject& object = uibuild::Element(parent, name, At(at, size));
    object.AddComponent<engine::Image>().setColor(kButtonColor);
    // The caption is anchored to the button's centre and given the button's full size, unlike the
    // places made by At, which count from the lower-left corner.
    uibuild::Label(object.transform(), "Text", caption, {{0.5f, 0.5f}, size}, 26);
    return object.AddComponent<engine::Button>();
}

// Fills root as a full-screen overlay, under the UI root it is attached to.
void FullScreen(GameObject& root, glm::vec4 backdrop) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // makes the overlay exactly as large as its parent.
    rect.setSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::Image>().setColor(backdrop);
}

// The more-games card filling the interstitial; its buttons along the top or the bottom.
void BuildCard(GameObject& root, bool buttonsAtTop) {
    FullScreen(root, kCardBackdrop);
    GameObject& cardObject = uibuild::Panel(root.transform(), "MoreGames_Loading", true);
    auto& card = cardObject.AddComponent<Lumora::MoreGames_Loading>();
    Transform& at = cardObject.transform();
    // Places are centres, so the two rows must stay clear of each other: with the buttons at 640
    // (608 to 672) the 360-high splash at 330 spans 150 to 510; with them at 80 (48 to 112) it
    // sits at 410 and spans 230 to 590.
    const float buttonsY = buttonsAtTop ? 640.0f : 80.0f;
    const float contentY = buttonsAtTop ? 330.0f : 410.0f;
    card.splash = PictureAt(at, "splash", {760.0f, contentY}, {640.0f, 360.0f},
                            MakeSprite("MoreGamesSplash", {640.0f, 360.0f}));
    // The left column, from the icon down to the stars, keeps within the splash's height, and its
    // widest element, the title, ends at x 440, just where the splash begins.
    card.icon = PictureAt(at, "icon", {260.0f, contentY + 100.0f}, kIconSize, MakeSprite("MoreGamesIcon", kIconSize));
    card.account = uibuild::Label(at, "account", "", At({260.0f, contentY - 30.0f}, {320.0f, 40.0f}), 22);
    card.title = uibuild::Label(at, "title", "", At({260.0f, contentY - 80.0f}, {360.0f, 48.0f}), 30);
    engine::Image& stars = PictureAt(at, "stars", {260.0f, contentY - 140.0f}, {250.0f, 44.0f},
                                     MakeSprite("MoreGamesStars", {250.0f, 44.0f}), kStarsColor);
    // Filled from the left, a partial amount shows only the left part of the row: 0.8 would show
    // 200 of its 250 units. The amount is not set here.
    stars.setType(engine::Image::Type::Filled);
    stars.setFillOrigin(engine::Image::FillOrigin::Left);
    card.stars = stars;
    // The card binds both buttons itself each time it is enabled.
    card.download = UnboundButton(at, "download", "Download", {540.0f, buttonsY}, kButtonSize);
    card.ExitButton = UnboundButton(at, "ExitButton", "Close", {1140.0f, buttonsY}, kButtonSize);
}

// The more-games banner: a strip along the top or the bottom that opens the card.
void BuildBanner(GameObject& root, bool atTop) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Equal vertical anchors keep the strip's own height of 90, and the pivot on the same edge
    // makes it extend inwards from there. Horizontally it stretches with the parent.
    rect.setAnchorMin({0.0f, atTop ? 1.0f : 0.0f});
    rect.setAnchorMax({1.0f, atTop ? 1.0f : 0.0f});
    rect.setPivot({0.5f, atTop ? 1.0f : 0.0f});
    rect.setSizeDelta({0.0f, 90.0f});
    root.AddComponent<engine::Image>().setColor(kBannerColor);
    uibuild::Label(root.transform(), "Caption", std::string("More games from ") + kAccountTitle,
                   At({420.0f, 45.0f}, {700.0f, 60.0f}), 28);
    uibuild::Button(root.transform(), "ShowMoreGamesInterstitial", "See", At({1100.0f, 45.0f}, {180.0f, 64.0f}),
                    "MoreGameData.ShowMoreGamesInterstitial()", OnFeed(&MoreGameData::ShowMoreGamesInterstitial));
}

// One item of the menu panel: the game's icon over its Download button.
void BuildItem(GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    auto& item = root.AddComponent<Lumora::MoreGamesList>();
    // The three parts stack without overlap in the 300 by 220 items area: button 0 to 44, icon 55
    // to 195, title 196 to 220.
    item.icon = PictureAt(root.transform(), "icon", {150.0f, 125.0f}, kItemIconSize,
                          MakeSprite("MoreGamesIcon", kItemIconSize));
    item.title = uibuild::Label(root.transform(), "title", "", At({150.0f, 208.0f}, {280.0f, 24.0f}), 20);
    item.Download = uibuild::Button(root.transform(), "Download", "Get", At({150.0f, 22.0f}, {120.0f, 44.0f}),
                                    "MoreGamesList.OnButtonClick()", On(item, &Lumora::MoreGamesList::OnButtonClick));
}

}  // namespace

std::string FeedAddress() {
    // The test is for presence, not content, so any launch address that was given wins over the
    // setting.
    if (LaunchAddress()) return *LaunchAddress();
    return engine::Prefs::GetString(kFeedUrlKey);
}

void SetLaunchFeedAddress(std::optional<std::string> address) { LaunchAddress() = std::move(address); }

void AddMoreGameData() {
    auto& feed = GameObject::Create("MoreGameData").AddComponent<MoreGameData>();
    // Read once, here: a later SetLaunchFeedAddress does not change a holder that is already
    // built.
    feed.URL = FeedAddress();
    feed.AccountTitle = kAccountTitle;
    // The lambdas capture nothing and only fix which edge is used, so the templates do not depend
    // on anything in this scene.
    feed.InterstitialTop = {"InterstitialTop", [](GameObject& root) { BuildCard(root, true); }};
    feed.InterstitialBottom = {"InterstitialBottom", [](GameObject& root) { BuildCard(root, false); }};
    feed.BannerTop = {"BannerTop", [](GameObject& root) { BuildBanner(root, true); }};
    feed.BannerBottom = {"BannerBottom", [](GameObject& root) { BuildBanner(root, false); }};
}

void BuildMoreGamesPanel(Transform& parent) {
    // The panel is 300 by 300, and the places below are measured inside it: the items area takes
    // heights 80 to 300 and the two buttons 15 to 65, side by side with a gap of 4.
    GameObject& panelObject = uibuild::Element(parent, "MoreGames_MainMenu", At({720.0f, 150.0f}, {300.0f, 300.0f}));
    panelObject.AddComponent<engine::Image>().setColor(menuwiring::kDialogBackdrop);
    auto& panel = panelObject.AddComponent<Lumora::MoreGames_MainMenu>();
    panel.itemsParent =
        uibuild::Element(panelObject.transform(), "itemsParent", At({150.0f, 190.0f}, {300.0f, 220.0f}));
    panel.gameItemTemplate = {"MoreGamesList", BuildItem};
    uibuild::Button(panelObject.transform(), "DownloadGameButton", "Download", At({78.0f, 40.0f}, {140.0f, 50.0f}),
                    "MoreGames_MainMenu.DownloadGameButton()",
                    On(panel, &Lumora::MoreGames_MainMenu::DownloadGameButton));
    // Bound to the feed holder rather than to this panel, as the banner's button is.
    uibuild::Button(panelObject.transform(), "ShowMoreGamesInterstitial", "Featured",
                    At({222.0f, 40.0f}, {140.0f, 50.0f}), "MoreGameData.ShowMoreGamesInterstitial()",
                    OnFeed(&MoreGameData::ShowMoreGamesInterstitial));
}

}  // namespace moregames
