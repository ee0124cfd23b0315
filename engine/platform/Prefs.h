#pragma once

#include <string>
#include <string_view>

#include "engine/platform/SettingsStore.h"

namespace engine {

// The settings store as game code sees it: static calls that forward to the one store
// the application installed with Use() (tests install a store in memory in their
// fixture). Until a store is installed, and after the installed one is destroyed, the
// calls go to a store in memory of Prefs' own, so they never reach a missing store.
//
//   Prefs::SetInt("TotalCash", Prefs::GetInt("TotalCash") + 50);
class Prefs {
public:
    Prefs() = delete;

    static void Use(SettingsStore& store);
    static SettingsStore& Store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

private:
    friend class SettingsStore;
    // A store being destroyed stops being the installed one.
    static void Release(const SettingsStore& store);
};

}  // namespace engine
