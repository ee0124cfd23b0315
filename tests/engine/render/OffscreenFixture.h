#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

// A fresh engine and an offscreen picture of kSize × kSize pixels (odd, so the middle
// of the picture is the middle of a pixel). A machine without a GL context fails these
// tests: scripts/setup installs Mesa's software renderer, so CI always has one.
class OffscreenFixture : public testsupport::EngineFixture {
protected:
    static constexpr int kSize = 65;
    static constexpr int kMiddle = kSize / 2;

    void SetUp() override {
        engine::RenderSettings::Reset();
        offscreen = engine::OffscreenRenderer::Create(kSize, kSize, api());
        ASSERT_NE(offscreen, nullptr) << "no offscreen GL context; the log says why";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::RenderSettings::Reset();
    }

    virtual engine::gl::GlApi api() const { return engine::gl::GlApi::Desktop; }

    // Renders a frame and reads it back into `picture`.
    const engine::Picture& Shoot() {
        offscreen->Render();
        offscreen->ReadPixels(picture);
        return picture;
    }
    engine::Color At(int x, int y) const { return picture.PixelAt(x, y); }
    engine::Color Middle() const { return At(kMiddle, kMiddle); }

    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    engine::Picture picture;
};

}  // namespace rendertest
