#pragma once
// The cairo surfaces a picture is drawn from, kept with the picture for as long as it lives: one
// over its full pixels, with the picture file's own bytes attached for the file outputs that can
// embed them, and copies, each smaller than the one before by the square root of two, for images
// that cannot show every pixel, each made the first time it is needed. Drawing a picture never
// copies its pixels, and the page image draws a photograph from a copy of about its own size
// rather than from millions of pixels.

#include <cairo.h>

#include <string>
#include <vector>

#include "core/decoded_picture.h"

namespace tivaro {

// A surface to draw a picture from. Its pixels are the picture's scaled by (scale_x, scale_y):
// a pattern of it takes the matrix that maps to the picture's pixels followed by that scale.
struct PictureSurface {
    cairo_surface_t* surface = nullptr;  // kept by the picture; null when cairo could not make it
    double scale_x = 1.0;
    double scale_y = 1.0;
};

// Where a file output gets the pictures of SVG drawings rasterised again at its own resolution,
// rather than the pictures the page image shows.
class DrawingRasters {
public:
    // Pixels an inch of the page that a drawing is given in the file.
    virtual double resolution() const = 0;
    // The drawing of the picture (its source's), rasterised with `factor` times the picture's
    // pixels each way, or as near to that as a picture may have; null when there is none: the
    // picture itself is drawn then. The raster lives as long as the rasters.
    virtual const DecodedPicture* raster(const DecodedPicture& picture, double factor) = 0;

protected:
    ~DrawingRasters() = default;
};

// Has the pictures of drawings drawn into the file surface come from rasters (null: from the
// pictures themselves), which must outlive the surface's drawing and finishing.
void draw_drawings_from(cairo_surface_t* surface, DrawingRasters* rasters);

// The pictures an output could not draw (their files no longer give them, or no surface could be
// made for them): an export fails with them rather than leave them out. The names are the files
// the pictures were placed from, each once.
struct MissedPictures {
    std::vector<std::string> names;
};

// Has the pictures that cannot be drawn into surface noted in missed (null: nowhere), which must
// outlive the surface's drawing.
void note_missed_pictures_in(cairo_surface_t* surface, MissedPictures* missed);

// Notes the picture as one that cr could not draw, where cr's target asks for it.
void note_missed_picture(cairo_t* cr, const DecodedPicture& picture);

// True when cr draws into an image (the page image, a PNG file): pixels of a known size, which a
// smaller copy of a picture can fill as well as the picture. Files of PDF, PostScript and SVG
// keep the whole picture.
bool draws_into_image(cairo_t* cr);

// The surface to draw the picture from into cr, where to_picture maps cr's user space to the
// picture's pixels. A PDF or SVG file gets the full picture, or for the picture of an SVG
// drawing the drawing rasterised again at the file's resolution where it needs more pixels than
// the picture has; an image, and PostScript at its fallback resolution, get the smallest copy
// that still gives each of their pixels at least one pixel of the copy's own, so that a picture
// shown at its own size or larger is drawn from its full pixels.
PictureSurface picture_surface_for(cairo_t* cr, const DecodedPicture& picture, const cairo_matrix_t& to_picture);

}  // namespace tivaro
