/*
 * Reads a typeface with FreeType and turns it into glyph atlases, one texture per pixel size.
 * AtlasFor looks in the cache and calls Rasterise on a miss, which renders the glyphs, packs them
 * in rows and records where each one lies. The sizes share one FreeType face, whose size setting
 * and glyph slot are overwritten by each rasterisation, so the pixels are copied out as they are
 * made.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/FontLookup.h"

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string family;

    // The face goes before the library that made it. Either may be null when Load gave up halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

constexpr char kUiFamily[] = "DejaVu Sans";
constexpr int kPadding = 1;  // empty pixels round each glyph, so filtering never reaches a neighbour

// FreeType gives these measures in 64ths of a pixel: 832 becomes 13.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// A glyph's coverage as FreeType rendered it, before it has a place in the atlas.
struct GlyphPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // row by row, top row first
};

// Returns the pixels and fills in the glyph's advance and box. A character that fails to load
// leaves the glyph as it was and the picture empty.
GlyphPicture RenderGlyph(FT_Face face, char32_t character, Glyph& glyph) {
    GlyphPicture picture;
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) return picture;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Set before the test for an empty bitmap, so a space still moves the pen.
    glyph.advance = FromFixed(slot->advance.x);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return picture;
    picture.width = static_cast<int>(bitmap.width);
    picture.height = static_cast<int>(bitmap.rows);
    picture.coverage.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // Rows are copied one at a time because pitch, the step between rows in FreeType's buffer, can
    // differ from the width.
    for (int row = 0; row < picture.height; ++row)
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, picture.width,
                    picture.coverage.begin() + static_cast<std::ptrdiff_t>(row) * picture.width);
    // The box is relative to the pen on the baseline, with y upwards: a bitmap_top of 7 with 10
    // rows spans -3 to 7, reaching below the line.
    glyph.boxMin = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - picture.height)};
    glyph.boxMax = {static_cast<float>(slot->bitmap_left + picture.width), static_cast<float>(slot->bitmap_top)};
    return picture;
}

// ASCII fills the first indices and Latin-1 follows directly, skipping the codes between the two
// ranges. Glyphs are stored under this index, so code that looks them up must use the same order.
char32_t CharacterAt(int index) {
    constexpr int kAsciiCount = GlyphAtlas::kLastAscii - GlyphAtlas::kFirstAscii + 1;
    return index < kAsciiCount ? GlyphAtlas::kFirstAscii + index : GlyphAtlas::kFirstLatin1 + (index - kAsciiCount);
}

// The narrowest power-of-two width (at least 256) that holds the widest glyph and
// leaves the shelves about as tall as they are wide.
int AtlasWidth(const std::vector<GlyphPicture>& pictures) {
    long area = 0;
    int widest = 0;
    for (const GlyphPicture& p : pictures) {
        area += static_cast<long>(p.width + kPadding) * (p.height + kPadding);
        widest = std::max(widest, p.width + 2 * kPadding);
    }
    // An area of 100000 asks for 150000 with the spare half: 256 squared is 65536, too little, so
    // the width becomes 512.
    int width = 256;
    while (width < Texture::kMaxSize && (width < widest || static_cast<long>(width) * width < area * 3 / 2)) width *= 2;
    return width;
}

}  // namespace

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::shared_ptr<const Font> Font::Default(std::string& whyNot) {
    // Static like the font, so that later calls can repeat the reason for a failure. The lookup
    // runs once, and a failure is not tried again.
    static std::string why;
    static const std::shared_ptr<const Font> font = [] {
        const std::string file = FindFontFile(kUiFamily, why);
        return file.empty() ? nullptr : Load(file, why);
    }();
    whyNot = why;
    return font;
}

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string& whyNot) {
    // Face owns both handles from here on, so each early return below releases whatever was
    // opened.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        whyNot = "FreeType does not start";
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
        whyNot = "FreeType cannot read the font file '" + path + "'";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face)) {
        whyNot = "the font file '" + path + "' has no outlines to scale";
        return nullptr;
    }
    face->family = face->face->family_name ? face->face->family_name : path;
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<const Font>(new Font(std::move(face)));
}

const GlyphAtlas& Font::AtlasFor(int pixelSize) const {
    const int size = std::clamp(pixelSize, 1, kLargestAtlasSize);
    auto found = atlases_.find(size);
    // A map keeps its elements in place when others are added, so references handed out earlier
    // stay valid.
    if (found == atlases_.end()) found = atlases_.emplace(size, Rasterise(size)).first;
    return found->second;
}

GlyphAtlas Font::Rasterise(int pixelSize) const {
    FT_Face face = face_->face;
    GlyphAtlas atlas;
    atlas.pixelSize = pixelSize;
    // Must precede the metrics and the glyphs, which all depend on the current size; a width of 0
    // means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    atlas.ascender = FromFixed(face->size->metrics.ascender);
    atlas.descender = FromFixed(face->size->metrics.descender);
    atlas.lineHeight = FromFixed(face->size->metrics.height);

    // All glyphs are rendered before any is placed, since the atlas width depends on their total
    // area and the widest one.
    std::vector<GlyphPicture> pictures(GlyphAtlas::kGlyphCount);
    for (int i = 0; i < GlyphAtlas::kGlyphCount; ++i) pictures[i] = RenderGlyph(face, CharacterAt(i), atlas.glyphs[i]);

    // Shelves left to right, top to bottom, in the order of the characters.
    const int width = AtlasWidth(pictures);
    std::vector<glm::ivec2> places(pictures.size());
    glm::ivec2 pen(kPadding);
    int shelfHeight = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // At width 256 with the pen at 250, a glyph 8 wide would end at 259 with its padding, so
        // it opens a new shelf below the tallest glyph of this one.
        if (pen.x + pictures[i].width + kPadding > width) {
            pen = {kPadding, pen.y + shelfHeight + kPadding};
            shelfHeight = 0;
        }
        places[i] = pen;
        pen.x += pictures[i].width + kPadding;
        shelfHeight = std::max(shelfHeight, pictures[i].height);
    }
    const int height = std::min(pen.y + shelfHeight + kPadding, Texture::kMaxSize);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    // Every pixel is white and only opacity carries the shape, so filtering at a glyph's edge
    // blends in no dark colour.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    const glm::vec2 textureSize(static_cast<float>(width), static_cast<float>(height));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const GlyphPicture& p = pictures[i];
        Glyph& glyph = atlas.glyphs[i];
        // A glyph without pixels, or one past the height limit, gets an empty box but keeps its
        // advance, so the text after it stays in place.
        if (p.width == 0 || places[i].y + p.height > height) {
            glyph.boxMin = glyph.boxMax = glm::vec2(0.0f);
            continue;
        }
        for (int row = 0; row < p.height; ++row)
            for (int column = 0; column < p.width; ++column)
                rgba[(static_cast<std::size_t>(places[i].y + row) * width + places[i].x + column) * 4 + 3] =
                    p.coverage[static_cast<std::size_t>(row) * p.width + column];
        // Row 0 of the pixels is the top, so uvMin belongs to the upper left corner while boxMin
        // is the lower left one.
        glyph.uvMin = glm::vec2(places[i]) / textureSize;
        glyph.uvMax = glm::vec2(places[i] + glm::ivec2(p.width, p.height)) / textureSize;
    }
    atlas.texture = std::make_shared<Texture>();
    atlas.texture->name = "Glyphs of " + face_->family + " at " + std::to_string(pixelSize) + " px";
    atlas.texture->SetPixels(width, height, rgba);
    return atlas;
}

}  // namespace engine
