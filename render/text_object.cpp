// Text objects ("text"): the text as glyph outlines, filled and stroked like a shape, with a
// dashed marking frame while the object is selected or being typed.
#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"
#include "render/text_frame.h"

namespace tivaro {

namespace {

// The dashed frame around the text's box that marks it on the canvas.
void draw_marking_frame(cairo_t* cr, const ObjectRecord& r, const WorkingSize& size)
{
    const double w = size.extent_x * r.scale;
    const double h = size.extent_y * r.scale;
    ObjectSpace space(cr, r, FramePlacement{r.x + w / 2, r.y + h / 2});
    if (!space) {
        return;
    }
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    const double dash = 1.0;
    cairo_set_dash(cr, &dash, 1, 0.0);
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_stroke(cr);
}

}  // namespace

void draw_text_object(const DrawContext& dc, const ObjectRecord& r, int index, const WorkingSize& size)
{
    if (!dc.options.for_export) {
        if (index == dc.options.typed_text) {
            draw_marking_frame(dc.cr, r, size);
        }
        if (index == dc.options.selected) {
            draw_marking_frame(dc.cr, r, size);
        }
    }
    if (r.text_content[0] != '\0') {
        draw_text_outline(dc, r, r.text_valign, cut_to_whole_points(size.extent_x), cut_to_whole_points(size.extent_y));
    }
}

}  // namespace tivaro
