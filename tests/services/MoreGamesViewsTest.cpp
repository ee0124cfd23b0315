// The more-games views over a feed whose slots are set by hand: the menu panel and its
// items, the card, and the interstitial and banner under the ads manager's UI root.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/AdsManagerPort.h"
#include "services/MoreGamesList.h"
#include "services/MoreGames_Loading.h"
#include "services/MoreGames_MainMenu.h"
#include "tests/services/FeedFixture.h"

namespace {

using engine::GameObject;
using Lumora::MoreGames_Loading;
using Lumora::MoreGames_MainMenu;
using Lumora::MoreGamesList;

// A square picture with four bytes per pixel, all 255; a side of 32 gives 4096 bytes. Tests tell
// pictures apart by the side, which becomes the sprite's size.
MoreGameData::PicturePtr Icon(int side) {
    return std::make_shared<const engine::Picture>(
        engine::Picture{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255)});
}

// What the ads manager is to the views: a component on the UI root.
class StandInAds final : public engine::Component, public AdsManagerPort {
public:
    // The bodies are empty because the tests here depend only on this component being present on
    // the UI root, not on what its calls do.
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(bool) override {}
    void SetEvent(const std::string&) override {}
    void SetCanvas(engine::GameObject*) override {}
    void ShowRateUsPopUp() override {}
    void ShowRemoveAdsPopUp() override {}
    void ShowRewardedAd(std::function<bool()>) override {}
};

class MoreGamesViewsTest : public feedtest::FeedFixture {
protected:
    // A feed read by hand: the games' names, with an icon for those marked.
    MoreGameData& FeedOf(const std::vector<std::string>& names, const std::vector<bool>& iconArrived) {
        // Slots are parallel lists, so every list below gets exactly one entry per name and
        // ElementLength must agree with them. Call this before the first frame, so that the views
        // start with the finished slots.
        MoreGameData& feed = MakeFeed();
        feed.URL.clear();
        const std::size_t n = names.size();
        feed.ElementLength = static_cast<int>(n);
        feed.GameName = names;
        feed.GameIcon.assign(n, std::string());
        feed.GameScreenshot.assign(n, std::string());
        feed.PlayStoreLink.clear();
        feed.GameBundleIds.clear();
        for (const std::string& name : names) {
            // A nameless slot still pushes an empty link and an empty identifier. Skipping it
            // would shift the later entries and pair a game with its neighbour's link.
            feed.PlayStoreLink.push_back(name.empty() ? "" : "https://store.example.invalid/" + name);
            feed.GameBundleIds.push_back(name.empty() ? "" : "com.example." + name);
        }
        feed.RattingNum.assign(n, std::string());
        // A null icon stands for one that has not arrived. A test can fill the slot later to play
        // a late arrival.
        feed.Icons.assign(n, nullptr);
        feed.ScreenShots_Saved.assign(n, nullptr);
        for (std::size_t slot = 0; slot < n; ++slot)
            if (iconArrived[slot]) feed.Icons[slot] = Icon(32);
        return feed;
    }

    // The menu panel with an item template as the scene lays it out.
    MoreGames_MainMenu& MakePanel() {
        GameObject& object = GameObject::Create("MoreGames_MainMenu");
        auto& panel = object.AddComponent<MoreGames_MainMenu>();
        GameObject& parent = GameObject::Create("itemsParent", &object.transform());
        parent.AddComponent<engine::RectTransform>();
        panel.itemsParent = parent;
        // The builder gives each item values that the panel has to replace, so a test can see that
        // it did. The panel's fields are all set here before any frame runs.
        panel.gameItemTemplate = {"MoreGamesList", [](GameObject& root) {
                                      root.AddComponent<engine::RectTransform>();
                                      // Half scale, so that the expected scale of 1 on a finished
                                      // item proves the panel reset it after parenting.
                                      root.transform().setLocalScale(glm::vec3(0.5f));
                                      auto& item = root.AddComponent<MoreGamesList>();
                                      item.icon = GameObject::Create("icon", &root.transform())
                                                      .AddComponent<engine::Image>();
                                      // The 160 by 160 placeholder differs from the test icons, so
                                      // an item that kept it would fail the 32 by 32 check.
                                      item.icon->setSprite(std::make_shared<const engine::Sprite>(
                                          engine::Sprite{"TemplateIcon", {160.0f, 160.0f}}));
                                      item.Download = GameObject::Create("Download", &root.transform())
                                                          .AddComponent<engine::Button>();
                                  }};
        return panel;
    }

