// Reading the characters of a label's UTF-8 text, well formed or not.
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace {

TEST(TextLayout, CharactersAreReadFromUtf8AndABrokenByteReadsAsOneReplacementCharacter) {
    struct Case {
        std::string_view text;
        char32_t character;
        std::size_t length;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9t\xC3\xA9", U'\u00E9', 2},  // été
        {"\xE2\x82\xAC", U'\u20AC', 3},        // the euro sign, past what the atlas holds
        {"\xF0\x9F\x8E\xA2", U'\U0001F3A2', 4},
        {"\xC3", U'\uFFFD', 1},          // cut short at the end of the text
        {"\x80X", U'\uFFFD', 1},         // a continuation byte with no lead
        {"\xE2\x82X", U'\uFFFD', 1},     // a lead whose continuation is missing
        {"\xC0\xAF", U'\uFFFD', 1},      // an overlong form of '/'
        {"\xFF", U'\uFFFD', 1},
    };
    for (const Case& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(engine::NextCharacter(c.text, at), c.character) << "case of " << c.text.size() << " bytes";
        EXPECT_EQ(at, c.length);
    }
}

}  // namespace
