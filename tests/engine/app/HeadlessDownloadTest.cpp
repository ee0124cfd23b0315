// Downloads in a headless run take no game time: a routine that starts one in a frame
// finds it done in the next, however long the server takes in real time.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/WebClient.h"
#include "tests/engine/app/DriverFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using testsupport::LoopbackHttpServer;
using HeadlessDownloadTest = app_test::DriverTest;

// Fetches an address when it starts and notes the frames of asking and of the answer.
struct Fetcher : engine::Component {
    std::string url;
    std::shared_ptr<engine::WebRequest> request;
    std::uint64_t askedIn = 0;
    std::uint64_t answeredIn = 0;

    void Start() override { StartRoutine(Fetch()); }
    engine::Routine Fetch() {
        request = engine::WebClient::Get(url, {engine::WebClient::kTextLimit});
        askedIn = engine::Time::frameCount();
        co_await engine::WaitUntil([this] { return request->isDone(); });
        answeredIn = engine::Time::frameCount();
    }
};

TEST_F(HeadlessDownloadTest, ADownloadStartedInAFrameIsDoneInTheNext) {
    LoopbackHttpServer server;
    for (const double delay : {0.0, 0.25}) {
        SCOPED_TRACE("answered after " + std::to_string(delay) + " s");
        LoopbackHttpServer::Response slow = LoopbackHttpServer::Response::Text("<MoreGames/>");
        slow.delaySeconds = delay;
        server.Route("/feed.xml", slow);
        Fetcher& fetcher = engine::GameObject::Create("Feed").AddComponent<Fetcher>();
        fetcher.url = server.Url("/feed.xml");
        driver.RunFrames(3);
        ASSERT_NE(fetcher.request, nullptr);
        EXPECT_TRUE(fetcher.request->succeeded()) << fetcher.request->error();
        EXPECT_EQ(fetcher.request->body(), "<MoreGames/>");
        EXPECT_EQ(fetcher.answeredIn, fetcher.askedIn + 1);
    }
}

}  // namespace
