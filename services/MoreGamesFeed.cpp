/*
 * Turns the feed's raw text into parallel per-slot arrays. Read parses the text and selects the
 * Game elements; ReadGames then checks them in feed order and copies their texts into slots. A
 * failure in either step leaves complete false and puts the reason in slots.fault, so complete has
 * to be checked before the slots are taken as a whole reading.
 */
#include "services/MoreGamesFeed.h"

#include <optional>

#include "services/MoreGamesText.h"

namespace MoreGamesFeed {
namespace {

// The whole text of the element's first child of that name, when there is one.
std::optional<std::string> ChildText(const engine::XmlElement& game, std::string_view name) {
    const std::optional<engine::XmlElement> child = game.FirstChild(name);
    if (!child) return std::nullopt;
    return child->Text();
}

// A text kept for the labels, the names of objects and the log, which need valid UTF-8.
std::string Kept(const std::optional<std::string>& text) {
    return text ? MoreGamesText::ValidUtf8(*text) : std::string();
}

// Sized for the whole feed before any entry is read, so filling never grows an array and unused
// slots stay empty strings.
void MakeSlots(Slots& slots, int n) {
    slots.ElementLength = n;
    const auto size = static_cast<std::size_t>(n);
    for (std::vector<std::string>* field : {&slots.GameIcon, &slots.GameScreenshot, &slots.PlayStoreLink,
                                            &slots.GameName, &slots.GameBundleIds, &slots.RattingNum})
        field->assign(size, std::string());
}

}  // namespace

Slots ReadGames(const std::vector<engine::XmlElement>& games, std::string_view ownIdentifier) {
    Slots slots;
    MakeSlots(slots, static_cast<int>(games.size()));
    for (std::size_t entry = 0; entry < games.size(); ++entry) {
        const engine::XmlElement& game = games[entry];
        const std::optional<std::string> bundleId = ChildText(game, "bundleid");
        // Compared as raw text and before the required children are checked, so this game's own
        // entry may lack the others without ending the reading.
        if (bundleId && *bundleId == ownIdentifier) continue;
        const std::optional<std::string> icon = ChildText(game, "GameIcon");
        const std::optional<std::string> link = ChildText(game, "PlayStoreLink");
        const std::optional<std::string> name = ChildText(game, "GameName");
        if (!bundleId || !icon || !link || !name) {
            // Counts feed entries from 1, the own entry included, not slots: with this game first
            // and the third entry faulty, it says game 3 while count is 1.
            slots.fault = "game " + std::to_string(entry + 1) +
                          " lacks one of GameName, GameIcon, PlayStoreLink and bundleid";
            return slots;
        }
        const auto slot = static_cast<std::size_t>(slots.count);
        slots.GameIcon[slot] = Kept(icon);
        slots.PlayStoreLink[slot] = Kept(link);
        slots.GameName[slot] = Kept(name);
        slots.GameBundleIds[slot] = Kept(bundleId);
        slots.GameScreenshot[slot] = Kept(ChildText(game, "GameScreenshot"));
        slots.RattingNum[slot] = Kept(ChildText(game, "Rating"));
        ++slots.count;
    }
    // A feed with no entries gets here too and is complete with count 0.
    slots.complete = true;
    return slots;
}

Reading Read(std::string_view text, std::string_view ownIdentifier) {
    Reading reading;
    std::string why;
    reading.document = engine::XmlDocument::Parse(text, why);
    if (!reading.document) {
        reading.slots.fault = "the feed is not an XML document: " + why;
        return reading;
    }
    reading.games = reading.document->Select(kGamePath);
    reading.slots = ReadGames(reading.games, ownIdentifier);
    return reading;
}

}  // namespace MoreGamesFeed
