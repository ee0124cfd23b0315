#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace engine {

// One character's picture in a glyph atlas, in pixels of the atlas' size: the box of
// its picture from the pen's place on the baseline (y up), how far the pen moves on,
// and where the picture lies in the atlas texture.
struct Glyph {
    glm::vec2 boxMin{0.0f};
    glm::vec2 boxMax{0.0f};
    float advance = 0.0f;
    glm::vec2 uvMin{0.0f};  // the picture's top-left corner in the texture
    glm::vec2 uvMax{0.0f};  // and its bottom-right corner

    bool blank() const { return boxMax.x <= boxMin.x || boxMax.y <= boxMin.y; }
};

// The printable characters of Latin-1 (ASCII and its Western European letters)
// rasterised at one pixel size into one texture: white, with the coverage as opacity.
struct GlyphAtlas {
    static constexpr char32_t kFirstAscii = 0x20, kLastAscii = 0x7E;
    static constexpr char32_t kFirstLatin1 = 0xA0, kLastLatin1 = 0xFF;
    static constexpr int kGlyphCount = (kLastAscii - kFirstAscii + 1) + (kLastLatin1 - kFirstLatin1 + 1);
    static constexpr char32_t kReplacement = '?';

    // The index of a character among the glyphs, or -1 when the atlas does not hold it.
    static int IndexOf(char32_t character);
    // The character's glyph; a character the atlas does not hold shows as kReplacement.
    const Glyph& Find(char32_t character) const;

    int pixelSize = 0;
    float ascender = 0.0f;   // from the baseline up to the top of the tallest letters
    float descender = 0.0f;  // from the baseline down, negative
    float lineHeight = 0.0f;  // from one baseline to the next
    std::array<Glyph, kGlyphCount> glyphs{};
    TexturePtr texture;
};

}  // namespace engine
