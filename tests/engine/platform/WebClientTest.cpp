// Downloads against a real HTTP server on the loopback address: what arrives, what is
// refused and why, the limits exactly at their edges, and when completion shows.
#include "engine/platform/WebClient.h"

#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LoopbackHttpServer.h"

namespace engine {
namespace {

using testsupport::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Body limit in bytes for the tests that don't need a larger one. The size tests expect the error
// text "larger than 1000 bytes" literally, so a change here has to be made there too.
constexpr std::size_t kSmallLimit = 1000;

// Every test gets its own server and starts with an emptied log. Log and WebClient are reached
// through static calls, so what they hold is shared between tests, while the server is a member
// and outlives the local request handles of a test body.
class WebClientTest : public ::testing::Test {
protected:
    WebClientTest() {
        Log::setEcho(false);
        Log::Clear();
    }

    // Polls as the frame loop would until the request is done, for at most 10 seconds.
    static void PollUntilDone(const std::shared_ptr<WebRequest>& request) {
        // The deadline uses the steady clock, so a change of the system time can neither cut the
        // wait short nor stretch it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
            WebClient::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion needs a function returning void, and it leaves this function alone.
        // The calling test carries on with a request that is still unfinished.
        ASSERT_TRUE(request->isDone()) << request->url() << " never finished";
    }

    // Starts a download and polls it to its end. The braced default sets just the first limit, the
    // byte count; the time limits keep the defaults of WebLimits.
    std::shared_ptr<WebRequest> Fetch(std::string_view path, WebLimits limits = {kSmallLimit}) {
        auto request = WebClient::Get(server.Url(path), limits);
        PollUntilDone(request);
        return request;
    }

    LoopbackHttpServer server;
};

TEST_F(WebClientTest, TextArrivesWhole) {
    // CRLF and a bare LF are mixed on purpose, so any conversion of line ends would show in the
    // comparison below.
    server.Route("/feed.xml", Response::Text("<MoreGames>\r\n  <Game/>\n</MoreGames>", "application/xml"));
    const auto request = Fetch("/feed.xml", {WebClient::kTextLimit});
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "<MoreGames>\r\n  <Game/>\n</MoreGames>");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 1);
}

TEST_F(WebClientTest, APictureFileArrivesByteForByte) {
    testing_support::TempFolder folder;
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The cast keeps the low 8 bits, so i = 7 gives 259, stored as 3. Because 37 is odd, each run
    // of 256 steps passes through all 256 byte values, and 3000 steps cover them more than eleven
    // times.
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>(i * 37));  // zeros and high bytes
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server can be asked for it. Binary mode keeps the line feeds as they are.
    std::ofstream(folder.path() / "icon.png", std::ios::binary) << bytes;
    server.ServeFolder(folder.path().string());

    // The file has 3008 bytes, more than the small limit that Fetch would otherwise apply.
    const auto request = Fetch("/icon.png", {WebClient::kPictureLimit});
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->body(), bytes);
}

TEST_F(WebClientTest, AnHttpErrorIsAFailureThatKeepsItsAnswer) {
    // No route is set for this path, so the server answers 404. Unlike a body over the limit,
    // which is dropped, the body of an error answer stays readable beside the status.
    const auto request = Fetch("/missing.png");
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), "HTTP 404");
    EXPECT_EQ(request->body(), "not found");
    EXPECT_TRUE(Log::Contains("Download of \"" + server.Url("/missing.png") + "\" failed: HTTP 404", LogLevel::Warning));
}

TEST_F(WebClientTest, RedirectsToHttpAreFollowedUpToFive) {
    // /hops/N redirects to /hops/N-1; /hops/0 answers.
    for (int hop = 1; hop <= 6; ++hop) {
        Response redirect = Response::Redirect("/hops/" + std::to_string(hop - 1));
        redirect.body = "moved";  // not part of what arrives
        server.Route("/hops/" + std::to_string(hop), redirect);
    }
    server.Route("/hops/0", Response::Text("arrived"));

    // Five redirects lead from /hops/5 to /hops/0, the largest number that is still followed.
    const auto fiveHops = Fetch("/hops/5");
    EXPECT_TRUE(fiveHops->succeeded()) << fiveHops->error();
    EXPECT_EQ(fiveHops->body(), "arrived");
    EXPECT_EQ(server.RequestsFor("/hops/0"), 1);

    const auto sixHops = Fetch("/hops/6");
    EXPECT_FALSE(sixHops->succeeded());
    EXPECT_NE(sixHops->error(), "");
    // The count is still the 1 from the first chain. Starting at /hops/6, the fifth redirect
    // reaches /hops/1, and its redirect to /hops/0 would be the sixth, so the last address is
    // never requested.
    EXPECT_EQ(server.RequestsFor("/hops/0"), 1);
}

