#pragma once
// The dash patterns of outlines, chosen by a record's dash_style.

#include <cairo.h>

#include <span>

namespace tivaro {

// The pattern (on, off, ...) of a dash style; empty for 0 and every value outside 1..6 (solid).
std::span<const double> dash_pattern(int dash_style);

// Sets the dash pattern of the style with offset 0; sets nothing for a solid style.
void apply_dash_style(cairo_t* cr, int dash_style);

}  // namespace tivaro
