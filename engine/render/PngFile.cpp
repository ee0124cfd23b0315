/*
 * Moves pictures between memory and PNG files through libpng's simplified API, as tightly packed
 * RGBA rows. Writing checks the picture, encodes it to a side file and renames that; reading
 * parses the header, checks the size and only then decodes. Failures both ways are logged through
 * one helper and come back as false.
 */
#include "engine/render/PngFile.h"

#include <cstdio>
#include <string_view>

#include <png.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Pictures larger than this on a side are refused before their pixels are decoded.
constexpr png_uint_32 kMaxReadSide = 16384;

void Refuse(std::string_view what, const std::string& path, std::string_view fault) {
    Log::Error(std::string(what) + " '" + path + "': " + std::string(fault));
}

}  // namespace

bool WritePng(const std::string& path, const Picture& image) {
    // A negative side wraps to a huge count here, but the sign tests below refuse it before the
    // count is compared. A 2x3 picture must hold 24 bytes.
    const auto pixelBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixelBytes) {
        Refuse("Cannot write picture", path, "it has no pixels or its pixels do not match its size");
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written beside the target and moved over it, so a failed write leaves no half picture.
    const std::string partial = path + ".part";
    if (!png_image_write_to_file(&png, partial.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Refuse("Cannot write picture", path, png.message);
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        Refuse("Cannot write picture", path, "the finished file could not be moved into place");
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Picture& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Refuse("Cannot read picture", path, png.message);
        return false;
    }
    if (png.width > kMaxReadSide || png.height > kMaxReadSide) {
        // Giving up between begin and finish would leave libpng's read state allocated, so it is
        // released by hand; width and height stay readable for the message.
        png_image_free(&png);
        Refuse("Cannot read picture", path,
               "it is " + std::to_string(png.width) + "x" + std::to_string(png.height) + ", larger than " +
                   std::to_string(kMaxReadSide) + " on a side");
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which takes the channel count from it: at the limit, 16384 x
    // 16384 x 4 is 1 GiB.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        Refuse("Cannot read picture", path, png.message);
        // Some rows may already be decoded, so the caller gets an empty picture; the earlier
        // refusals leave its old one untouched.
        image = Picture{};
        return false;
    }
    return true;
}

}  // namespace engine
