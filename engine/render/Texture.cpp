/*
 * Checks and stores a texture's pixels. Both checks come before any member changes, so a refusal
 * leaves size, pixels and version agreeing with one another.
 */
#include "engine/render/Texture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool Texture::SetPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        Log::Error("Texture '" + name + "' refused: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not within 1 to " + std::to_string(kMaxSize));
        return false;
    }
    // Multiplied as size_t after the size check, so the largest count is 8192 x 8192 x 4 =
    // 268435456 bytes.
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture '" + name + "' refused: " + std::to_string(rgba.size()) + " bytes given for " +
                   std::to_string(width) + "x" + std::to_string(height) + " pixels, which need " +
                   std::to_string(expected));
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(rgba.begin(), rgba.end());
    // Grows even when the new pixels equal the old ones, so each accepted call counts as a change.
    ++version_;
    return true;
}

}  // namespace engine