TEST_F(WebClientTest, RedirectsToOtherSchemesAreRefused) {
    // The address given to Get is a valid http one here, so the scheme has to be checked again for
    // the target of a redirect.
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/feed.xml", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(target);
        server.Route("/away", Response::Redirect(target));
        const auto request = Fetch("/away");
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error(), "");
        EXPECT_EQ(request->body(), "");
    }
}

TEST_F(WebClientTest, AddressesOtherThanHttpFailWithoutAnyTransfer) {
    // The near misses matter most: an address without a scheme, and "httpx", which merely begins
    // with the letters of an accepted one.
    for (const char* url : {"", "ftp://127.0.0.1/feed.xml", "file:///etc/passwd", "127.0.0.1/feed.xml", "httpx://a"}) {
        SCOPED_TRACE(url);
        Log::Clear();
        const auto request = WebClient::Get(url, {kSmallLimit});
        // The refusal is logged by Get itself, before any Poll, while the request still counts as
        // unfinished. Callers thus see a refused request complete in the same way as a real
        // transfer, at the next Poll.
        EXPECT_TRUE(Log::Contains(std::string("Download of \"") + url + "\" refused: not an http or https address",
                                  LogLevel::Warning));
        EXPECT_FALSE(request->isDone());
        WebClient::Poll();
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->status(), 0);
        EXPECT_EQ(request->error(), "not an http or https address");
    }
}

TEST_F(WebClientTest, SchemesAreReadWithoutRegardToCase) {
    server.Route("/feed.xml", Response::Text("feed"));
    // The address is put together by hand to get the scheme in capitals.
    auto request = WebClient::Get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/feed.xml", {kSmallLimit});
    PollUntilDone(request);
    EXPECT_TRUE(request->succeeded()) << request->error();
}

TEST_F(WebClientTest, LimitsThatAreNotPositiveSecondsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One bad value per case: zero, negative, not a number, infinite. NaN needs care because each
    // ordered comparison with it is false, so a test for "at or below zero" alone would let it
    // through.
    for (const WebLimits limits : {WebLimits{kSmallLimit, 0, 30}, WebLimits{kSmallLimit, 10, -1},
                                   WebLimits{kSmallLimit, nan, 30}, WebLimits{kSmallLimit, 10, inf}}) {
        const auto request = WebClient::Get(server.Url("/feed.xml"), limits);
        WebClient::Poll();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), "time limits that are not a positive number of seconds");
    }
    // Refused limits must stop the request before it reaches the server.
    EXPECT_EQ(server.RequestsFor("/feed.xml"), 0);
}

// One row of the size table. The name becomes part of the test name, so it must be unique and made
// of letters, digits or underscores.
struct SizeCase {
    const char* name;
    std::size_t bodyBytes;
    bool announceLength;
    bool endless;
    bool accepted;
};

class WebClientSizeTest : public WebClientTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WebClientSizeTest, BodiesAreHeldToTheLimitWhileReceiving) {
    const SizeCase& size = GetParam();
    Response response = Response::Text(std::string(size.bodyBytes, 'b'));
    // Without an announced length the client can't judge the size up front and has to count the
    // bytes as they come in.
    response.announceLength = size.announceLength;
    response.endless = size.endless;
    server.Route("/body", response);

    const auto request = Fetch("/body", {kSmallLimit});
    EXPECT_EQ(request->succeeded(), size.accepted) << request->error();
    if (size.accepted) {
        EXPECT_EQ(request->body().size(), size.bodyBytes);
    } else {
        EXPECT_EQ(request->error(), "larger than 1000 bytes");
        // What had arrived before the limit was passed is discarded, so a caller never gets a
        // truncated body.
        EXPECT_EQ(request->body(), "");
    }
}

