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
    int width = 0;
    int height = 0;
    PixelBuffer pixels;  // ARGB32, premultiplied
    std::string error;   // why not, when not ok
};

// Decodes an ILBM file held in memory; every read is checked against the bytes given.
// Throws std::bad_alloc when the pixels do not fit in memory.
IlbmPicture decode_ilbm(std::string_view bytes);

}  // namespace tivaro
