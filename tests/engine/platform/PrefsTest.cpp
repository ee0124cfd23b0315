/*
 * Checks that the static Prefs calls reach whichever SettingsStore was installed last with Use,
 * and that Prefs still works once that store is gone.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(Prefs, ForwardsToTheInstalledStore) {
    SettingsStore store;
    Prefs::Use(store);
    Prefs::SetInt("TotalCash", 50);
    Prefs::SetFloat("RewardTimer", 1800.0f);
    Prefs::SetString("RemoveAds", "false");
    EXPECT_EQ(&Prefs::Store(), &store);
    EXPECT_EQ(store.GetInt("TotalCash"), 50);
    EXPECT_EQ(Prefs::GetFloat("RewardTimer"), 1800.0f);
    EXPECT_EQ(Prefs::GetString("RemoveAds"), "false");
    EXPECT_TRUE(Prefs::HasKey("TotalCash"));
    EXPECT_EQ(Prefs::GetInt("TotalScore", 3), 3);
}

TEST(Prefs, ADestroyedStoreIsNoLongerReached) {
    auto store = std::make_unique<SettingsStore>();
    Prefs::Use(*store);
    Prefs::SetInt("TotalCash", 50);
    // Kept only to compare addresses. After the reset, Prefs must answer from another store that
    // starts without the old key and still accepts writes.
    const SettingsStore* gone = store.get();
    store.reset();
    EXPECT_NE(&Prefs::Store(), gone);
    EXPECT_FALSE(Prefs::HasKey("TotalCash"));
    Prefs::SetInt("TotalCash", 7);
    EXPECT_EQ(Prefs::GetInt("TotalCash"), 7);
}

}  // namespace
}  // namespace engine
