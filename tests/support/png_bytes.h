#pragma once
// PNG files made byte by byte, for readers' tests of what a file claims before its pixels.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tivaro::test {

// The start of a PNG file that claims width x height pixels, and the first bytes of its data:
// what a decompression bomb shows before its data.
std::string png_claiming(std::uint32_t width, std::uint32_t height);

// Writes a whole PNG of width x height grey pixels, made row by row: a few hundred kilobytes
// that decode to hundreds of megabytes. False when it could not be written.
bool write_grey_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height);

}  // namespace tivaro::test
