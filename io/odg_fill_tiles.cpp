/*
 * Makes a PNG tile of a decoded picture at a given size and shift, beside the source file, and
 * reuses a tile already written under the same name. A cairo pattern on the picture's pixels maps
 * each tile pixel to the picture, is set to repeat and is painted onto a new image surface, which
 * is then written out.
 */
#include "io/odg_fill_tiles.h"

#include <cairo.h>

#include <string>
#include <system_error>

#include "render/cairo_holders.h"
#include "render/picture_surfaces.h"

namespace tivaro {
namespace {

// No tile of a real document comes near it; a larger one is no tile worth a file.
constexpr int LargestTile = 4096;

}  // namespace

std::optional<std::filesystem::path> tile_picture_file(const std::filesystem::path& source,
                                                       const DecodedPicture& picture, TileSize tile)
{
    // A tile equal to the picture with no shift needs no file of its own.
    if (tile.width == picture.width() && tile.height == picture.height() && tile.shift_x == 0 && tile.shift_y == 0) {
        return source;
    }
    if (tile.width < 1 || tile.height < 1 || tile.width > LargestTile || tile.height > LargestTile ||
        picture.width() < 1 || picture.height() < 1) {
        return std::nullopt;
    }
    std::filesystem::path file = source;
    // For a source "fill.png" and a 30x20 tile shifted by 5,0, the tile is
    // "fill-tile-30x20+5+0.png".
    file.replace_filename(source.stem().string() + "-tile-" + std::to_string(tile.width) + "x" +
                          std::to_string(tile.height) + "+" + std::to_string(tile.shift_x) + "+" +
                          std::to_string(tile.shift_y) + ".png");
    std::error_code exists_error;
    // A failed check counts as no file, so the tile is made again.
    if (std::filesystem::exists(file, exists_error)) {
        return file;
    }
    SurfaceHolder scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height));
    if (cairo_surface_status(scaled.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    {
        ContextHolder cr(cairo_create(scaled.get()));
        cairo_matrix_t to_picture;
        // For a 60x40 picture and a 30x20 tile, each tile pixel covers two picture pixels each
        // way.
        cairo_matrix_init_scale(&to_picture, static_cast<double>(picture.width()) / tile.width,
                                static_cast<double>(picture.height()) / tile.height);
        // The shift is added in tile pixels before the scaling: tile point (x, y) maps to ((x +
        // shift_x) * sx, (y + shift_y) * sy).
        cairo_matrix_translate(&to_picture, tile.shift_x, tile.shift_y);
        const PictureSurface pixels = picture_surface_for(cr.get(), picture, to_picture);
        if (pixels.surface == nullptr) {
            return std::nullopt;
        }
        PatternHolder pattern(cairo_pattern_create_for_surface(pixels.surface));
        cairo_matrix_t scale;
        cairo_matrix_init_scale(&scale, pixels.scale_x, pixels.scale_y);
        cairo_matrix_t to_source;
        // Tile to picture first, then picture to the pixel surface's own scale.
        cairo_matrix_multiply(&to_source, &to_picture, &scale);
        cairo_pattern_set_matrix(pattern.get(), &to_source);
        // The tile's edges meet the next tile's: the picture repeats beyond its own edges.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr.get(), pattern.get());
        cairo_paint(cr.get());
    }
    if (cairo_surface_write_to_png(scaled.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        // A PNG left half written is removed so the existence check above cannot reuse it.
        std::filesystem::remove(file, exists_error);
        return std::nullopt;
    }
    return file;
}

}  // namespace tivaro
