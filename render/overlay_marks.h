#pragma once
// What the editing marks of the page image share: their colours, the handle square, the disc
// and the centred label.

#include <cairo.h>

#include "render/label_extents.h"

namespace tivaro::overlay {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

inline constexpr Colour LightBlue{0.7, 0.7, 1.0, 1.0};
inline constexpr Colour Yellow{1.0, 1.0, 0.0, 1.0};
inline constexpr Colour Black{0.0, 0.0, 0.0, 1.0};
inline constexpr Colour Red{1.0, 0.0, 0.0, 1.0};
inline constexpr Colour Green{0.0, 1.0, 0.0, 1.0};
inline constexpr Colour White{1.0, 1.0, 1.0, 1.0};
inline constexpr Colour Blue{0.0, 0.0, 1.0, 1.0};
inline constexpr Colour RulerBand{1.0, 0.7, 0.7, 0.9};

// The colour at a quarter of its opacity: the marks of objects that are not selected.
constexpr Colour faint(Colour c)
{
    c.a = 0.25;
    return c;
}

void set_colour(cairo_t* cr, const Colour& colour);

// Side of a handle square in points.
inline constexpr double HandleSide = 5.0;

// A handle square with its top-left corner at (x, y), filled in colour and outlined in black
// (at outline's opacity) with the context's line width.
void draw_handle_square(cairo_t* cr, double x, double y, const Colour& colour);

// A disc of radius 5 about (x, y), filled in colour.
void fill_disc(cairo_t* cr, double x, double y, const Colour& colour);

// Text centred on (x, y) of the current coordinates, turned by angle degrees, in Arial of the
// given size and colour, normal slant and weight.
void show_centred_label(cairo_t* cr, double x, double y, double angle, const char* text, double size,
                        const Colour& colour);

// The same for many labels of one font and colour: set_label_font sets them on cr once, and each
// show_label draws one label in them, measured in kept (null: measured afresh).
void set_label_font(cairo_t* cr, double size, const Colour& colour);
void show_label(cairo_t* cr, double x, double y, double angle, const char* text, LabelExtents* kept);

}  // namespace tivaro::overlay
