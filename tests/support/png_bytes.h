#pragma once
// PNG files made byte by byte, for readers' tests of what a file claims before its pixels.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tivaro::test {

// The start of a PNG file that claims width x height pixels, and the first bytes of its data:
// what a decompression bomb shows before its data.
std::string png_claiming(std::uint32_t width, std::uint32_t height);

// Writes a whole PNG of width x height grey pixels, made row by row: a few hundred kilobytes
// that decode to hundreds of megabytes (a few times more, written in a third of the time, at
// zlib's fastest level 1). False when it could not be written.
bool write_grey_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height,
                    int compression_level = 9);

// How a PNG made by png_file stores its pixels: the colour type and bit depth of its header
// (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA), whether its rows come in the seven
// interlaced passes, and its PLTE and tRNS chunks' data where it has them.
struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int colour_type = 2;
    int bit_depth = 8;
    bool interlaced = false;
    std::string palette{};
    std::string transparency{};
};

// A whole PNG laid out as asked whose pixel (x, y) has the samples `samples` gives, one for each
// channel of the colour type as the file stores them (a palette index for a palette).
std::string png_file(const PngLayout& layout,
                     const std::function<std::vector<unsigned>(std::uint32_t, std::uint32_t)>& samples);

}  // namespace tivaro::test
