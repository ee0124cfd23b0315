#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/GlyphAtlas.h"

namespace engine {

// A typeface read with FreeType, and its glyph atlases: each pixel size is rasterised
// once, the first time it is asked for, and kept for the font's life.
class Font {
public:
    // Atlases are made up to this size; larger text is drawn from it, scaled up.
    static constexpr int kLargestAtlasSize = 128;

    // The UI's font, DejaVu Sans, found through fontconfig and read once per run; null
    // when it cannot be had, with the reason in whyNot.
    static std::shared_ptr<const Font> Default(std::string& whyNot);
    // The font in a file; null when FreeType cannot read it, with the reason in whyNot.
    static std::shared_ptr<const Font> Load(const std::string& path, std::string& whyNot);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The atlas for text of that height in pixels, clamped to 1..kLargestAtlasSize.
    const GlyphAtlas& AtlasFor(int pixelSize) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    GlyphAtlas Rasterise(int pixelSize) const;

    std::unique_ptr<Face> face_;
    mutable std::map<int, GlyphAtlas> atlases_;
};

}  // namespace engine
