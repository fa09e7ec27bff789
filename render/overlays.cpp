// Seam: the editing marks come with their own work. Until then these draw nothing, so the page
// image shows the document without rulers, handles and magnet lines.
#include "render/overlays.h"

namespace tivaro {

void draw_rulers() {}

void draw_ruler_marks(int) {}

void draw_object_handles(cairo_t*, int, int, int, float, float, float, float, float, float, float,
                         float)
{
}

void draw_cell_handles(cairo_t*, int, int) {}

void draw_vertical_magnet_line(cairo_t*, int, int) {}

void draw_horizontal_magnet_line(cairo_t*, int, int) {}

}  // namespace tivaro
