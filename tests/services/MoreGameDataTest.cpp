// The feed holder against a real HTTP server on the loopback address: the reading, the
// icons, the first-instance rule, and the choice of the card's game.
#include "services/MoreGameData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "tests/services/FeedFixture.h"

namespace {

using feedtest::FeedGame;
using Response = feedtest::LoopbackHttpServer::Response;

// The identity of the running game. A feed entry with this bundle id gets no slot of its own, as
// the first test shows.
constexpr const char* kOwn = "com.velocor.rollercoaster";

class MoreGameDataTest : public feedtest::FeedFixture {
protected:
    // Serves the sample feed's folder, so icon addresses lead to real pictures. Tests add their
    // own feed and faulty routes on top.
    MoreGameDataTest() { server.ServeFolder(VELOCOR_FEED_DIR); }

    // The last two fields stay empty, the screenshot among them, so a test that wants one has to
    // set it.
    static FeedGame Promoted(const std::string& name, const std::string& icon = "/icons/sky-loop.png") {
        return {name, icon, "https://store.example.invalid/" + name, "com.example." + name, "", ""};
    }
    // Looks through everything logged so far, so a loop that waits for a warning has to clear the
    // log before each round.
    static bool Warned(std::string_view part) {
        for (const engine::LogEntry& entry : engine::Log::entries())
            if (entry.level == engine::LogLevel::Warning && entry.message.find(part) != std::string::npos) return true;
        return false;
    }

    static FeedGame Own() {
        return {"Velocor", "/icons/velocor.png", "https://store.example.invalid/own", kOwn, "", ""};
    }
};

TEST_F(MoreGameDataTest, ThisGamesOwnEntryLeavesTheLastSlotEmptyAndWithoutAnIcon) {
    // The own entry stands in the middle to show that later games move up: Canyon, third in the
    // feed, lands in slot 1. The slots are still counted from all three entries, so the last one
    // stays empty.
    ServeFeed(FeedText({Promoted("SkyLoop"), Own(), Promoted("Canyon", "/icons/canyon-cart.png")}));
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(IconsArrive(feed, 2));
    EXPECT_EQ(feed.ElementLength, 3);
    EXPECT_EQ(feed.count, 2);
    EXPECT_EQ(feed.GameName, (std::vector<std::string>{"SkyLoop", "Canyon", ""}));
    EXPECT_EQ(feed.GameBundleIds, (std::vector<std::string>{"com.example.SkyLoop", "com.example.Canyon", ""}));
    EXPECT_EQ(feed.Game.size(), 3u);
    EXPECT_TRUE(feed.xmlDocLocal.has_value());
    ASSERT_EQ(feed.Icons.size(), 3u);
    EXPECT_EQ(feed.Icons[0]->width, 64);
    EXPECT_EQ(feed.Icons[1]->height, 64);
    EXPECT_EQ(LogCount("process games"), 3) << "one per slot, the empty one too";
    // An icon that is missing right away proves little. These frames give a fetch started by
    // mistake the time to deliver or to show up at the server.
    frames(30);
    EXPECT_EQ(feed.Icons[2], nullptr);
    EXPECT_EQ(server.RequestsFor("/icons/velocor.png"), 0);

    // Ready is about the slot the card has chosen.
    for (const auto& [slot, ready] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {3, false},
                                                                      {-1, false}}) {
        // Slot 2 exists but has no icon, while 3 and -1 lie outside the lists, so readiness has to
        // check the range before it looks at an icon.
        feed.gameIndex = slot;
        EXPECT_EQ(feed.IsReady(), ready) << "slot " << slot;
    }
}

TEST_F(MoreGameDataTest, TheFeedIsReadOnceAndLoggedUpToItsFirstFourKilobytes) {
    // The name alone is as long as the logged limit, so the whole feed is longer and has to be
    // cut.
    const std::string text = FeedText({Promoted(std::string(MoreGameData::kLoggedFeedBytes, 'n'))});
    ServeFeed(text);
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(IconsArrive(feed, 1));
    EXPECT_EQ(LogCount(text.substr(0, MoreGameData::kLoggedFeedBytes)), 1);
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 1);
}

