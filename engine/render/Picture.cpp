/*
 * Reads single pixels out of tightly packed rows, four bytes to a pixel.
 */
#include "engine/render/Picture.h"

#include <cstddef>

namespace engine {

Color Picture::PixelAt(int x, int y) const {
    const auto pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // rgba can be shorter than width and height promise, so its size is checked too.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < pixelBytes) return Color::Clear();
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    constexpr float kScale = 1.0f / 255.0f;
    return {rgba[at] * kScale, rgba[at + 1] * kScale, rgba[at + 2] * kScale, rgba[at + 3] * kScale};
}

}  // namespace engine
