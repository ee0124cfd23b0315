// The web layer and what the game does with its answers: a frame's poll with nothing
// finished (BM_WebPollIdle, which should allocate nothing), a feed fetched from a
// loopback server (BM_WebFetchFeed), a feed of fifty games read (BM_XmlReadFeed), a
// 256x256 icon decoded (BM_DecodeIcon) and a canvas of twenty downloaded icons turned
// into triangles (BM_UiPaintIcons, which should allocate nothing once the icons are up).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/XmlDocument.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PictureSprite.h"
#include "engine/render/PngFile.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using testsupport::LoopbackHttpServer;

// Averages the allocations since before over the iterations. The difference is taken first, so the
// map entry added for the counter is not part of it.
void CountAllocations(benchmark::State& state, std::size_t before) {
    const auto allocations = static_cast<double>(engine::bench::AllocationCount() - before);
    state.counters["allocs_per_iteration"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

// Builds the same text for the same number of games, so runs can be compared. The element names
// are the ones BM_XmlReadFeed looks up; change both together. The links are only text to be parsed
// and are not fetched here.
std::string Feed(int games) {
    std::string feed = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MoreGames>\n";
    for (int i = 0; i < games; ++i) {
        const std::string n = std::to_string(i);
        feed += "  <Game>\n    <GameName>Coaster Game " + n + "</GameName>\n    <GameIcon>https://example.com/icons/" + n +
                ".png</GameIcon>\n    <PlayStoreLink>https://play.google.com/store/apps/details?id=com.example.game" + n +
                "</PlayStoreLink>\n    <bundleid>com.example.game" + n + "</bundleid>\n  </Game>\n";
    }
    return feed + "</MoreGames>\n";
}

// Starts one request and drives it to its end by polling, as a game loop would, but without an
// engine. The ten-second limit keeps a server that does not answer from hanging the benchmark.
bool FetchFeed(const LoopbackHttpServer& server) {
    const auto request = engine::WebClient::Get(server.Url("/feed.xml"), {engine::WebClient::kTextLimit});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
        engine::WebClient::Poll();
        // Leaves the processor to the download and server threads between polls. It also sets the
        // resolution of BM_WebFetchFeed: an answer can wait about one sleep before it is noticed.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return request->succeeded();
}

void BM_WebPollIdle(benchmark::State& state) {
    LoopbackHttpServer server;
    server.Route("/feed.xml", LoopbackHttpServer::Response::Text(Feed(1)));
    if (!FetchFeed(server)) {  // the download thread runs from here on
        state.SkipWithError("the feed did not arrive");
        return;
    }
    // Taken after the fetch, so the server, the request and the start of the download thread are
    // not counted.
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) engine::WebClient::Poll();
    CountAllocations(state, before);
}
BENCHMARK(BM_WebPollIdle);

void BM_WebFetchFeed(benchmark::State& state) {
    LoopbackHttpServer server;
    const std::string feed = Feed(50);
    server.Route("/feed.xml", LoopbackHttpServer::Response::Text(feed));
    for (auto _ : state)
        if (!FetchFeed(server)) {
            // A ranged loop does not stop by itself after SkipWithError, so the return has to end
            // it.
            state.SkipWithError("the feed did not arrive");
            return;
        }
    // Counts the feed's text only, not HTTP headers, so the rate is that of useful bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
}
// Most of a fetch is spent sleeping or in other threads, which this thread's CPU time would miss.
BENCHMARK(BM_WebFetchFeed)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_XmlReadFeed(benchmark::State& state) {
    const std::string feed = Feed(50);
    std::string why;
    for (auto _ : state) {
        // Parsing is inside the loop, so the figure covers building the document as well as
        // walking it.
        const std::optional<engine::XmlDocument> document = engine::XmlDocument::Parse(feed, why);
        std::size_t characters = 0;
        // Reads four texts from each of 50 games, 200 in all, and sums their lengths so the reads
        // cannot be optimised away. The children are dereferenced unchecked, which relies on Feed
        // writing all four into every Game.
        for (const engine::XmlElement& game : document->Select("MoreGames/Game"))
            for (const char* child : {"GameName", "GameIcon", "PlayStoreLink", "bundleid"})
                characters += game.FirstChild(child)->Text().size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_XmlReadFeed)->Unit(benchmark::kMicrosecond);

// Fills the picture row by row with four bytes a pixel: x, y, x ^ y and an opaque alpha. Pixel (3,
// 5) becomes 3, 5, 6, 255. Up to a side of 256 each value fits its byte; beyond that the cast
// wraps.
engine::Picture Gradient(int side) {
    engine::Picture picture;
    picture.width = side;
    picture.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (const int value : {x, y, x ^ y, 255}) picture.rgba.push_back(static_cast<std::uint8_t>(value));
    return picture;
}

void BM_DecodeIcon(benchmark::State& state) {
    // The process id keeps two benchmark programs running at once from overwriting each other's
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velocor-bench-icon-" + std::to_string(::getpid()) + ".png");
    engine::WritePng(path.string(), Gradient(256));
    std::ostringstream bytes;
    // Loads the whole file into memory so that the loop times decoding without disk access. The
    // temporary stream closes at the end of this statement, before the file is removed.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    const std::string png = bytes.str();
    std::string why;
    for (auto _ : state) {
        const std::optional<engine::Picture> picture = engine::DecodePicture(png, why);
        if (!picture) {
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(picture->rgba.data());
    }
}
BENCHMARK(BM_DecodeIcon)->Unit(benchmark::kMicrosecond);

void BM_UiPaintIcons(benchmark::State& state) {
    constexpr int kIcons = 20;
    engine::Engine engine;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Ten pictures, each shown by two icons.
    std::vector<std::shared_ptr<const engine::Picture>> pictures;
    // All ten hold the same pixels but are separate objects.
    for (int i = 0; i < kIcons / 2; ++i) pictures.push_back(std::make_shared<engine::Picture>(Gradient(64)));
    for (int i = 0; i < kIcons; ++i) {
        engine::GameObject& icon = engine::GameObject::Create("Icon" + std::to_string(i), &canvas.transform());
        auto& rect = icon.AddComponent<engine::RectTransform>();
        // Spreads the icons in one row across the middle, from anchor 0.05 for the first to 0.905
        // for the twentieth.
        rect.SetAnchors({0.05f + 0.045f * i, 0.5f});
        rect.setSizeDelta({64, 64});
        // Integer division pairs the icons: 6 and 7 both show picture 3. Each still gets a sprite
        // from its own call.
        icon.AddComponent<engine::Image>().setSprite(engine::MakePictureSprite(pictures[i / 2]));
    }
    engine.RunFrame(1.0f / 60);
    engine::UiPainter painter;
    engine::UiDrawList list;
    painter.Paint({1280, 720}, list);  // makes the textures and sizes the lists
    // From here on the textures and list storage exist, so what is counted belongs to repeated
    // painting.
    const std::size_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        painter.Paint({1280, 720}, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    CountAllocations(state, before);
    state.counters["draw_runs"] = static_cast<double>(list.runs().size());
}
BENCHMARK(BM_UiPaintIcons)->Unit(benchmark::kMicrosecond);

}  // namespace
