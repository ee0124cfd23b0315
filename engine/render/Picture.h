#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A picture read back from the renderer: 8-bit RGBA pixels, the top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel x pixels from the left and y from the top, as a colour of 0 to 1;
    // transparent black outside the picture.
    Color PixelAt(int x, int y) const;
};

}  // namespace engine
