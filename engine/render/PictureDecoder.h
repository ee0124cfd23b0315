#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

// The largest width or height a downloaded picture may have.
inline constexpr int kMaxPictureSide = 2048;

// The pixels of a PNG or JPEG file held in memory, as 8-bit RGBA with the top row first.
// The file's size is read before anything is decoded: bytes that are empty, not a PNG
// or a JPEG, damaged, or a picture wider or taller than kMaxPictureSide give nothing,
// with `why` saying which.
std::optional<Picture> DecodePicture(std::string_view bytes, std::string& why);

}  // namespace engine
