#pragma once

#include <string_view>

// How alike a promoted game's name is to this game's own product name: the number of
// positions, counted in 16-bit text units from the start, at which both names have the
// same unit. The card keeps away from games whose names agree this way at more than
// kMostSharedPositions positions, so it does not promote what looks like this very game.
namespace MoreGamesNameMatch {

inline constexpr int kMostSharedPositions = 10;

// Both names are UTF-8, read as MoreGamesText reads the feed's texts.
int SharedPositions(std::string_view productName, std::string_view gameName);

}  // namespace MoreGamesNameMatch
