#pragma once
// The drawings of the program's icons, by slot, each into a context of the slot's pixel size
// (app/start_up/icon_paths.h) with a transparent background.

#include <cairo.h>

namespace tivaro::icons {

// Slots 0 to 27: the toolbar, the two palettes and the object tools.
void draw_tool_icon(cairo_t* cr, int slot);
// Slots 28 to 44: paper sizes A1 to A6 upright and lying, and the screen sizes.
void draw_page_size_icon(cairo_t* cr, int slot);
// Slots 45 to 59: the fifteen custom shapes.
void draw_custom_shape_icon(cairo_t* cr, int slot);
// Slots 60 to 77: line-end markers and dash styles.
void draw_line_sample_icon(cairo_t* cr, int slot);

// The program's own icon, which the desktop's menus show, in a 32 x 32 square; a context scaled
// by size / 32 draws it at any size.
void draw_program_icon(cairo_t* cr);

// Any slot, dispatched to the drawings above; nothing for a slot outside 0..77.
void draw_icon(cairo_t* cr, int slot);

}  // namespace tivaro::icons
