#pragma once
// The page image: one ARGB32 pixel per point of the page, drawn by render_page and shown by the
// canvas. The globals live for the whole run; only the functions below replace them.

#include <array>
#include <cstdint>
#include <vector>

#include "render/cairo_holders.h"

namespace tivaro {

// Largest page side in points (200 inches); larger, zero or negative sizes are refused.
inline constexpr double MaxPageSide = 14400.0;

// Pixels under PageSurface: PageHeight rows of exactly PageWidth x 4 bytes.
inline std::vector<std::uint8_t> PagePixels;
// The image surface over PagePixels.
inline SurfaceHolder PageSurface;
// The drawing context on PageSurface while a render pass (or the start-up paint) runs; empty
// otherwise.
inline ContextHolder CanvasContext;

// True for a page size the page image can take: both sides finite, above 0 and at most
// MaxPageSide points.
bool is_valid_page_size(double width, double height);

// Makes the page image width x height pixels (sizes cut to whole points), zero-filled. A size
// that is not valid leaves the old image as it was; when the pixels cannot be had, the image
// keeps the old size (zero-filled: the next render draws it). False in both cases.
bool make_page_image(double width, double height);

// Brings the page image to PageWidth x PageHeight when either side differs; a refused size
// keeps the old image. False when there is no page image to draw into afterwards.
bool match_page_image_to_page_size();

// What the program does at start-up: the first page image of PageWidth x PageHeight, painted
// white through a drawing context of its own. False when the image cannot be made.
bool make_first_page_image();

// Paints the whole surface under cr opaque white.
void paint_white_page(cairo_t* cr);

// Releases the page image at exit.
void free_page_image();

}  // namespace tivaro
