#pragma once
// JPEG files in the forms other programs write them, made in code with libjpeg for the tests of
// what the program reads and what its file outputs carry: progressive or baseline, colours as
// YCbCr or RGB, with or without the marker that says which, whole or cut off.

#include <cstddef>
#include <filesystem>

namespace tivaro::test {

struct JpegForm {
    bool progressive = false;
    // The colours stored as RGB (components numbered "R", "G", "B"), as some scanners and
    // graphics programs do, rather than as YCbCr (numbered 1, 2, 3).
    bool rgb = false;
    // The marker that says how the colours are stored: JFIF for YCbCr, Adobe for RGB.
    bool marker = true;
    // The file cut off after this share of its bytes, as a download that broke off (0: whole).
    double cut_at = 0.0;
    // The size the frame header claims in place of the pixels coded (0: as coded): a file of a
    // few hundred bytes that says it holds a huge picture, its missing data grey when decoded.
    int claimed_width = 0;
    int claimed_height = 0;
};

// Writes a JPEG of width x height pixels, its left half red and its right half blue, in the
// form given; false when it could not be written.
bool write_test_jpeg(const std::filesystem::path& file, int width, int height, const JpegForm& form);

}  // namespace tivaro::test
