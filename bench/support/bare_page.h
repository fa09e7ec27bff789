#pragma once
// A page of the document drawn straight with cairo, for the benchmarks to hold the program
// against: everything taken out of the records beforehand (paths built, texts prepared as UTF-8
// lines, pictures as the surfaces the program draws them from), then drawn with plain cairo calls
// and cairo's simple text calls, as a program written for this one page would draw it. It draws
// what the program draws, into the page image and into files alike (the same pixels but for the
// rounding of edges, files of the same size): the paths come from the program's own path
// routines, and the paints, joins and tiles are the program's.

#include <cairo.h>

#include <memory>
#include <vector>

namespace tivaro {
struct Document;
}  // namespace tivaro

namespace tivaro::bench {

// A colour as cairo takes it.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

struct BareObject;

class BarePage {
public:
    // The records of page of doc, in drawing order.
    BarePage(const Document& doc, int page);
    ~BarePage();
    BarePage(const BarePage&) = delete;
    BarePage& operator=(const BarePage&) = delete;

    // The whole page: on a white sheet in an image; a file's page stays as it is.
    void draw(cairo_t* cr) const;
    // Only the box: the white sheet and the objects that reach into it, clipped to it.
    void draw_box(cairo_t* cr, const cairo_rectangle_int_t& box) const;
    // The objects whose drawing reaches into region, in the clip cr has; those painted with a
    // pattern (a gradient, a picture) unclipped, as a whole-page render places the pattern.
    void draw_reaching(cairo_t* cr, const cairo_region_t* region) const;
    // Moves object k by whole pixels.
    void move(std::size_t k, int dx, int dy);
    // The unturned frame of object k (its box before the pen), in page pixels.
    cairo_rectangle_t frame_of(std::size_t k) const;
    // Where object k (0 for the first of the page) draws, in page pixels.
    const cairo_rectangle_int_t& box_of(std::size_t k) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<std::unique_ptr<BareObject>> objects_;
};

}  // namespace tivaro::bench