    // Names come back in list order, so comparing them also checks that items follow the order of
    // the feed's slots.
    static std::vector<std::string> Names(const MoreGames_MainMenu& panel) {
        std::vector<std::string> names;
        for (const auto& item : panel.gamesList) names.push_back(item->gameObject().name());
        return names;
    }
    static int ShownCount(const MoreGames_MainMenu& panel) {
        int shown = 0;
        // Each active item adds 1 and each inactive one 0. Only the item's own flag counts, not
        // whether its parents are active.
        for (const auto& item : panel.gamesList) shown += item->gameObject().activeSelf();
        return shown;
    }
};

TEST_F(MoreGamesViewsTest, TheMenuPanelMakesItemsOnlyForIconsThatHaveArrived) {
    engine::Random::InitState(5);
    // Slot 1 has a name but no icon, and slot 3 has neither. Harbour is therefore slot 2 in the
    // feed but index 1 in gamesList, so the two indexes are not interchangeable.
    MoreGameData& feed = FeedOf({"SkyLoop", "Canyon", "Harbour", ""}, {true, false, true, false});
    MoreGames_MainMenu& panel = MakePanel();
    frames(2);
    ASSERT_EQ(Names(panel), (std::vector<std::string>{"SkyLoop", "Harbour"}));
    EXPECT_EQ(ShownCount(panel), 1);
    ASSERT_TRUE(panel.currentGame);
    EXPECT_TRUE(panel.currentGame->gameObject().activeSelf());
    // currentRandomGame indexes gamesList, not the feed's slots, and the first entry of
    // randomGames records that same pick.
    EXPECT_EQ(panel.currentGame.get(), panel.gamesList[static_cast<std::size_t>(panel.currentRandomGame)].get());
    EXPECT_EQ(panel.randomGames[0], panel.currentRandomGame);
    for (const auto& item : panel.gamesList) {
        EXPECT_EQ(item->gameObject().transform().parent(), &panel.itemsParent->transform());
        EXPECT_EQ(item->gameObject().transform().localScale(), glm::vec3(1.0f));
        ASSERT_TRUE(item->myData.has_value());
        EXPECT_EQ(item->myData->path, "https://store.example.invalid/" + item->gameObject().name());
        // The item's image must share the very sprite held in its data; the size check then shows
        // that it was made from the feed's icon.
        EXPECT_EQ(item->icon->sprite(), item->myData->sprite);
        EXPECT_EQ(item->icon->sprite()->size, glm::vec2(32.0f, 32.0f));
    }

    // A late icon makes no item.
    feed.Icons[1] = Icon(32);
    frames(5);
    EXPECT_EQ(panel.gamesList.size(), 2u);

    // The item opens its game's page; the download button opens the shown game's details.
    panel.currentGame->OnButtonClick();
    const std::string shown = panel.currentGame->gameObject().name();
    panel.DownloadGameButton();
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://store.example.invalid/" + shown,
                                        "https://store.example.invalid/details?id=com.example." + shown}));
}

TEST_F(MoreGamesViewsTest, TheMenuPanelWaitsForTheChosenSlotsIcon) {
    // Canyon's icon is ready from the start, yet it gets no item while slot 0 is awaited. Once
    // slot 0 arrives, one pass makes both items.
    MoreGameData& feed = FeedOf({"SkyLoop", "Canyon"}, {false, true});
    MoreGames_MainMenu& panel = MakePanel();
    frames(5);
    EXPECT_TRUE(panel.gamesList.empty()) << "slot 0 is the one looked at, and its icon is not here";
    feed.Icons[0] = Icon(16);
    frames(2);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"SkyLoop", "Canyon"}));
}

