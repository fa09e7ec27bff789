#pragma once
// The page of camera photographs the benchmarks share: one 6000 x 4000 JPEG with a photograph's
// detail, made in code the first time a run asks for it (never kept in the repository), placed
// ten times on an A4 page, as a user places one photograph again and again. The program's side
// reads it through its picture store, decoded once for the ten records; the bare side draws the
// same placements with plain cairo calls from the same decoded pixels.

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/document.h"
#include "core/geometry.h"
#include "core/text_field.h"
#include "platform/sys/picture_store.h"
#include "tests/support/sample_photo.h"

namespace tivaro::bench {

inline constexpr int PhotoWidth = 6000;
inline constexpr int PhotoHeight = 4000;

// Where a placement lies: its top-left corner, its width in points and its turn in degrees. The
// last lies on top and covers the point (110, 110), where the drag benchmarks grab.
struct PhotoPlacement {
    float x, y, width, angle;
};
inline constexpr PhotoPlacement PhotoPlacements[] = {
    {40, 420, 250, 0},   {300, 420, 250, 0}, {40, 600, 250, 5}, {300, 600, 250, -5}, {330, 60, 220, 0},
    {330, 230, 220, 90}, {80, 250, 180, 12}, {200, 760, 60, 0}, {420, 780, 120, 0},  {60, 60, 200, 0},
};

// The photograph's file, written once a run into a folder of the run's own, removed at its end.
inline const std::filesystem::path& photo_file()
{
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tivaro-photo-bench-" + std::to_string(::getpid()));
        Folder()
        {
            std::filesystem::create_directories(path);
            if (!test::write_sample_photo(path / "camera.jpg", PhotoWidth, PhotoHeight)) {
                throw std::runtime_error("cannot write the sample photograph");
            }
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    static const std::filesystem::path file = folder.path / "camera.jpg";
    return file;
}

// The photograph as the program reads it.
inline PictureRef read_photo(PictureStore& store)
{
    StoredPicture read = store.read(photo_file().string());
    if (!read.picture) {
        throw std::runtime_error(read.message);
    }
    return read.picture;
}

// Appends the ten placements of the picture on page 1 as the picture command leaves a picture.
inline void add_photo_placements(Document& doc, const PictureRef& picture)
{
    for (const PhotoPlacement& p : PhotoPlacements) {
        const int index = append_object(doc);
        ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(index)];
        set_text(r.type_word, "bild");
        set_text(r.fill_picture, photo_file().string());
        set_text(r.line_picture, "-");
        set_text(r.path, "-");
        set_text(r.unit, "pt");
        r.page = 1;
        r.scale = 1.0f;
        r.fill_pixels = picture;
        r.fill_pixels_w = static_cast<float>(picture->width());
        r.fill_pixels_h = static_cast<float>(picture->height());
        r.x = p.x;
        r.y = p.y;
        r.extent_x = p.width;
        r.extent_y = p.width * r.fill_pixels_h / r.fill_pixels_w;
        r.angle = p.angle;
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.stroke_kind = 1;
        r.line_width = 0;
        r.fill_alpha = r.line_alpha = r.text_alpha = r.stop1_alpha = r.stop2_alpha = 255;
    }
}

// The bare side: the placements drawn straight from source, a surface whose pixels are the
// photograph's scaled by source_scale (1 for the decoded pixels themselves), each a rectangle
// filled with it in the picture's own turned and scaled space, as the program draws a picture.
inline void bare_draw_photos(cairo_t* cr, cairo_surface_t* source, double source_scale)
{
    for (const PhotoPlacement& p : PhotoPlacements) {
        const float height = p.width * PhotoHeight / static_cast<float>(PhotoWidth);
        cairo_save(cr);
        cairo_translate(cr, rotated_corner_x(p.width, height, p.x, p.y, p.angle),
                        rotated_corner_y(p.width, height, p.x, p.y, p.angle));
        cairo_rotate(cr, p.angle * DegToRad);
        cairo_scale(cr, p.width / PhotoWidth, height / PhotoHeight);
        cairo_rectangle(cr, 0, 0, PhotoWidth, PhotoHeight);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
        cairo_matrix_t scale;
        cairo_matrix_init_scale(&scale, source_scale, source_scale);
        cairo_pattern_set_matrix(pattern, &scale);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A surface over the decoded pixels of the picture (which must outlive it).
inline cairo_surface_t* surface_over(const DecodedPicture& picture)
{
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels().data())), CAIRO_FORMAT_ARGB32,
        picture.width(), picture.height(), picture.width() * 4);
}

// A copy of the picture at the page's resolution: as many pixels as the largest placement shows.
inline cairo_surface_t* page_resolution_copy(cairo_surface_t* full, double& scale)
{
    float widest = 0.0f;
    for (const PhotoPlacement& p : PhotoPlacements) {
        widest = std::max(widest, p.width);
    }
    scale = std::ceil(widest) / PhotoWidth;
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(PhotoWidth * scale)),
                                   static_cast<int>(std::ceil(PhotoHeight * scale)));
    cairo_t* cr = cairo_create(copy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

}  // namespace tivaro::bench
