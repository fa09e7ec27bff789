#pragma once
// Reading picture files into the pixels the program draws: PNG, JPEG, GIF, BMP and TIFF through
// gdk-pixbuf, IFF ILBM through our own decoder. The pixels are cairo's ARGB32 (native-endian,
// premultiplied alpha, rows of exactly width pixels, top row first); pictures without alpha are
// opaque.

#include <string>

#include "core/object_record.h"

namespace tivaro {

// The largest pictures the program takes. cairo makes images of up to 32767 pixels a side, but
// draws those near that size blank once they are scaled (its pixel library's fixed-point
// coordinates run out under the filter: measured, 32751 pixels and more); a side of 32000 draws
// at every scale. More pixels than MaxPicturePixels are more than any page needs (an A3 page at
// 600 dots per inch has 70 million).
inline constexpr int MaxPictureSide = 32000;
inline constexpr long long MaxPicturePixels = 100'000'000;

// The ways a picture load ends.
enum class PictureOutcome {
    Loaded,      // pixels and size are set
    CannotOpen,  // the file cannot be read, or is no picture of a kind the program reads
    NoPicture,   // a picture file of a known kind whose picture cannot be decoded (damaged)
    NoMemory,    // decoded, but its pixels do not fit in memory
};

struct PictureFile {
    PictureOutcome outcome = PictureOutcome::CannotOpen;
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    std::string message;  // what went wrong, naming the file, for every outcome but Loaded
    // For a JPEG or PNG file, the identity of the bytes the pixels were decoded from, and those
    // bytes when a file output may embed them in place of the pixels (the picture shown as the
    // file stores it). Empty for the other kinds.
    PictureSource source;
};

PictureFile read_picture_file(const std::string& path);

// The whole file; false with error set (the cause alone) when it cannot be read.
bool read_file_bytes(const std::string& path, std::string& bytes, std::string& error);

// Applies a picture effect (core/decoded_picture.h) to the pixels. Alpha is kept; the colours are
// changed as they look, before premultiplication.
void apply_picture_effect(PixelBuffer& pixels, PictureEffect effect, int value);

// One ARGB32 pixel from straight (not premultiplied) components.
std::uint32_t premultiplied_pixel(unsigned red, unsigned green, unsigned blue, unsigned alpha);

}  // namespace tivaro
