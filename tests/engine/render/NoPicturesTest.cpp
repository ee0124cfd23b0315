// Without a GL context to draw with, the game goes on without pictures and says so once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/BackendForContext.h"
#include "engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

// The log is shared by the whole process, so it is emptied before each test; otherwise entries
// from earlier tests would upset the exact counts.
class NoPicturesTest : public ::testing::Test {
protected:
    NoPicturesTest() {
        Log::setEcho(false);
        Log::Clear();
    }
};

TEST_F(NoPicturesTest, WithNoContextCurrentTheBackendDrawsNothingAndTheLogSaysSoOnce) {
    const std::unique_ptr<RenderBackend> first = CreateBackendForCurrentContext();
    // Two backends are made because the message must appear once in all, not once for each.
    const std::unique_ptr<RenderBackend> second = CreateBackendForCurrentContext();
    EXPECT_FALSE(first->draws());
    EXPECT_FALSE(second->draws());
    first->BeginFrame(640, 360);  // and drawing with it is harmless
    first->EndFrame();
    int said = 0;
    for (const LogEntry& entry : Log::entries())
        said += entry.message == "No pictures: the GL context cannot run the renderer; the game runs without drawing";
    EXPECT_EQ(said, 1);
}

TEST_F(NoPicturesTest, AnOffscreenPictureOfASizeTheContextCannotHoldIsRefusedEachTime) {
    // A zero side, a negative side and one of 1048576 pixels, each paired with a valid side so
    // that a single bad side is enough.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, -1}, {1 << 20, 10}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Log::Clear();
        EXPECT_EQ(OffscreenRenderer::Create(width, height), nullptr);
        ASSERT_EQ(Log::entries().size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(Log::entries()[0].message.rfind("No offscreen picture: a picture of ", 0), 0u);
    }
    // The smallest possible picture still works, also after the refusals.
    EXPECT_NE(OffscreenRenderer::Create(1, 1), nullptr);
}

}  // namespace
}  // namespace engine
