// libFuzzer target: any bytes read as the more-games feed. The reader must never crash,
// hang or leak, and what it makes of the bytes must hold together: every per-slot array
// has ElementLength slots, no more slots are filled than there are games, and every text
// kept is valid UTF-8 (labels, object names and the log take them as they are).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "services/MoreGamesFeed.h"
#include "services/MoreGamesText.h"

namespace {

constexpr std::string_view kOwnIdentifier = "com.velocor.rollercoaster";

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void CheckSlots(const MoreGamesFeed::Reading& reading) {
    const MoreGamesFeed::Slots& slots = reading.slots;
    Require(slots.ElementLength >= 0);
    Require(slots.count >= 0 && slots.count <= slots.ElementLength);
    Require(reading.games.size() == static_cast<std::size_t>(slots.ElementLength));
    Require(reading.document.has_value() || (slots.ElementLength == 0 && !slots.complete));
    Require(slots.complete == slots.fault.empty());
    const auto n = static_cast<std::size_t>(slots.ElementLength);
    for (const std::vector<std::string>* field : {&slots.GameIcon, &slots.GameScreenshot, &slots.PlayStoreLink,
                                                  &slots.GameName, &slots.GameBundleIds, &slots.RattingNum}) {
        Require(field->size() == n);
        for (const std::string& text : *field) Require(MoreGamesText::ValidUtf8(text) == text);
    }
    for (std::size_t slot = 0; slot < n; ++slot) {
        Require(slots.GameBundleIds[slot] != kOwnIdentifier);
        // Slots fill from 0 up: one with a text is among the first count.
        if (!slots.PlayStoreLink[slot].empty()) Require(static_cast<int>(slot) < slots.count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckSlots(MoreGamesFeed::Read(text, kOwnIdentifier));
    // The log keeps every line in memory; the reader's warnings are not what is tested.
    engine::Log::Clear();
    return 0;
}
