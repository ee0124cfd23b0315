/*
 * Forwards each static call to the store that Store() picks at that moment, so installing or
 * releasing one takes effect from the next call. Values are not carried over from one store to
 * another.
 */
#include "engine/platform/Prefs.h"

#include <cstdint>

namespace engine {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are the game's ints");

// Not owned: the caller of Use() keeps the store alive while it is installed.
SettingsStore* installed = nullptr;

SettingsStore& ownStore() {
    static SettingsStore store;
    return store;
}

}  // namespace

void Prefs::Use(SettingsStore& store) { installed = &store; }

SettingsStore& Prefs::Store() { return installed ? *installed : ownStore(); }

void Prefs::Release(const SettingsStore& store) {
    // Compared by address, so releasing a store that is not the installed one changes nothing.
    if (installed == &store) installed = nullptr;
}

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

}  // namespace engine
