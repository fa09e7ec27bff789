#pragma once
// One step of a drag as bare cairo would show it on the program's page image: the object moved,
// and only what changed drawn anew, so that the image stays what a whole render of the page makes
// of it. The frame holds the page's rulers along the top and left edges, the dragged object's
// selection handles and its marks on the rulers, as the program's window shows them, and is
// shown: what changed is painted from the page image into the window's image, as a window
// draws its page image on the screen.

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "bench/support/bare_page.h"

namespace tivaro::bench {

class BareDrag {
public:
    // page's object dragged (one of page, kept by the caller) on an image of width x height
    // pixels, drawn whole.
    BareDrag(BarePage& page, std::size_t dragged, int width, int height);
    ~BareDrag();
    BareDrag(const BareDrag&) = delete;
    BareDrag& operator=(const BareDrag&) = delete;

    // Moves the dragged object by whole pixels and draws anew where it and its marks were and
    // are now.
    void step(int dx, int dy);
    // Draws the whole frame into target, an image of the same size.
    void draw_whole(cairo_surface_t* target) const;
    cairo_surface_t* image() const { return image_; }
    // Whether the window's image shows the page image, pixel for pixel, where it shows the page.
    bool window_shows_image() const;

private:
    struct Label {
        double x, y, angle;
        char text[8];
        double dx, dy;  // where the text starts, centred on (x, y)
        cairo_rectangle_int_t box;
    };
    void draw_rulers(cairo_t* cr, const cairo_region_t* region) const;
    void draw_marks(cairo_t* cr) const;
    cairo_rectangle_int_t marked_box() const;
    void add_changing(cairo_region_t* region) const;
    void show(const cairo_region_t* region) const;

    BarePage& page_;
    std::size_t dragged_;
    int width_, height_;
    std::vector<Label> labels_;
    cairo_rectangle_int_t handles_{};  // of the dragged object where it is now, with its drawing
    cairo_surface_t* image_ = nullptr;
    cairo_surface_t* scratch_ = nullptr;
    cairo_surface_t* window_ = nullptr;  // the page shown a border's breadth in
};

}  // namespace tivaro::bench