// The limit is inclusive: 1000 bytes pass and 1001 fail, announced or not. The endless case has a
// body size of 1000, which alone would be accepted, so its failure comes from the sending that
// doesn't stop.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WebClientSizeTest,
    ::testing::Values(SizeCase{"AtTheLimitAnnounced", kSmallLimit, true, false, true},
                      SizeCase{"AtTheLimitUnannounced", kSmallLimit, false, false, true},
                      SizeCase{"OneOverAnnounced", kSmallLimit + 1, true, false, false},
                      SizeCase{"OneOverUnannounced", kSmallLimit + 1, false, false, false},
                      SizeCase{"FarOverUnannounced", 50 * kSmallLimit, false, false, false},
                      SizeCase{"Endless", kSmallLimit, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, AServerTooSlowForTheTotalTimeFails) {
    Response slow = Response::Text("late");
    slow.delaySeconds = 5;
    server.Route("/slow", slow);
    // The total time of 0.2 seconds runs out long before the answer at 5 seconds, and well inside
    // the 10 seconds that PollUntilDone allows. No answer arrived, hence status 0.
    const auto request = Fetch("/slow", {kSmallLimit, 10, 0.2});
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    // The first letter is left out so that "Timed out" and "timed out" both match.
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

TEST_F(WebClientTest, ARefusedConnectionFails) {
    std::string url;
    {
        // This server lives only to the end of the block. Its address is used afterwards, when
        // nothing should be listening there.
        LoopbackHttpServer gone;
        url = gone.Url("/feed.xml");
    }
    auto request = WebClient::Get(url, {kSmallLimit});
    PollUntilDone(request);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    EXPECT_NE(request->error(), "");
}

TEST_F(WebClientTest, CompletionShowsOnlyAfterPoll) {
    server.Route("/feed.xml", Response::Text("feed"));
    const auto request = WebClient::Get(server.Url("/feed.xml"), {kSmallLimit});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits without polling, since a Poll here could already complete the request and defeat the
    // test.
    while (server.RequestsFor("/feed.xml") == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the answer is in by now
    // The results stay those of an unfinished request until Poll publishes them, so they don't
    // change between two polls.
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->body(), "");
    PollUntilDone(request);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->body(), "feed");
}

TEST_F(WebClientTest, RequestsInFlightTogetherFinishIndependently) {
    Response slow = Response::Text("slow");
    slow.delaySeconds = 1;
    server.Route("/slow", slow);
    server.Route("/quick", Response::Text("quick"));
    const auto slowRequest = WebClient::Get(server.Url("/slow"), {kSmallLimit});
    const auto quickRequest = WebClient::Get(server.Url("/quick"), {kSmallLimit});
    // The slow request was started first, so this also shows that completion doesn't follow the
    // order of starting.
    PollUntilDone(quickRequest);
    EXPECT_FALSE(slowRequest->isDone());
    PollUntilDone(slowRequest);
    EXPECT_EQ(quickRequest->body(), "quick");
    EXPECT_EQ(slowRequest->body(), "slow");
}

TEST_F(WebClientTest, AwaitingInFlightRequestsWaitsForTheirAnswersButNoLongerThanAsked) {
    Response slow = Response::Text("slow");
    slow.delaySeconds = 0.3;
    server.Route("/slow", slow);
    const auto request = WebClient::Get(server.Url("/slow"), {kSmallLimit});
    // The answer takes 0.3 seconds, so a wait of 0.01 seconds ends with the transfer still running
    // and returns false.
    EXPECT_FALSE(WebClient::AwaitInFlight(0.01));
    WebClient::Poll();
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(WebClient::AwaitInFlight(10));
    EXPECT_FALSE(request->isDone()) << "done only once polled";
    WebClient::Poll();
    EXPECT_TRUE(request->succeeded());
    // A wait of zero seconds acts as a plain question whether anything is still in flight.
    EXPECT_TRUE(WebClient::AwaitInFlight(0)) << "nothing is left in flight";
}

TEST_F(WebClientTest, ARequestNobodyHoldsIsCancelled) {
    Response slow = Response::Text("late");
    slow.delaySeconds = 8;
    server.Route("/slow", slow);
    auto request = WebClient::Get(server.Url("/slow"), {kSmallLimit});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.RequestsFor("/slow") == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // This was the test's only handle. Dropping it is the whole cancellation; there is no separate
    // call.
    request.reset();
    // Well before the answer would come, the transfer has stopped.
    EXPECT_TRUE(WebClient::AwaitInFlight(4));
    // Polling must also cope with a transfer whose request no longer exists.
    WebClient::Poll();
}

}  // namespace
}  // namespace engine
