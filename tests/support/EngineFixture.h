#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

// A fresh engine per test, with the log kept quiet and empty. The engine is torn down
// in TearDown, while the test's own members (which components may write to) still live.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
    }

    // Runs frames of the given real length (1/60 s by default).
    void TearDown() override { owned_.reset(); }

    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
    }

    std::unique_ptr<engine::Engine> owned_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned_;
};

}  // namespace testsupport
