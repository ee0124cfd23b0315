#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture of 8-bit RGBA pixels, the top row first, shown on materials. Shared between
// materials as std::shared_ptr<Texture>; the version grows with every change, so the
// renderer uploads a texture once and again only after it changed.
class Texture {
public:
    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes: red, green, blue, opacity of each pixel, row by row.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }

    // Takes a copy of the pixels. A size that is not positive, or pixels that do not
    // hold exactly width × height × 4 bytes, is refused with a log line naming the
    // texture; the texture keeps what it had. Returns whether the pixels were taken.
    bool SetPixels(int width, int height, std::span<const std::uint8_t> rgba);

    // The largest side a texture may have; larger pictures are refused.
    static constexpr int kMaxSize = 8192;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
