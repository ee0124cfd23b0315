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

constexpr const char* kOwn = "com.velocor.rollercoaster";

class MoreGameDataTest : public feedtest::FeedFixture {
protected:
    MoreGameDataTest() { server.ServeFolder(VELOCOR_FEED_DIR); }

    static FeedGame Promoted(const std::string& name, const std::string& icon = "/icons/sky-loop.png") {
        return {name, icon, "https://store.example.invalid/" + name, "com.example." + name, "", ""};
    }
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
    frames(30);
    EXPECT_EQ(feed.Icons[2], nullptr);
    EXPECT_EQ(server.RequestsFor("/icons/velocor.png"), 0);

    // Ready is about the slot the card has chosen.
    for (const auto& [slot, ready] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {3, false},
                                                                      {-1, false}}) {
        feed.gameIndex = slot;
        EXPECT_EQ(feed.IsReady(), ready) << "slot " << slot;
    }
}

TEST_F(MoreGameDataTest, TheFeedIsReadOnceAndLoggedUpToItsFirstFourKilobytes) {
    const std::string text = FeedText({Promoted(std::string(MoreGameData::kLoggedFeedBytes, 'n'))});
    ServeFeed(text);
    MoreGameData& feed = MakeFeed();
    ASSERT_TRUE(IconsArrive(feed, 1));
    EXPECT_EQ(LogCount(text.substr(0, MoreGameData::kLoggedFeedBytes)), 1);
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 1);
}

TEST_F(MoreGameDataTest, TheFirstHolderOfTheRunOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    ServeFeed(FeedText({Promoted("SkyLoop")}));
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { MakeFeed(); });
    engine::SceneManager::LoadScene("Menu");
    frames(1);
    ASSERT_NE(MoreGameData::Instance, nullptr);
    const engine::Ref<MoreGameData> first = MoreGameData::Instance;
    for (int load = 0; load < 2; ++load) {
        engine::SceneManager::ReloadActiveScene();
        frames(2);
    }
    EXPECT_TRUE(first);
    EXPECT_EQ(MoreGameData::Instance, first.get());
    std::vector<MoreGameData*> holders;
    engine::FindObjectsOfType(holders, true);
    EXPECT_EQ(holders.size(), 1u);
    ASSERT_TRUE(IconsArrive(*first, 1));
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 1);
}

TEST_F(MoreGameDataTest, AFeedThatFailsOrCannotBeReadLeavesNothingReady) {
    struct Case {
        const char* what;
        Response response;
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
        engine::Log::Clear();
        const std::string path = "/feed" + std::to_string(i) + ".xml";
        server.Route(path, c.response);
        MoreGameData& feed = MakeFeed(server.Url(path));
        ASSERT_TRUE(FramesUntil([&] { return feed.xmlDocLocal.has_value() || Warned(c.warning ? c.warning : "-"); }));
        frames(5);
        EXPECT_FALSE(feed.IsReady());
        EXPECT_EQ(feed.count, 0);
        EXPECT_EQ(LogCount("process games"), 0);
        EXPECT_EQ(feed.xmlDocLocal.has_value(), c.warning == nullptr);
        engine::GameObject::Destroy(feed.gameObject());
        frames(1);
    }
}

}  // namespace
