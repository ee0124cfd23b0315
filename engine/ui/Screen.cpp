/*
 * Keeps one size for the whole process in a function-local static, which the getter copies and the
 * setter overwrites.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

glm::vec2& screenSize() {
    static glm::vec2 size = Screen::kDefaultSize;
    return size;
}

}  // namespace

glm::vec2 Screen::size() { return screenSize(); }

void Screen::setSize(glm::vec2 pixels) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
        Log::Warning("Screen: refused a size below one pixel");
        return;
    }
    screenSize() = pixels;
}

}  // namespace engine