TEST_F(MoreGamesViewsTest, WithoutGamesTheDownloadButtonOpensTheMakersPage) {
    // A feed with no games never becomes ready; with no feed at all the panel gives up.
    for (const bool withFeed : {true, false}) {
        SCOPED_TRACE(withFeed ? "empty feed" : "no feed");
        // Both rounds share one engine, so addresses and log lines left by the first would be
        // counted in the second.
        engine::Application::ForgetOpenedUrls();
        engine::Log::Clear();
        // The feed has to exist before the panel's first frame, as the panel looks for it when it
        // starts.
        if (withFeed) FeedOf({}, {});
        MoreGames_MainMenu& panel = MakePanel();
        frames(5);
        EXPECT_TRUE(panel.gamesList.empty());
        EXPECT_EQ(LogCount("Games Not Available"), 0) << "the panel is still waiting, or gave up at once";
        panel.DownloadGameButton();
        EXPECT_EQ(engine::Application::openedUrls(),
                  (std::vector<std::string>{"https://store.example.invalid/developer?id=Velocor+Games"}));
        // The second round needs Instance to be empty, so the feed goes as well as the panel. The
        // check covers that second round, where no feed was made, and the frame afterwards lets
        // the destruction finish.
        if (MoreGameData::Instance) GameObject::Destroy(MoreGameData::Instance->gameObject());
        GameObject::Destroy(panel.gameObject());
        frames(1);
    }
}

TEST_F(MoreGamesViewsTest, ItemsNeedANameAndAnEmptyListShowsNothing) {
    FeedOf({"SkyLoop"}, {true});
    MoreGames_MainMenu& panel = MakePanel();
    // The icon and the link are both usable here, so the empty name alone is what makes Create
    // refuse the item.
    panel.Create("", Icon(8), "https://store.example.invalid/x");
    EXPECT_TRUE(panel.gamesList.empty());
    // Called directly, without running a frame, so the single log line comes from this call and
    // not from the panel's own start.
    panel.ShowItems();
    EXPECT_EQ(LogCount("Games Not Available"), 1);
    EXPECT_FALSE(panel.currentGame);
}

TEST_F(MoreGamesViewsTest, TheDetailsAddressCarriesTheIdentifierAsOneQueryValue) {
    MoreGameData& feed = FeedOf({"SkyLoop"}, {true});
    // Each character that would end or split the query value is percent-encoded: & becomes %26, =
    // becomes %3D, a space %20, # %23 and / %2F. The é becomes its two UTF-8 bytes, %C3%A9, while
    // dots stay as they are.
    feed.GameBundleIds[0] = "com.sky&id=evil #1/é";
    MoreGames_MainMenu& panel = MakePanel();
    frames(2);
    ASSERT_EQ(panel.gamesList.size(), 1u);
    panel.DownloadGameButton();
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://store.example.invalid/details?id=com.sky%26id%3Devil%20%231%2F%C3%A9"}));
}

