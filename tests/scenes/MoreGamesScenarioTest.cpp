// The more-games feed played end to end: the game's sample feed served on the loopback
// address, the menu's more-games panel and the more-games card as a player meets them.
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "scenes/MoreGamesViews.h"
#include "services/MoreGamesCanvas.h"
#include "tests/scenes/ScenarioPlay.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using Json = nlohmann::json;
using scenetest::Pressable;
using scenetest::Shown;
using scenetest::TextAt;
using scenetest::UiAt;

// Plays the more-games feature through scripted scenarios and checks it in JSON dumps of the
// running game. A fixture starts an HTTP server for each test and gives it a feed with games and
// an empty one; a script points the game at one of them, by command or by stored setting. The
// script then presses buttons and takes named dumps, where the tests look up UI entries by path
// and read the web addresses the game opened. What the server serves must be in place before a
// script starts the game.
const std::string kDialog = "/Canvas/UIController/moreGames";
const std::string kItems = kDialog + "/MoreGames_MainMenu/itemsParent";
// The sample feed's games other than this one, with their star fills.
const std::map<std::string, float> kPromoted = {
    {"Sky Loop", 0.9f}, {"Canyon Cart", 1.0f}, {"Harbour Drop", 0.7f}, {"Night Rails", 1.0f}};

