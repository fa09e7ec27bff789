// PNG files of every colour type drawn as gdk-pixbuf draws them, whether decoded whole or row by
// row into a reduced copy, and the reduced copy the average of the pixels it stands for.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/picture.h"
#include "platform/sys/picture_store.h"
#include "platform/sys/png_decode.h"
#include "scratch.h"
#include "tests/support/png_bytes.h"

namespace tivaro {
namespace {

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t pixel_at(const PixelBuffer& pixels, int width, int x, int y)
{
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
}

// An 8 x 8 picture of one colour on its left half and another on its right, in each of the ways a
// PNG stores its pixels: the page shows both colours where they are, as gdk-pixbuf decodes the
// file whole, at its full size and reduced; an interlaced one is decoded whole.
TEST(PngDecode, EveryKindOfPngShowsItsColours)
{
    const struct {
        const char* name;
        test::PngLayout layout;
        std::vector<unsigned> left, right;
        std::uint32_t left_shown, right_shown;
    } cases[] = {
        {"rgb",
         {.width = 8, .height = 8, .colour_type = 2, .bit_depth = 8},
         {200, 40, 90},
         {10, 250, 0},
         premultiplied_pixel(200, 40, 90, 255),
         premultiplied_pixel(10, 250, 0, 255)},
        {"palette with transparency",
         {.width = 8,
          .height = 8,
          .colour_type = 3,
          .bit_depth = 8,
          .palette = std::string("\xFF\0\0\0\0\xFF", 6),
          .transparency = "\xFF\x80"},
         {0},
         {1},
         0xFFFF0000u,
         premultiplied_pixel(0, 0, 255, 128)},
        {"palette of 2 bits",
         {.width = 8, .height = 8, .colour_type = 3, .bit_depth = 2, .palette = std::string("\0\0\0\x20\x40\x60", 6)},
         {0},
         {1},
         0xFF000000u,
         0xFF204060u},
        {"grey of 1 bit",
         {.width = 8, .height = 8, .colour_type = 0, .bit_depth = 1},
         {0},
         {1},
         0xFF000000u,
         0xFFFFFFFFu},
        {"grey and alpha",
         {.width = 8, .height = 8, .colour_type = 4, .bit_depth = 8},
         {100, 255},
         {200, 0},
         0xFF646464u,
         0x00000000u},
        {"rgb of 16 bits",
         {.width = 8, .height = 8, .colour_type = 2, .bit_depth = 16},
         {0xFFFF, 0, 0x8080},
         {0, 0x1234, 0xFFFF},
         0xFFFF0080u,
         0xFF0012FFu},
        {"rgba interlaced",
         {.width = 8, .height = 8, .colour_type = 6, .bit_depth = 8, .interlaced = true},
         {255, 0, 0, 255},
         {0, 0, 255, 128},
         0xFFFF0000u,
         premultiplied_pixel(0, 0, 255, 128)},
    };
    test::ScratchFolder scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes =
            test::png_file(c.layout, [&c](std::uint32_t x, std::uint32_t) { return x < 4 ? c.left : c.right; });
        const std::string path = scratch / (std::string(c.name) + ".png");
        write_file(path, bytes);
        PictureStore store;
        const StoredPicture read = store.read(path);
        ASSERT_NE(read.picture, nullptr) << read.message;
        const PixelBuffer& pixels = read.picture->pixels();
        EXPECT_EQ(pixel_at(pixels, 8, 1, 2), c.left_shown);
        EXPECT_EQ(pixel_at(pixels, 8, 6, 7), c.right_shown);
        EXPECT_EQ(pixels, read_picture_file(path).pixels) << "as the picture reader decodes it whole";
        EXPECT_EQ(read.picture->decoder() == nullptr, c.layout.interlaced) << "decoded when drawn unless interlaced";
        const std::optional<ScaledPixels> half = decode_png_at_least(bytes, 4, 4);
        if (c.layout.interlaced) {
            EXPECT_EQ(half, std::nullopt);
            continue;
        }
        ASSERT_TRUE(half);
        ASSERT_EQ(half->width, 4);
        ASSERT_EQ(half->height, 4);
        EXPECT_EQ(pixel_at(half->pixels, 4, 0, 3), c.left_shown);
        EXPECT_EQ(pixel_at(half->pixels, 4, 3, 0), c.right_shown);
    }
}

// Each pixel of the reduced copy is the average of the box of pixels it stands for, those at the
// right and bottom edges of fewer: a black and white checkerboard is grey throughout. The copy
// is the largest whole reduction that gives at least the size asked.
TEST(PngDecode, AReducedCopyAveragesTheBoxesItStandsFor)
{
    const std::string bytes = test::png_file(
        {.width = 10, .height = 7, .colour_type = 0, .bit_depth = 8},
        [](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{(x + y) % 2 == 0 ? 255u : 0u}; });
    const struct {
        int width, height, decoded_width, decoded_height;
    } sizes[] = {{1, 1, 2, 1}, {3, 3, 5, 4}, {4, 3, 5, 4}, {6, 3, 10, 7}, {10, 7, 10, 7}, {20, 20, 10, 7}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::optional<ScaledPixels> decoded = decode_png_at_least(bytes, size.width, size.height);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, size.decoded_width);
        EXPECT_EQ(decoded->height, size.decoded_height);
        ASSERT_EQ(decoded->pixels.size(), static_cast<std::size_t>(decoded->width * decoded->height));
        if (decoded->width != 5) {
            continue;
        }
        // Boxes of 2 x 2, and the last row's of 2 x 1, hold as much black as white.
        for (int y = 0; y < decoded->height; ++y) {
            for (int x = 0; x < decoded->width; ++x) {
                EXPECT_EQ(pixel_at(decoded->pixels, decoded->width, x, y), 0xFF808080u) << x << ", " << y;
            }
        }
    }
}

// A damaged file, one cut short and one claiming more than the program takes decode to nothing;
// libpng's errors end the decode, never the program.
TEST(PngDecode, DamagedFilesDecodeToNothing)
{
    const std::string whole =
        test::png_file({.width = 16, .height = 16, .colour_type = 2, .bit_depth = 8}, [](std::uint32_t, std::uint32_t) {
            return std::vector<unsigned>{1, 2, 3};
        });
    std::string bad_crc = whole;
    bad_crc[29] = static_cast<char>(bad_crc[29] ^ 0x55);
    const std::string cases[] = {whole.substr(0, whole.size() / 2),
                                 bad_crc,
                                 test::png_claiming(40000, 10),
                                 test::png_claiming(20000, 20000),
                                 "\x89PNG\r\n\x1a\n",
                                 ""};
    for (const std::string& bytes : cases) {
        EXPECT_EQ(decode_png_at_least(bytes, 4, 4), std::nullopt);
    }
    EXPECT_FALSE(read_png_header(test::png_claiming(20000, 20000)));
    const std::optional<PngHeader> claimed = read_png_header(test::png_claiming(10000, 10000));
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->width, 10000);
    EXPECT_EQ(decode_png_at_least(test::png_claiming(10000, 10000), 100, 100), std::nullopt);
}

}  // namespace
}  // namespace tivaro