TEST_F(MoreGamesViewsTest, TheRotationSlidesARandomGameInEverySwipeTime) {
    engine::Random::InitState(9);
    FeedOf({"A", "B", "C"}, {true, true, true});
    MoreGames_MainMenu& panel = MakePanel();
    // Set before the first frame, so that no wait begins with the default length.
    panel.swipeTime = 1.0f;
    frames(2);
    ASSERT_EQ(panel.gamesList.size(), 3u);
    // The routine runs up to its first wait inside StartRoutine, so an item is already shown at
    // its starting place before another frame passes.
    panel.StartRoutine(panel.ShowItem());
    ASSERT_EQ(ShownCount(panel), 1);
    // The pointer follows one item. That holds for the 30 frames below because half a second is
    // shorter than the one-second swipe.
    const engine::Transform* moving = &panel.currentGame->gameObject().transform();
    EXPECT_FLOAT_EQ(moving->localPosition().x, MoreGames_MainMenu::kSlideInFrom);
    float furthest = MoreGames_MainMenu::kSlideInFrom;
    for (int frame = 0; frame < 30; ++frame) {  // 0.5 s
        frames(1);
        // Keeps the largest x seen on the way, since the final position alone could not reveal
        // that the item went past 0 and came back.
        furthest = std::max(furthest, moving->localPosition().x);
    }
    EXPECT_GT(furthest, 0.0f) << "eases out past its place before settling";
    EXPECT_NEAR(moving->localPosition().x, 0.0f, 1e-3f);

    // Every second another pick; only ever one item shown.
    std::vector<std::string> picks;
    for (int swipe = 0; swipe < 12; ++swipe) {
        // 60 frames of 1/60 s make one swipe. After the half second already run, each sample falls
        // about midway between two changes rather than on one.
        frames(60);
        EXPECT_EQ(ShownCount(panel), 1);
        picks.push_back(panel.currentGame->gameObject().name());
    }
    // unique drops only neighbouring duplicates, so the picks are sorted first. Twelve picks then
    // shrink to the set of distinct names, and the fixed seed keeps the result repeatable.
    std::sort(picks.begin(), picks.end());
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
    EXPECT_EQ(picks, (std::vector<std::string>{"A", "B", "C"}));
}

// The card in a template as the scenes lay it out, and the overlays' UI root.
class MoreGamesCardTest : public MoreGamesViewsTest {
protected:
    // The card sits on a child of the template's root, named after the placement, and not on the
    // root itself. That is why CardOf searches the children.
    static void BuildCard(GameObject& root, const char* placement) {
        root.AddComponent<engine::RectTransform>();
        GameObject& object = GameObject::Create(placement, &root.transform());
        auto& card = object.AddComponent<MoreGames_Loading>();
        const auto child = [&](const char* name) -> GameObject& { return GameObject::Create(name, &object.transform()); };
        card.account = child("account").AddComponent<engine::Text>();
        card.title = child("title").AddComponent<engine::Text>();
        // This text marks a card that has not been filled yet; a test reads it to see that the
        // card is still waiting.
        card.title->setText("Loading");
        const auto image = [&](const char* name) -> engine::Image& {
            auto& picture = child(name).AddComponent<engine::Image>();
            // Each image starts with a sprite named after its part, such as Cardsplash, so a test
            // can tell a picture left alone from one replaced.
            picture.setSprite(std::make_shared<const engine::Sprite>(engine::Sprite{std::string("Card") + name, {}}));
            return picture;
        };
        card.icon = image("icon");
        card.splash = image("splash");
        card.stars = image("stars");
        // The rating is shown through the fill amount, which has a visible effect only on a filled
        // image.
        card.stars->setType(engine::Image::Type::Filled);
        card.download = child("download").AddComponent<engine::Button>();
        card.ExitButton = child("ExitButton").AddComponent<engine::Button>();
    }

    MoreGamesCardTest() {
        canvas = &GameObject::Create("Canvas");
        // The lambda reads the member on each call, so a test can swap the canvas or set it to
        // null afterwards without registering again.
        MoreGamesCanvas::Use([this] { return canvas; });
    }

    // Two ready games plus all four templates. Every template has its own name, so the name of the
    // created object reveals which one was chosen.
    MoreGameData& Feed() {
        MoreGameData& feed = FeedOf({"SkyLoop", "Canyon"}, {true, true});
        feed.RattingNum = {"4.5", "5"};
        feed.InterstitialTop = {"InterstitialTop", [](GameObject& root) { BuildCard(root, "TopCard"); }};
        feed.InterstitialBottom = {"InterstitialBottom", [](GameObject& root) { BuildCard(root, "BottomCard"); }};
        feed.BannerTop = {"BannerTop", [](GameObject& root) { root.AddComponent<engine::RectTransform>(); }};
        feed.BannerBottom = {"BannerBottom", [](GameObject& root) { root.AddComponent<engine::RectTransform>(); }};
        return feed;
    }

