#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "progress/SelectionValues.h"
#include "progress/RideCounters.h"

// Every test starts as a fresh install on a fresh start of the game: an empty store in
// memory and the process-wide values as start-up leaves them.
class ProgressFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store);
        SelectionValues::ResetForGameStart();
        RideCounters::ResetForGameStart();
    }

    engine::SettingsStore store;
};
