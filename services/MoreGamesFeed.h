#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/XmlDocument.h"

// The makers' list of their other games, as the more-games feed reads it:
//
//   <MoreGames>
//     <Game>
//       <GameName>Sky Loop</GameName> <GameIcon>http://.../icon.png</GameIcon>
//       <PlayStoreLink>http://...</PlayStoreLink> <bundleid>com.example.skyloop</bundleid>
//       <GameScreenshot>http://.../shot.png</GameScreenshot> <Rating>4.5</Rating>   (both optional)
//     </Game>
//   </MoreGames>
//
// Every value is the element's whole text, as it stands. The entry of this very game (its
// package identifier, exactly) is left out, so the slots after it move up one and the last
// slot stays empty.
namespace MoreGamesFeed {

inline constexpr std::string_view kGamePath = "MoreGames/Game";

// The per-slot texts of a reading, filled from 0 up in the feed's order with this game's
// own entry left out; every array has ElementLength slots. MoreGameData holds them as its own.
struct SlotTexts {
    int ElementLength = 0;
    int count = 0;  // slots filled
    std::vector<std::string> GameIcon;
    std::vector<std::string> GameScreenshot;
    std::vector<std::string> PlayStoreLink;
    std::vector<std::string> GameName;
    std::vector<std::string> GameBundleIds;
    std::vector<std::string> RattingNum;
};

// One reading's slots, and whether it read to the end.
struct Slots : SlotTexts {
    // A Game without one of its four children ends the reading there: the slots before it
    // keep their texts, but no icon is fetched for a reading cut short.
    bool complete = false;
    std::string fault;  // why the reading was cut short
};

Slots ReadGames(const std::vector<engine::XmlElement>& games, std::string_view ownIdentifier);

// The feed's text read through: the document (none when the text does not parse, with
// the reason in slots.fault), its Game elements and their slots.
struct Reading {
    std::optional<engine::XmlDocument> document;
    std::vector<engine::XmlElement> games;
    Slots slots;
};

Reading Read(std::string_view text, std::string_view ownIdentifier);

}  // namespace MoreGamesFeed
