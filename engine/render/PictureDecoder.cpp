/*
 * Turns PNG or JPEG bytes into RGBA pixels through stb_image, with the cheap checks first:
 * emptiness, signature and length, then the size in the header, and only then a full decode. A
 * refusal leaves its reason in why, and success clears it.
 */
#include "engine/render/PictureDecoder.h"

#include <climits>
#include <memory>

// The decoder is built here, for PNG and JPEG only, so nothing else it could read is
// reachable from the network.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {
namespace {

// The view's length is counted up to the first zero byte, so a signature containing one would be
// cut short here.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

const stbi_uc* BytesOf(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

// stb_image keeps just the latest failure reason, so this is called right after the call that
// failed.
std::string Damaged() {
    const char* reason = stbi_failure_reason();
    return std::string("a damaged picture") + (reason ? std::string(" (") + reason + ")" : std::string());
}

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, std::string& why) {
    if (bytes.empty()) {
        why = "no bytes to make a picture of";
        return std::nullopt;
    }
    if (!bytes.starts_with(kPngSignature) && !bytes.starts_with(kJpegSignature)) {
        why = "neither a PNG nor a JPEG file";
        return std::nullopt;
    }
    // stb_image takes the length as an int, which the cast below could not hold beyond this.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "a file too large to be a picture";
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads the header without decoding pixels, so an oversized picture is refused before its
    // pixels take up memory.
    if (!stbi_info_from_memory(BytesOf(bytes), length, &width, &height, &channels)) {
        why = Damaged();
        return std::nullopt;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, larger than " + std::to_string(kMaxPictureSide) + " on a side";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so the size below must not use it.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(BytesOf(bytes), length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        why = Damaged();
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    picture.rgba.assign(pixels.get(), pixels.get() + size);
    why.clear();
    return picture;
}

}  // namespace engine
