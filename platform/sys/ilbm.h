#pragma once
// Our decoder of IFF ILBM pictures (the Amiga's interleaved bitplanes): 1 to 8 planes with a
// colour map, extra half-bright and hold-and-modify modes, 24 and 32 planes of true colour,
// uncompressed or ByteRun1, with a mask plane or a transparent colour.

#include <string>
#include <string_view>

#include "core/object_record.h"

namespace tivaro {

// True when the bytes begin as an IFF ILBM file.
bool is_ilbm(std::string_view bytes);

struct IlbmPicture {
    bool ok = false;
    // Refused by the size its header gives (width and height are that size): nothing was decoded.
    bool too_large = false;
    int width = 0;
    int height = 0;
    PixelBuffer pixels;  // ARGB32, premultiplied
    std::string error;   // why not, when not ok
};

// Whether a picture of this size is more than the program takes.
using PictureSizeCheck = bool (*)(long long width, long long height);

// Decodes an ILBM file held in memory; every read is checked against the bytes given. A picture
// whose header gives a size that too_large refuses is refused before anything is allocated for
// it. Throws std::bad_alloc when the pixels do not fit in memory.
IlbmPicture decode_ilbm(std::string_view bytes, PictureSizeCheck too_large);

}  // namespace tivaro