// The sample feed's identifier of a game: "Sky Loop" is com.velocor.skyloop.
std::string IdOf(const std::string& name) {
    // Spaces are dropped and letters lowered, so "Harbour Drop" gives com.velocor.harbourdrop. The
    // cast to unsigned char is needed because tolower is undefined for a negative char.
    std::string id = "com.velocor.";
    for (const char c : name)
        if (c != ' ') id.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return id;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The path of the more-games card in a dump; empty when there is none.
std::string CardPath(const Json& dump) {
    // Matching only the end of the path finds the card under whichever parent it was placed. The
    // first match wins, whether it is active or not.
    for (const Json& entry : dump.value("ui", Json::array()))
        if (const std::string path = entry.value("path", ""); path.ends_with("/MoreGames_Loading")) return path;
    return {};
}

class MoreGamesScenarioTest : public scenetest::ScenarioPlay {
protected:
    MoreGamesScenarioTest() {
        server.ServeFolder(VELOCOR_FEED_DIR);
        // The sample feed's addresses name the port its README serves it on.
        std::string feed = FileText(std::string(VELOCOR_FEED_DIR) + "/feed.xml");
        // Left as they are, the feed's own links would lead to this port and not to the one this
        // test's server listens on.
        const std::string samplePort = "http://127.0.0.1:8642";
        for (std::size_t at = feed.find(samplePort); at != std::string::npos; at = feed.find(samplePort, at))
            feed.replace(at, samplePort.size(), server.Url(""));
        // The adjusted text gets its own path, since the feed.xml in the served folder still holds
        // the old port.
        server.Route("/sample.xml", testsupport::LoopbackHttpServer::Response::Text(feed, "application/xml"));
        server.Route("/empty.xml", testsupport::LoopbackHttpServer::Response::Text("<MoreGames/>", "application/xml"));
    }
    // Both settings are static and outlive the fixture, so they are cleared here or the next test
    // in the process would inherit them.
    ~MoreGamesScenarioTest() override {
        moregames::SetLaunchFeedAddress(std::nullopt);
        MoreGamesCanvas::Use(nullptr);
    }

    // GoogleTest builds a new fixture for each test, so request counts start from zero every time.
    testsupport::LoopbackHttpServer server;
};

TEST_F(MoreGamesScenarioTest, TheMenuShowsAPromotedGameAndItsDownloadOpensItsStorePage) {
    // The splash's feed holder fetches the feed and the icons; the menu's panel finds them in.
    const scenetest::ScenarioResult run =
        Play("feed " + server.Url("/sample.xml") + "\nstart\nwait 7\npress UIController.MoreGameBtnClicked()\nframes 2\ndump menu\n"
             "press MoreGamesList.OnButtonClick()\npress MoreGames_MainMenu.DownloadGameButton()\ndump pressed\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json menu = run.At("menu");
    ASSERT_EQ(menu["scene"], "MainMenu");
    std::string shown;
    int items = 0;
    for (const auto& [name, fill] : kPromoted) {
        const Json item = UiAt(menu, kItems + "/" + name);
        ASSERT_FALSE(item.empty()) << name << " has an item";
        ++items;
        // Inactive items still have to exist, which the assertion above checks, but only the
        // active one is examined further. A second active item would find the name already set and
        // fail.
        if (!item.value("active", false)) continue;
        EXPECT_TRUE(shown.empty()) << "one item at a time";
        shown = name;
        EXPECT_EQ(UiAt(menu, kItems + "/" + name + "/icon").value("sprite", ""), name + " icon");
    }
    EXPECT_EQ(items, 4);
    EXPECT_TRUE(UiAt(menu, kItems + "/Velocor").empty()) << "this game is not promoted";
    ASSERT_FALSE(shown.empty());
    const std::string details = "https://store.example.invalid/details?id=" + IdOf(shown);
    // Comparing the whole array also fixes the order and rules out further pages. For Sky Loop the
    // first address ends in com.velocor.skyloop&referrer=velocor and the second in
    // com.velocor.skyloop.
    EXPECT_EQ(run.At("pressed")["urls"], Json::array({details + "&referrer=velocor", details}))
        << "the item's own store link, then the store's details page of its identifier";
}

TEST_F(MoreGamesScenarioTest, TheCardFillsItsStarsFromTheGamesRatingEachTimeItIsShown) {
    // The menu's canvas stands in for the ads manager's UI root.
    MoreGamesCanvas::Use([] { return engine::GameObject::Find("/Canvas"); });
    // Brings the game to the menu once. The scripts in the loop have no start line and carry on in
    // this same session.
    ASSERT_EQ(Play("feed " + server.Url("/sample.xml") + "\nstart\nwait 7\npress UIController.MoreGameBtnClicked()\n")
                  .status,
              0);
    // Each showing chooses its game afresh.
    for (int showing = 0; showing < 6; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        const scenetest::ScenarioResult run =
            Play("press MoreGameData.ShowMoreGamesInterstitial()\nframes 3\ndump card\n"
                 "press MoreGames_Loading.OnDownloadButtonClick()\npress MoreGames_Loading.OnExitButton()\nframes 1\n"
                 "dump gone\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        const Json card = run.At("card");
        // The card, in whichever placement the UI root calls for.
        const std::string root = CardPath(card);
        ASSERT_TRUE(Shown(card, root)) << "no card shown";
        const std::string title = TextAt(card, root + "/title");
        // The choice cannot be predicted, so the expected values are looked up by the title shown.
        // This has to stop the test on an unknown title, because the at() below would throw.
        ASSERT_TRUE(kPromoted.contains(title)) << "'" << title << "'";
        EXPECT_EQ(TextAt(card, root + "/account"), "Velocor Games");
        // The default of -1 equals none of the listed fills, so a missing stars entry fails too.
        EXPECT_FLOAT_EQ(UiAt(card, root + "/stars").value("fill", -1.0f), kPromoted.at(title));
        EXPECT_EQ(UiAt(card, root + "/icon").value("sprite", ""), title + " icon");
        // Sky Loop is the one game expected to show a picture of its own; the others show the
        // shared splash.
        EXPECT_EQ(UiAt(card, root + "/splash").value("sprite", ""),
                  title == "Sky Loop" ? "Sky Loop picture" : "MoreGamesSplash");
        const Json gone = run.At("gone");
        // Only the last address is compared, so those opened in earlier showings do not matter.
        EXPECT_EQ(gone["urls"].back(), "https://store.example.invalid/details?id=" + IdOf(title) + "&referrer=velocor");
        EXPECT_TRUE(UiAt(gone, root).empty()) << "the exit takes the card away";
    }
}

TEST_F(MoreGamesScenarioTest, WithNoGamesInTheSettingsFeedTheDownloadButtonOpensTheMakersPage) {
    // The address comes from a stored preference here, not from the feed command, and is written
    // before the scene starts.
    const scenetest::ScenarioResult run =
        Play("pref string MoreGamesFeedUrl " + server.Url("/empty.xml") +
             "\nstart MainMenu\nwait 1\npress UIController.MoreGameBtnClicked()\nframes 1\ndump menu\n"
             "press MoreGames_MainMenu.DownloadGameButton()\ndump pressed\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Shown(run.At("menu"), kDialog + "/MoreGames_MainMenu"));
    EXPECT_TRUE(Pressable(run.At("menu"), "MoreGames_MainMenu.DownloadGameButton()"));
    EXPECT_EQ(run.At("pressed")["urls"], Json::array({"https://store.example.invalid/developer?id=Velocor+Games"}));
    // Exactly one request shows that the stored address was used and that an empty feed was not
    // fetched again.
    EXPECT_EQ(server.RequestsFor("/empty.xml"), 1);
}

TEST_F(MoreGamesScenarioTest, TheFeedCommandTakesOnlyWebAddresses) {
    // With no start line in the script, the failure comes from the command itself and not from a
    // download.
    const scenetest::ScenarioResult run = Play("feed file:///etc/passwd\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("'file:///etc/passwd' is not an http or https address"), std::string::npos)
        << run.errors;
}

}  // namespace
