#pragma once
// The look shared by all of the program's icons: one small palette, outline widths, the paper
// sheet and the centred label that several icons use.

#include <cairo.h>

#include <string_view>

namespace tivaro::icons {

struct Tint {
    double r;
    double g;
    double b;
};

inline constexpr Tint Ink{0.18, 0.23, 0.30};     // outlines, lines, text
inline constexpr Tint Paper{1.00, 1.00, 1.00};   // pages and frames
inline constexpr Tint Accent{0.24, 0.48, 0.85};  // the object being made, arrows
inline constexpr Tint AccentLight{0.75, 0.84, 0.96};
inline constexpr Tint Alert{0.85, 0.28, 0.23};  // delete, magnets
inline constexpr Tint Warm{0.95, 0.70, 0.20};   // sun, stars, pencil
inline constexpr Tint Leaf{0.25, 0.64, 0.30};
inline constexpr Tint Muted{0.60, 0.64, 0.70};  // printer body, secondary marks

// The outline width of shapes and sheets, in pixels.
inline constexpr double OutlineWidth = 1.5;

void set_tint(cairo_t* cr, Tint tint, double alpha = 1.0);

// Fills the current path with fill and strokes it with outline at width, clearing the path.
void fill_and_outline(cairo_t* cr, Tint fill, Tint outline, double width = OutlineWidth);

// Strokes the current path with tint at width, clearing the path.
void stroke_with(cairo_t* cr, Tint tint, double width);

// A sheet of paper with its top-right corner folded over.
void paper_sheet(cairo_t* cr, double x, double y, double w, double h);

// A filled arrow head with its tip at (x, y), pointing in direction degrees (0 right, 90 down).
void arrow_head(cairo_t* cr, double x, double y, double direction, double length, Tint tint);

// A straight arrow from (x0, y0) to (x1, y1) with a head at the end.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Tint tint, double width);

// A pencil lying from top right down to its tip at (x, y), 21 pixels long.
void pencil(cairo_t* cr, double x, double y);

// Bold text centred on (cx, cy) with the given pixel size.
void centred_label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Tint tint);

}  // namespace tivaro::icons
