#pragma once
// The tiles of a repeated bitmap fill at the size the document gives them: the records tile a
// fill picture at one pixel a point, so a tile of another size is a picture of its own, made
// from the document's picture beside it.

#include <filesystem>
#include <optional>
#include <string>

#include "core/decoded_picture.h"

namespace tivaro {

// A tile's size in whole points.
struct TileSize {
    int width = 0;
    int height = 0;
};

// The picture scaled to the tile size and written as a PNG file beside source (named after it
// and the size); its path, or nothing when it could not be made or written. A tile of the
// picture's own size needs none: source is returned.
std::optional<std::filesystem::path> tile_picture_file(const std::filesystem::path& source,
                                                       const DecodedPicture& picture, TileSize tile);

}  // namespace tivaro
