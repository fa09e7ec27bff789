#pragma once
// Decoding a PNG straight from its bytes at a reduced size: its rows are read one at a time and
// averaged into the smaller picture as they come, so that the picture at its full size is never
// held. A file of a few hundred kilobytes that claims a hundred million pixels costs what its
// reduced copy does.

#include <optional>
#include <string_view>

#include "core/decoded_picture.h"

namespace tivaro {

// What a PNG's header says: its size and whether its rows come in interlaced passes.
struct PngHeader {
    int width = 0;
    int height = 0;
    bool interlaced = false;
};

// The header of the PNG's bytes; none when they are no PNG or claim a picture larger than the
// program takes (MaxPictureSide, MaxPicturePixels).
std::optional<PngHeader> read_png_header(std::string_view bytes);

// The picture of the PNG's bytes reduced by the largest whole factor that leaves at least
// width x height (its own size at most), as premultiplied ARGB32 pixels; none when the bytes do
// not decode or are interlaced (whose passes each span the whole picture). Its size is what the
// result says.
std::optional<ScaledPixels> decode_png_at_least(std::string_view bytes, int width, int height);

}  // namespace tivaro