    static MoreGames_Loading& CardOf(const MoreGameData& feed) {
        // Valid only while an interstitial exists: with none, this would dereference an empty
        // reference.
        return *feed.tempInterstitial->GetComponentInChildren<MoreGames_Loading>();
    }

    GameObject* canvas = nullptr;
};

TEST_F(MoreGamesCardTest, TheCardShowsItsChosenGameWithItsRating) {
    engine::Random::InitState(2);
    MoreGameData& feed = Feed();
    feed.ShowMoreGamesInterstitial();
    MoreGames_Loading& card = CardOf(feed);
    EXPECT_EQ(LogCount("Start More Games"), 1);
    frames(2);
    const std::string title = card.title->text();
    ASSERT_TRUE(title == "SkyLoop" || title == "Canyon") << title;
    EXPECT_EQ(card.account->text(), "Velocor Games");
    // The fill is the rating divided by 5: 4.5 gives 0.9 and 5 gives 1.
    EXPECT_FLOAT_EQ(card.stars->fillAmount(), title == "SkyLoop" ? 0.9f : 1.0f);
    EXPECT_EQ(card.icon->sprite()->size, glm::vec2(32.0f, 32.0f));
    EXPECT_EQ(card.splash->spriteName(), "Cardsplash") << "no screenshot: the card's own picture stays";
    card.download->Press();
    EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{"https://store.example.invalid/" + title}));
}

TEST_F(MoreGamesCardTest, TheCardWaitsForTheIconOfTheGameItPicks) {
    engine::Random::InitState(4);
    // Slot 0 has neither name nor icon. Only the bottom template is set, which is enough because
    // this canvas carries no ads manager.
    MoreGameData& feed = FeedOf({"", "Canyon"}, {false, false});
    feed.InterstitialBottom = {"InterstitialBottom", [](GameObject& root) { BuildCard(root, "BottomCard"); }};
    feed.ShowMoreGamesInterstitial();
    MoreGames_Loading& card = CardOf(feed);
    frames(5);
    EXPECT_EQ(card.title->text(), "Loading");
    feed.Icons[0] = Icon(8);  // slot 0 is looked at first; the pick may then land on either
    feed.Icons[1] = Icon(8);
    frames(3);
    // The expected title is read through gameIndex, as either slot may be picked. Slot 0 would
    // give an empty title, which still differs from the Loading text.
    EXPECT_EQ(card.title->text(), feed.GameName[static_cast<std::size_t>(feed.gameIndex)]);
}

TEST_F(MoreGamesCardTest, EnablingAgainReplacesTheDownloadListenerAndAddsAnotherExit) {
    MoreGameData& feed = Feed();
    feed.ShowMoreGamesInterstitial();
    MoreGames_Loading& card = CardOf(feed);
    card.gameObject().SetActive(false);
    // Enabling again repeats the card's set-up: the download button still ends with one listener,
    // the exit button with two, and the start line is logged a second time.
    card.gameObject().SetActive(true);
    EXPECT_EQ(card.download->onClick.operations(),
              (std::vector<std::string>{"MoreGames_Loading.OnDownloadButtonClick()"}));
    EXPECT_EQ(card.ExitButton->onClick.operations(),
              (std::vector<std::string>{"MoreGames_Loading.OnExitButton()", "MoreGames_Loading.OnExitButton()"}));
    EXPECT_EQ(LogCount("Start More Games"), 2);
    card.ExitButton->Press();
    EXPECT_FALSE(feed.IsIntertitial);
    // The flag clears at once, but the object itself goes only when a frame runs.
    frames(1);
    EXPECT_FALSE(feed.tempInterstitial);
}

