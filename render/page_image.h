#pragma once
// The page image: one ARGB32 pixel per point of the page, drawn by render_page and shown by the
// canvas, with what region renders learnt of it. Only the functions below replace its pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "core/text_lines.h"
#include "render/cairo_holders.h"
#include "render/label_extents.h"
#include "render/page_ink.h"
#include "render/text_layout.h"

namespace tivaro {

// Largest page side in points (200 inches); larger, zero or negative sizes are refused.
inline constexpr double MaxPageSide = 14400.0;

struct PageImage {
    // Pixels under the surface: a row of exactly 4 bytes a point of the page's width for each
    // point of its height.
    std::vector<std::uint8_t> pixels;
    // The image surface over the pixels (released before them).
    SurfaceHolder surface;
    // Where each record's drawing lies, for region renders.
    PageInk ink;
    // The laid-out texts of the records drawn into the image.
    TextLayouts text_layouts;
    // The measured ruler labels drawn into the image.
    LabelExtents ruler_labels;
};

// True for a page size the page image can take: both sides finite, above 0 and at most
// MaxPageSide points.
bool is_valid_page_size(double width, double height);

// Makes the page image width x height pixels (sizes cut to whole points), zero-filled. A size
// that is not valid leaves the old image as it was; when the pixels cannot be had, the image
// keeps the old size (zero-filled: the next render draws it). False in both cases.
bool make_page_image(PageImage& image, double width, double height);

// Brings the page image to page_width x page_height when either side differs; a refused size
// keeps the old image. False when there is no page image to draw into afterwards.
bool match_page_image_to_page_size(PageImage& image, double page_width, double page_height);

// What the program does at start-up: the first page image of width x height, painted white
// through a drawing context of its own. False when the image cannot be made.
bool make_first_page_image(PageImage& image, double width, double height);

// Paints the whole surface under cr opaque white.
void paint_white_page(cairo_t* cr);

// Releases the page image at exit.
void free_page_image(PageImage& image);

}  // namespace tivaro
