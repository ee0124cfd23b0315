#pragma once

#include <string>

#include "engine/render/Picture.h"

namespace engine {

// Writes the picture as an 8-bit RGBA PNG file, replacing one already there. A picture
// with no pixels, or one the file cannot take, is refused with a log line naming the
// file and the fault. Returns whether the file was written.
bool WritePng(const std::string& path, const Picture& image);

// Reads an 8-bit RGBA PNG (or any PNG, converted to 8-bit RGBA). A missing, damaged or
// oversized file gives false and a log line naming the file and the fault.
bool ReadPng(const std::string& path, Picture& image);

}  // namespace engine
