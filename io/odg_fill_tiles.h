#pragma once
// The tiles of a repeated bitmap fill at the size the document gives them: the records tile a
// fill picture at one pixel a point, so a tile of another size is a picture of its own, made
// from the document's picture beside it.

#include <filesystem>
#include <optional>
#include <string>

#include "core/decoded_picture.h"

namespace tivaro {

// A tile's size in whole points, and where the picture starts in it (the picture's tiles lie
// shifted by that against the records' own, whose corner is at the box's centre).
struct TileSize {
    int width = 0;
    int height = 0;
    int shift_x = 0;
    int shift_y = 0;
};

// The picture scaled to the tile size, shifted, and written as a PNG file beside source (named
// after it, the size and the shift); its path, or nothing when it could not be made or written.
// A tile of the picture's own size and no shift needs none: source is returned.
std::optional<std::filesystem::path> tile_picture_file(const std::filesystem::path& source,
                                                       const DecodedPicture& picture, TileSize tile);

}  // namespace tivaro
