/*
 * Turns characters into glyph slots, sending those outside the two ranges to the replacement's
 * slot.
 */
#include "engine/render/GlyphAtlas.h"

namespace engine {

int GlyphAtlas::IndexOf(char32_t character) {
    if (character >= kFirstAscii && character <= kLastAscii) return static_cast<int>(character - kFirstAscii);
    // Latin-1 follows the 95 ASCII slots, so 0xA0 gets 95 and 0xFF gets 190.
    if (character >= kFirstLatin1 && character <= kLastLatin1)
        return static_cast<int>(kLastAscii - kFirstAscii + 1 + (character - kFirstLatin1));
    return -1;
}

const Glyph& GlyphAtlas::Find(char32_t character) const {
    const int index = IndexOf(character);
    return glyphs[static_cast<std::size_t>(index >= 0 ? index : IndexOf(kReplacement))];
}

}  // namespace engine
