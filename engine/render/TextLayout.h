#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

// The next character of UTF-8 text from byte `at`, which it moves past it; a byte that
// does not start a well-formed character reads as U+FFFD and is passed alone.
char32_t NextCharacter(std::string_view text, std::size_t& at);

// Adds a quad per glyph of the text, laid out in the box (an element's own units) as a
// label shows it: a line for each '\n', every line placed by the alignment, the glyphs
// of the atlas at unitsPerPixel of the box per atlas pixel.
void AddText(UiDrawList& list, const UiPlacement& placement, const Rect& box, std::string_view text,
             TextAnchor alignment, const GlyphAtlas& atlas, float unitsPerPixel, glm::vec4 color);

}  // namespace engine
