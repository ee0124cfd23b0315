// Downloaded picture files made into pixels: PNG exactly, JPEG closely, the largest
// side exactly at its limit, and everything else refused before any decoding.
#include "engine/render/PictureDecoder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {

// A picture whose every pixel differs from its neighbours, opacity included.
Picture Pattern(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Rows are written from the top, four bytes to a pixel. For the 3 x 2 picture used here every
    // value fits a byte: the last pixel is 90, 75, 75, 195. A picture more than a few pixels wide
    // would wrap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const int value : {x * 40 + 10, y * 70 + 5, (x + y) * 25, 255 - x * 30})
                picture.rgba.push_back(static_cast<std::uint8_t>(value));
    return picture;
}

std::string PngBytes(const Picture& picture) {
    // The process id keeps test processes running side by side from writing to the same file.
    // Calls within one process share the name, so the file is removed before returning.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velocor-decoder-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(WritePng(path.string(), picture));
    std::ostringstream bytes;
    // The stream is a temporary and closes at the end of this statement, before the file is
    // removed.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

std::string JpegBytes(const Picture& picture) {
    std::string bytes;
    // The encoder hands over its output in pieces, so each call has to append to the string passed
    // through the untyped pointer.
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // Four channels are given to match the layout of Picture, but JPEG stores no opacity, so the
    // fourth is dropped.
    EXPECT_TRUE(stbi_write_jpg_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(), 95));
    return bytes;
}

Picture Solid(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; ++i) picture.rgba.insert(picture.rgba.end(), {red, green, blue, 255});
    return picture;
}

class PictureDecoderTest : public ::testing::Test {
protected:
    PictureDecoderTest() { Log::setEcho(false); }
    // Receives the reason for a refusal from DecodePicture, and is shown when a decode fails
    // unexpectedly.
    std::string why;
};

TEST_F(PictureDecoderTest, APngGivesItsPixelsExactlyTopRowFirst) {
    const Picture original = Pattern(3, 2);
    // Goes through a real PNG file and back. The opacity differs from pixel to pixel, so
    // multiplying it into the colours or dropping it would show.
    const std::optional<Picture> decoded = DecodePicture(PngBytes(original), why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, original.rgba);
    EXPECT_EQ(why, "");
}

TEST_F(PictureDecoderTest, AJpegGivesItsPixelsCloselyAndOpaque) {
    // Top half red, bottom half blue, in blocks large enough for JPEG to keep them.
    Picture original = Solid(32, 32, 230, 20, 20);
    const Picture blue = Solid(32, 16, 20, 20, 230);
    // The offset skips 16 rows of 32 pixels at 4 bytes each, 2048 bytes, and the blue picture is
    // exactly as long as the rest.
    std::copy(blue.rgba.begin(), blue.rgba.end(), original.rgba.begin() + 32 * 16 * 4);
    const std::optional<Picture> decoded = DecodePicture(JpegBytes(original), why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_EQ(decoded->width, 32);
    ASSERT_EQ(decoded->height, 32);
    // Both samples lie well away from the border at row 16, where compression may mix the two
    // colours.
    const Color top = decoded->PixelAt(8, 4);
    const Color bottom = decoded->PixelAt(8, 28);
    EXPECT_GT(top.r, 0.8f);
    EXPECT_LT(top.b, 0.2f);
    EXPECT_GT(bottom.b, 0.8f);
    EXPECT_LT(bottom.r, 0.2f);
    EXPECT_EQ(top.a, 1.0f);
}

TEST_F(PictureDecoderTest, EachSideMayBeExactlyTheLimit) {
    // A long thin picture reaches the limit on one side with little data, and trying both
    // directions shows that width and height are checked alike.
    for (const auto& [width, height] : {std::pair{kMaxPictureSide, 1}, std::pair{1, kMaxPictureSide}}) {
        const std::optional<Picture> decoded = DecodePicture(PngBytes(Solid(width, height, 1, 2, 3)), why);
        ASSERT_TRUE(decoded) << why;
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        // The last pixel shows that the decoded data is right up to its end.
        const std::vector<std::uint8_t> lastPixel(decoded->rgba.end() - 4, decoded->rgba.end());
        EXPECT_EQ(lastPixel, (std::vector<std::uint8_t>{1, 2, 3, 255}));
        // The other side is 1, so the pixel count equals the limit in both cases.
        EXPECT_EQ(decoded->rgba.size(), std::size_t(kMaxPictureSide) * 4);
    }
}

TEST_F(PictureDecoderTest, ALargerSideIsRefusedBeforeDecoding) {
    // Only the header is kept: a decoder that read on would call the file damaged.
    constexpr std::size_t kSignatureAndHeader = 8 + 25;
    for (const auto& [width, height] : {std::pair{kMaxPictureSide + 1, 1}, std::pair{1, kMaxPictureSide + 1}}) {
        // The first 33 bytes are the PNG signature and the whole header chunk, which holds both
        // sides. No pixel data follows, so the message about size can come only from the header.
        const std::string header = PngBytes(Solid(width, height, 0, 0, 0)).substr(0, kSignatureAndHeader);
        EXPECT_FALSE(DecodePicture(header, why));
        EXPECT_EQ(why, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, larger than 2048 on a side");
    }
}

TEST_F(PictureDecoderTest, WhatIsNotAWholePngOrJpegIsRefused) {
    const std::string png = PngBytes(Pattern(3, 2));
    const std::string jpeg = JpegBytes(Solid(16, 16, 9, 9, 9));
    // A null reason marks files that begin correctly but are damaged later. For these only the
    // start of the message is fixed, as the rest may depend on the decoder.
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {"empty", "", "no bytes to make a picture of"},
             {"text", "<html>not found</html>", "neither a PNG nor a JPEG file"},
             {"gif", "GIF89a\x01\x00\x01\x00", "neither a PNG nor a JPEG file"},
             {"bmp", "BM\x3a\x00\x00\x00", "neither a PNG nor a JPEG file"},
             {"signature only", png.substr(0, 8), nullptr},
             {"png cut short", png.substr(0, png.size() / 2), nullptr},
             {"png with garbage after its signature", png.substr(0, 8) + std::string(200, '\x7f'), nullptr},
             {"jpeg cut short", jpeg.substr(0, 20), nullptr},
         }) {
        SCOPED_TRACE(c.name);
        // The same string is reused for every case, so each refusal has to replace the reason left
        // by the one before.
        EXPECT_FALSE(DecodePicture(c.bytes, why));
        if (c.why)
            EXPECT_EQ(why, c.why);
        else
            EXPECT_TRUE(why.starts_with("a damaged picture")) << why;
    }
}

}  // namespace
}  // namespace engine
