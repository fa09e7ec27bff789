#pragma once
// PNG files made byte by byte, for readers' tests of what a file claims before its pixels.

#include <cstdint>
#include <string>

namespace tivaro::test {

// The start of a PNG file that claims width x height pixels, and the first bytes of its data:
// what a decompression bomb shows before its data.
std::string png_claiming(std::uint32_t width, std::uint32_t height);

}  // namespace tivaro::test
