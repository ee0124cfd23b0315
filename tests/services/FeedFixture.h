#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WebClient.h"
#include "services/MoreGameData.h"
#include "services/MoreGamesCanvas.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace feedtest {

using testsupport::LoopbackHttpServer;

// One promoted game as the feed lists it; an empty field leaves its element out.
struct FeedGame {
    std::string name;
    std::string icon;  // a path on the test's server, or a whole address
    std::string link;
    std::string bundleId;
    std::string screenshot;
    std::string rating;
};

// A fresh run of the game with the feed's server on the loopback address, nothing opened
// yet, no ads manager's UI root, and the game known as com.velocor.rollercoaster
// ("Velocor").
class FeedFixture : public testsupport::EngineFixture {
protected:
    FeedFixture() {
        engine::Prefs::Use(store);
        engine::Application::SetIdentity(std::string(engine::Application::kDefaultIdentifier),
                                         std::string(engine::Application::kDefaultProductName));
        engine::Application::ForgetOpenedUrls();
        MoreGamesCanvas::Use(nullptr);
    }
    ~FeedFixture() override {
        MoreGamesCanvas::Use(nullptr);
        engine::Application::SetIdentity(std::string(engine::Application::kDefaultIdentifier),
                                         std::string(engine::Application::kDefaultProductName));
    }

    // The feed document listing the games, in order.
    std::string FeedText(const std::vector<FeedGame>& games) const {
        std::string text = "<?xml version=\"1.0\"?>\n<MoreGames>\n";
        const auto element = [&](const char* name, const std::string& value) {
            if (!value.empty()) text += std::string("  <") + name + ">" + value + "</" + name + ">\n";
        };
        for (const FeedGame& game : games) {
            text += " <Game>\n";
            element("GameName", game.name);
            element("GameIcon", game.icon.starts_with("/") ? server.Url(game.icon) : game.icon);
            element("PlayStoreLink", game.link);
            element("bundleid", game.bundleId);
            element("GameScreenshot", game.screenshot.starts_with("/") ? server.Url(game.screenshot) : game.screenshot);
            element("Rating", game.rating);
            text += " </Game>\n";
        }
        return text + "</MoreGames>\n";
    }

    void ServeFeed(const std::string& text) {
        server.Route("/feed.xml", LoopbackHttpServer::Response::Text(text, "application/xml"));
    }

    // A feed holder as the scenes make it, fetching the feed from the test's server.
    MoreGameData& MakeFeed(const std::string& url = {}) {
        MoreGameData& feed = engine::GameObject::Create("MoreGameData").AddComponent<MoreGameData>();
        feed.URL = url.empty() ? server.Url("/feed.xml") : url;
        feed.AccountTitle = "Velocor Games";
        return feed;
    }

    // Runs frames, downloads delivered before each as the frame loop does, until the
    // condition holds; false after 10 seconds of real time.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine::WebClient::Poll();
            engine.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Until every slot's icon has arrived but the ones expected never to come.
    bool IconsArrive(const MoreGameData& feed, int expected) {
        return FramesUntil([&] {
            int arrived = 0;
            for (const auto& icon : feed.Icons) arrived += icon != nullptr;
            return arrived == expected;
        });
    }

    static int LogCount(std::string_view message) {
        int count = 0;
        for (const engine::LogEntry& entry : engine::Log::entries()) count += entry.message == message;
        return count;
    }

    engine::SettingsStore store;
    LoopbackHttpServer server;
};

}  // namespace feedtest