TEST_F(MoreGameDataTest, TheFirstHolderOfTheRunOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    ServeFeed(FeedText({Promoted("SkyLoop")}));
    // Every load of this scene makes another holder, as a holder placed in the scene would.
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { MakeFeed(); });
    engine::SceneManager::LoadScene("Menu");
    frames(1);
    ASSERT_NE(MoreGameData::Instance, nullptr);
    // The reference turns empty if its object is destroyed, so checking it after the reloads shows
    // that this very holder survived them.
    const engine::Ref<MoreGameData> first = MoreGameData::Instance;
    for (int load = 0; load < 2; ++load) {
        engine::SceneManager::ReloadActiveScene();
        // Time for the copy made by the load to notice the first holder and remove itself.
        frames(2);
    }
    EXPECT_TRUE(first);
    EXPECT_EQ(MoreGameData::Instance, first.get());
    std::vector<MoreGameData*> holders;
    engine::FindObjectsOfType(holders, true);
    EXPECT_EQ(holders.size(), 1u);
    ASSERT_TRUE(IconsArrive(*first, 1));
    // The scene was loaded three times in all, but the surviving holder asked for the feed only
    // once.
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 1);
}

TEST_F(MoreGameDataTest, AFeedThatFailsOrCannotBeReadLeavesNothingReady) {
    struct Case {
        const char* what;
        Response response;
        // Null marks the row whose document can be read but lists no games, which is no fault and
        // so brings no warning.
        const char* warning;
    };
    Response notFound = Response::Text("gone");
    notFound.status = 404;
    const std::vector<Case> cases = {
        {"not found", notFound, "could not be fetched: HTTP 404"},
        {"empty", Response::Text(""), "is not an XML document"},
        {"not XML", Response::Text("{\"games\": []}"), "is not an XML document"},
        {"no Game element", Response::Text("<MoreGames></MoreGames>"), nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Two rows expect the same warning. Without the clearing, the later one would find the
        // earlier row's message and stop waiting at once.
        engine::Log::Clear();
        const std::string path = "/feed" + std::to_string(i) + ".xml";
        server.Route(path, c.response);
        MoreGameData& feed = MakeFeed(server.Url(path));
        // Ends on whichever comes first, the parsed document or the expected warning. The "-" is
        // there because a null pointer must not be turned into a string view.
        ASSERT_TRUE(FramesUntil([&] { return feed.xmlDocLocal.has_value() || Warned(c.warning ? c.warning : "-"); }));
        frames(5);
        EXPECT_FALSE(feed.IsReady());
        EXPECT_EQ(feed.count, 0);
        EXPECT_EQ(LogCount("process games"), 0);
        EXPECT_EQ(feed.xmlDocLocal.has_value(), c.warning == nullptr);
        // The first holder would otherwise live on, and the next row's holder would remove itself
        // as a later copy. The frame lets the destruction take effect.
        engine::GameObject::Destroy(feed.gameObject());
        frames(1);
    }
}

TEST_F(MoreGameDataTest, AGameLackingAChildStopsTheReadingThereAndNoIconIsFetched) {
    FeedGame broken = Promoted("Canyon", "/icons/canyon-cart.png");
    // Only the second of three games is spoiled, which shows that the reading stops there and does
    // not skip on to the third.
    broken.link.clear();
    ServeFeed(FeedText({Promoted("SkyLoop"), broken, Promoted("Harbour", "/icons/harbour-drop.png")}));
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(FramesUntil([&] { return feed.xmlDocLocal.has_value(); }));
    frames(30);
    EXPECT_EQ(feed.ElementLength, 3);
    // The slots were made for all three games before the reading stopped, so the lists keep their
    // length with one name filled in.
    EXPECT_EQ(feed.count, 1);
    EXPECT_EQ(feed.GameName, (std::vector<std::string>{"SkyLoop", "", ""}));
    EXPECT_EQ(feed.Icons, (std::vector<MoreGameData::PicturePtr>(3, nullptr)));
    EXPECT_FALSE(feed.IsReady());
    // SkyLoop was read completely, yet its icon is not requested either, because fetching starts
    // only after the whole feed has been read.
    EXPECT_EQ(server.RequestsFor("/icons/sky-loop.png"), 0);
    EXPECT_EQ(LogCount("process games"), 0);
}

TEST_F(MoreGameDataTest, AnIconThatCannotBeHadArrivesEmpty) {
    server.Route("/broken.png", Response::Text("not a picture at all", "image/png"));
    // Three ways to fail: an address the server does not have, bytes that are no picture despite
    // their type, and an address that is not HTTP. A good icon comes last, to show that the
    // failures do not stop it.
    ServeFeed(FeedText({Promoted("Missing", "/missing.png"), Promoted("Broken", "/broken.png"),
                        Promoted("Elsewhere", "ftp://127.0.0.1/icon.png"), Promoted("SkyLoop")}));
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(IconsArrive(feed, 4));
    for (int slot = 0; slot < 3; ++slot) {
        const MoreGameData::PicturePtr& icon = feed.Icons[static_cast<std::size_t>(slot)];
        EXPECT_EQ(icon->width, 1) << "slot " << slot;
        EXPECT_EQ(icon->height, 1) << "slot " << slot;
        // One transparent pixel stands for a failed icon. It is not null, so the slot counts as
        // arrived and nobody goes on waiting for it.
        EXPECT_EQ(icon->rgba, (std::vector<std::uint8_t>{0, 0, 0, 0})) << "slot " << slot;
        EXPECT_TRUE(Warned("the picture at " + feed.GameIcon[static_cast<std::size_t>(slot)] + " is left empty"));
    }
    EXPECT_EQ(feed.Icons[3]->width, 64);
}

TEST_F(MoreGameDataTest, APresentScreenshotIsFetchedIntoItsSlot) {
    // Only the second game gets a screenshot, so the check also shows that the picture lands in
    // the slot of its own game.
    FeedGame withShot = Promoted("SkyLoop");
    withShot.screenshot = "/icons/sky-loop-screenshot.png";
    ServeFeed(FeedText({Promoted("Canyon", "/icons/canyon-cart.png"), withShot}));
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(FramesUntil([&] { return feed.ScreenShots_Saved.size() == 2 && feed.ScreenShots_Saved[1]; }));
    EXPECT_EQ(feed.ScreenShots_Saved[1]->width, 128);
    EXPECT_EQ(feed.ScreenShots_Saved[0], nullptr);
    frames(10);
    EXPECT_EQ(feed.ScreenShots_Saved[0], nullptr) << "no address, nothing fetched";
}

TEST_F(MoreGameDataTest, WithoutAnAddressNothingIsRequested) {
    MoreGameData& feed = MakeFeed();
    // The request starts with a later frame and not when the component is made, so an address
    // cleared now is never used.
    feed.URL.clear();
    frames(3);
    // Three frames have run, and the message still appears just once.
    EXPECT_EQ(LogCount("More games: no feed address is set (the setting \"MoreGamesFeedUrl\"), so the feed is not "
                       "requested"),
              1);
    EXPECT_FALSE(feed.IsReady());
    EXPECT_TRUE(feed.Icons.empty());
}

// The card's choice, over slots set by hand.
class SetGameIndexTest : public MoreGameDataTest {
protected:
    // The address is cleared so that no feed is read over the names set here. ElementLength has to
    // agree with the names, because it tells how many slots there are.
    MoreGameData& FeedOfNames(const std::vector<std::string>& names) {
        MoreGameData& feed = MakeFeed();
        feed.URL.clear();
        feed.GameName = names;
        feed.ElementLength = static_cast<int>(names.size());
        return feed;
    }
};

TEST_F(SetGameIndexTest, AGameAgreeingWithThisGameAtElevenPositionsIsPassedOver) {
    engine::Application::SetIdentity(kOwn, "Velocor Coaster Park");
    // With even picks, 31 misses in a row on one good slot out of four have a chance of about 1 in
    // 7,500 per round. The fixed seed makes the outcome the same on each run.
    engine::Random::InitState(7);
    // "Velocor Coaster Mania" shares its first 16 characters; "Velocor CoasterX" agrees at
    // 15; "Velocor Coa" at exactly 11; "Velocor Co" at exactly 10 is taken.
    MoreGameData& feed = FeedOfNames({"Velocor Coaster Mania", "Velocor CoasterX", "Velocor Coa", "Velocor Co"});
    for (int round = 0; round < 20; ++round) {
        feed.SetGameIndex();
        EXPECT_EQ(feed.gameIndex, 3);
        // The counter holds the repeats after the first pick, so it stays one below the number of
        // picks allowed.
        EXPECT_LE(feed.gameRandomCount, MoreGameData::kMostPicks - 1);
    }
}

TEST_F(SetGameIndexTest, AfterThirtyOnePicksTheLastOneStands) {
    engine::Application::SetIdentity(kOwn, "Velocor Coaster Park");
    engine::Random::InitState(11);
    // Each name shares "Velocor Coaster " with this game, which is 16 positions and above the
    // limit of 11, so every pick is refused until the picks run out.
    MoreGameData& feed = FeedOfNames({"Velocor Coaster A", "Velocor Coaster B", "Velocor Coaster C"});
    engine::Log::Clear();
    feed.SetGameIndex();
    EXPECT_EQ(feed.gameRandomCount, 30);
    // Each pick logs how many positions agreed, so the number of these lines is the number of
    // picks: 31, with the counter at 30.
    EXPECT_EQ(LogCount("math Count :16"), MoreGameData::kMostPicks);
    EXPECT_GE(feed.gameIndex, 0);
    EXPECT_LT(feed.gameIndex, 3);
}

TEST_F(SetGameIndexTest, ThisGamesEmptySlotIsNeverChosen) {
    engine::Random::InitState(3);
    // An empty name agrees at no position and would pass the limit of 11, so it takes a rule of
    // its own to refuse it.
    MoreGameData& feed = FeedOfNames({"", "Sky Loop", ""});
    for (int round = 0; round < 50; ++round) {
        feed.SetGameIndex();
        EXPECT_EQ(feed.gameIndex, 1);
    }
    EXPECT_TRUE(engine::Log::Contains("math Count :0", engine::LogLevel::Info)) << "the empty slot was looked at";
}

TEST_F(SetGameIndexTest, AFeedWithoutGamesLeavesSlotZeroThatIsNeverReady) {
    MoreGameData& feed = FeedOfNames({});
    feed.SetGameIndex();
    EXPECT_EQ(feed.gameIndex, 0);
    // The picks are used up without finding a slot, so the loop ends through its limit. Index 0
    // then points at nothing, which is why readiness has to be asked before the card is shown.
    EXPECT_EQ(feed.gameRandomCount, MoreGameData::kMostPicks - 1);
    EXPECT_FALSE(feed.IsReady());
}

TEST_F(MoreGameDataTest, TheCardsRecordComesFromTheChosenSlot) {
    MoreGameData& feed = MakeFeed();
    feed.URL.clear();
    feed.ElementLength = 2;
    feed.GameName = {"Sky Loop", "Canyon Cart"};
    feed.PlayStoreLink = {"https://store.example.invalid/sky", "https://store.example.invalid/canyon"};
    // The bar is a share of five: 4.5 / 5 = 0.9. An empty rating counts as a full bar.
    feed.RattingNum = {"4.5", ""};
    // The picture needs four bytes for each pixel, hence 64 * 32 * 4. Its sides differ, so a swap
    // of width and height would show in the size below.
    feed.Icons = {std::make_shared<const engine::Picture>(engine::Picture{64, 32, std::vector<std::uint8_t>(64 * 32 * 4)}),
                  nullptr};
    feed.ScreenShots_Saved = {nullptr, nullptr};
    feed.gameIndex = 0;
    Lumora::MoreGames_Loading::Data data = feed.LoadingData();
    EXPECT_EQ(data.account, "Velocor Games");
    EXPECT_EQ(data.title, "Sky Loop");
    EXPECT_EQ(data.downnloadLink, "https://store.example.invalid/sky");
    EXPECT_FLOAT_EQ(data.rateValue, 0.9f);
    ASSERT_NE(data.icon, nullptr);
    EXPECT_EQ(data.icon->size, glm::vec2(64.0f, 32.0f));
    EXPECT_EQ(data.splash, nullptr);

    feed.gameIndex = 1;
    data = feed.LoadingData();
    EXPECT_EQ(data.title, "Canyon Cart");
    EXPECT_FLOAT_EQ(data.rateValue, 1.0f) << "no rating leaves the bar full";
    EXPECT_EQ(data.icon, nullptr);

    // There are only two slots, so index 5 has to give a record with empty texts and not reach
    // past the lists.
    feed.gameIndex = 5;
    data = feed.LoadingData();
    EXPECT_EQ(data.title, "");
    EXPECT_EQ(data.downnloadLink, "");
}

}  // namespace
