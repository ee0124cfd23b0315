/*
 * Compares two names position by position, with no attempt to line them up.
 */
#include "services/MoreGamesNameMatch.h"

#include <algorithm>

#include "services/MoreGamesText.h"

namespace MoreGamesNameMatch {

int SharedPositions(std::string_view productName, std::string_view gameName) {
    const std::u16string product = MoreGamesText::Utf16(productName);
    const std::u16string game = MoreGamesText::Utf16(gameName);
    // Units past the shorter name's end are not compared: "Sky Loop" and "Sky Hoop" share 7.
    const std::size_t common = std::min(product.size(), game.size());
    int shared = 0;
    for (std::size_t p = 0; p < common; ++p)
        if (product[p] == game[p]) ++shared;
    return shared;
}

}  // namespace MoreGamesNameMatch
