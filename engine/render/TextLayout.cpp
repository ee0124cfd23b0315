/*
 * Decodes UTF-8 and lays text out as glyph quads. AddText first measures the whole block to place
 * its top, then walks the lines downwards, measuring each to find where its pen starts. Measuring
 * and drawing decode and skip characters alike, which keeps the alignment true. Glyph sizes are in
 * atlas pixels and are brought to box units by unitsPerPixel.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kInvalid = 0xFFFD;

// Control characters take no room and show nothing; the line break is handled apart.
bool Shows(char32_t character) { return character >= 0x20 && character != 0x7F; }

float LineWidth(std::string_view line, const GlyphAtlas& atlas) {
    float width = 0.0f;
    for (std::size_t at = 0; at < line.size();)
        if (const char32_t c = NextCharacter(line, at); Shows(c)) width += atlas.Find(c).advance;
    return width;
}

int LineCount(std::string_view text) {
    // Starts at 1 because breaks separate lines: empty text is one line and "a\n" is two, just as
    // the loop in AddText walks them.
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// 0 for the left (or bottom), 0.5 for the middle, 1 for the right (or top).
glm::vec2 AnchorFractions(TextAnchor alignment) {
    // Relies on the enum running row by row from the top, three to a row: value 5 is column 2, row
    // 1, which gives (1, 0.5).
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

// Needs at < text.size(). On a bad sequence only the lead byte is passed, so the bytes after it
// are read again on their own and a good character among them is not lost.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int following = lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
    if (following < 0 || at + following > text.size()) return kInvalid;
    // The mask keeps the lead byte's payload: C3 A9 has one following byte, so C3 & 1F is 3, and 3
    // << 6 | 29 gives E9, the letter é.
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kInvalid;
        character = (character << 6) | (next & 0x3F);
    }
    at += following;
    return character;
}

void AddText(UiDrawList& list, const UiPlacement& placement, const Rect& box, std::string_view text,
             TextAnchor alignment, const GlyphAtlas& atlas, float unitsPerPixel, glm::vec4 color) {
    const glm::vec2 fractions = AnchorFractions(alignment);
    // The block of lines runs from the first line's ascender to the last one's descender.
    const float lineHeight = atlas.lineHeight * unitsPerPixel;
    const float blockHeight =
        static_cast<float>(LineCount(text) - 1) * lineHeight + (atlas.ascender - atlas.descender) * unitsPerPixel;
    // In a box from 0 to 100 with a block 40 high, the top lands at 100, 70 or 40 for fractions 1,
    // 0.5 and 0. A block taller than its box spills over the edges by the same rule.
    const float blockTop = box.min.y + (box.size().y - blockHeight) * fractions.y + blockHeight;
    float baseline = blockTop - atlas.ascender * unitsPerPixel;
    // The <= gives text ending in a break its last, empty line; after the final line lineStart is
    // size + 1, which ends the loop.
    for (std::size_t lineStart = 0; lineStart <= text.size();) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        float pen = box.min.x + (box.size().x - LineWidth(line, atlas) * unitsPerPixel) * fractions.x;
        for (std::size_t at = 0; at < line.size();) {
            const char32_t c = NextCharacter(line, at);
            if (!Shows(c)) continue;
            const Glyph& glyph = atlas.Find(c);
            if (!glyph.blank()) {
                const glm::vec2 origin(pen, baseline);
                list.AddQuad(placement, origin + glyph.boxMin * unitsPerPixel, origin + glyph.boxMax * unitsPerPixel,
                             atlas.texture, glyph.uvMin, glyph.uvMax, color);
            }
            // Blank glyphs such as a space add no quad but still move the pen.
            pen += glyph.advance * unitsPerPixel;
        }
        baseline -= lineHeight;
        lineStart = lineEnd + 1;
    }
}

}  // namespace engine
