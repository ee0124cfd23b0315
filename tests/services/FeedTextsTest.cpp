// How alike two names are, what a rating fills, and the feed's texts made safe to show.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/MoreGamesNameMatch.h"
#include "services/MoreGamesRating.h"
#include "services/MoreGamesText.h"

namespace {

TEST(MoreGamesNameMatchTest, CountsPositionsWhereBothNamesHaveTheSameUnit) {
    struct Case {
        const char* product;
        const char* game;
        int shared;
    };
    const std::vector<Case> cases = {
        {"Velocor", "Velocor", 7},
        {"Velocor", "Velocor Coaster Tycoon", 7},  // only the product name's length counts
        {"Velocor Coaster", "Velocor", 7},
        {"Velocor", "velocor", 6},                 // exact: case matters
        {"Velocor", "", 0},
        {"", "Velocor", 0},
        {"abcdef", "xbxdxf", 3},                   // position by position, not in a run
        {"Ab", "bA", 0},
        {"Caf\xC3\xA9 Run", "Caf\xC3\xA9 Ran", 7},  // é is one unit
        {"\xF0\x9F\x8E\xA2 Ride", "\xF0\x9F\x8E\xA1 Ride", 6},  // a roller coaster and a Ferris wheel share one surrogate
        {"x\xFFy", "x\xFEy", 3},                   // stray bytes are both U+FFFD
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoreGamesNameMatch::SharedPositions(c.product, c.game), c.shared) << c.product << " / " << c.game;
}

TEST(MoreGamesRatingTest, ARatingOfZeroToFiveFillsItsFifthOfTheBarAndAnythingElseLeavesItFull) {
    struct Case {
        std::string text;
        float fill;
    };
    const std::vector<Case> cases = {
        {"4.5", 0.9f}, {"5", 1.0f}, {"0", 0.0f}, {"2.5", 0.5f}, {" 3\n", 0.6f}, {"+1", 0.2f}, {"5.0", 1.0f},
        {"5.01", 1.0f}, {"-0.1", 1.0f}, {"", 1.0f}, {"  ", 1.0f}, {"4,5", 1.0f}, {"four", 1.0f}, {"4.5 stars", 1.0f},
        {"nan", 1.0f}, {"inf", 1.0f}, {"1e400", 1.0f}, {"0x4", 1.0f},
    };
    for (const Case& c : cases) {
        const float fill = MoreGamesRating::StarFill(c.text);
        EXPECT_FLOAT_EQ(fill, c.fill) << "'" << c.text << "'";
    }
    EXPECT_EQ(MoreGamesRating::Parse("5.01"), std::nullopt);
    EXPECT_EQ(MoreGamesRating::Parse("5"), 5.0f);
}

TEST(MoreGamesTextTest, ExcerptsStopBeforeACharacterThatWouldNotFitWhole) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string excerpt;
    };
    const std::vector<Case> cases = {
        {"abcdef", 4, "abcd"},
        {"abc", 3, "abc"},
        {"abc", 0, ""},
        {"ab\xC3\xA9", 3, "ab"},          // é takes two bytes
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
        {"a\xFF", 3, "a"},                // the stray byte's U+FFFD takes three
        {"a\xFF", 4, "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoreGamesText::Excerpt(c.text, c.maxBytes), c.excerpt) << c.text << " in " << c.maxBytes;
}

TEST(MoreGamesTextTest, OnlyValidSequencesSurvive) {
    struct Case {
        std::string text;
        std::string valid;
    };
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA2", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA2"},  // two, three and four bytes
        {"\xC3", r},                       // cut short at the end
        {"\xC3" "a", r + "a"},             // cut short before an ASCII letter
        {"\xC0\xAF", r + r},               // an overlong '/'
        {"\xED\xA0\x80", r + r + r},       // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\x80", r},
    };
    for (const Case& c : cases) EXPECT_EQ(MoreGamesText::ValidUtf8(c.text), c.valid);
    EXPECT_EQ(MoreGamesText::Utf16("\xF0\x9F\x8E\xA2"), (std::u16string{0xD83C, 0xDFA2}));
}

}  // namespace