TEST_F(MoreGamesCardTest, AnInterstitialIsShownOnceUntilHiddenAndKeepsTheBannerAway) {
    MoreGameData& feed = Feed();
    feed.ShowMoreGamesInterstitial();
    // This reference tests false once its object is destroyed, so it can both identify the first
    // interstitial and show when it is gone.
    const engine::Ref<GameObject> first = feed.tempInterstitial;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().parent(), &canvas->transform());
    EXPECT_TRUE(first->activeInHierarchy());
    feed.ShowMoreGamesInterstitial();
    EXPECT_EQ(feed.tempInterstitial, first);
    EXPECT_EQ(canvas->transform().children().size(), 1u);

    feed.ShowMoreGamesBanner();
    // The request is recorded even though no banner is made, and that record is what blocks the
    // repeated request further down.
    EXPECT_TRUE(feed.IsBanner);
    EXPECT_FALSE(feed.tempBanner) << "no banner over the interstitial";

    feed.HideMoreGamesInterstitial();
    // Hiding switches the object off immediately; its destruction follows with the next frame.
    EXPECT_FALSE(first->activeSelf());
    frames(1);
    EXPECT_FALSE(first);
    feed.ShowMoreGamesBanner();
    EXPECT_FALSE(feed.tempBanner) << "the earlier request is still in force until it is hidden";
    feed.HideMoreGamesBanner();
    feed.ShowMoreGamesBanner();
    EXPECT_TRUE(feed.tempBanner);

    feed.ShowMoreGamesInterstitial();
    EXPECT_TRUE(feed.tempInterstitial) << "a new one after the hide";
    EXPECT_NE(feed.tempInterstitial, first);
}

TEST_F(MoreGamesCardTest, TheTopTemplatesServeAUiRootThatCarriesTheAdsManager) {
    for (const bool carriesAds : {false, true}) {
        SCOPED_TRACE(carriesAds ? "with the ads manager" : "without");
        // A fresh root for each round, so the ads manager added in the second cannot affect the
        // first.
        canvas = &GameObject::Create("Canvas");
        if (carriesAds) canvas->AddComponent<StandInAds>();
        EXPECT_EQ(MoreGameData::TopPositon(*canvas), carriesAds);
        MoreGameData& feed = Feed();
        feed.ShowMoreGamesInterstitial();
        ASSERT_TRUE(feed.tempInterstitial);
        EXPECT_EQ(feed.tempInterstitial->name(), carriesAds ? "InterstitialTop" : "InterstitialBottom");
        // The interstitial must be hidden first, because a banner requested over it would not be
        // created.
        feed.HideMoreGamesInterstitial();
        feed.ShowMoreGamesBanner();
        ASSERT_TRUE(feed.tempBanner);
        EXPECT_EQ(feed.tempBanner->name(), carriesAds ? "BannerTop" : "BannerBottom");
        // Removes this round's feed, with its requests still set, before the next round makes its
        // own.
        GameObject::Destroy(feed.gameObject());
        frames(1);
    }
}

TEST_F(MoreGamesCardTest, WithoutAUiRootNothingIsShownButTheRequestStands) {
    MoreGameData& feed = Feed();
    canvas = nullptr;
    feed.ShowMoreGamesInterstitial();
    feed.ShowMoreGamesBanner();
    EXPECT_TRUE(feed.IsIntertitial);
    EXPECT_TRUE(feed.IsBanner);
    EXPECT_FALSE(feed.tempInterstitial);
    EXPECT_FALSE(feed.tempBanner);
    canvas = &GameObject::Create("Canvas");
    // A root is available now, but the earlier request still counts as in force. Hiding clears it
    // even though nothing was ever shown, and only then does a request create the interstitial.
    feed.ShowMoreGamesInterstitial();
    EXPECT_FALSE(feed.tempInterstitial) << "blocked until the next hide";
    feed.HideMoreGamesInterstitial();
    feed.ShowMoreGamesInterstitial();
    EXPECT_TRUE(feed.tempInterstitial);
}

}  // namespace
