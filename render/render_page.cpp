#include "render/render_page.h"

#include <array>

#include "core/document.h"
#include "core/type_words.h"
#include "core/working_size.h"
#include "render/kinds.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "render/page_pass.h"
#include "render/program_fonts.h"
#include "render/region_render.h"
#include "render/render_hooks.h"

namespace tivaro {

namespace {

// The kinds that get selection handles, in the order they are offered, and the box each names:
// the extents, or the width and height, both as the record's kinds have drawn it.
struct HandleEntry {
    const char* word;
    bool box_from_extents;
};

constexpr std::array<HandleEntry, 9> HandleTable = {{
    {type_words::Picture, true},
    {type_words::CustomShape, false},
    {type_words::Polyline, false},
    {type_words::Circle, false},
    {type_words::Ellipse, false},
    {type_words::Rectangle, true},
    {type_words::Svg, true},
    {type_words::Text, true},
    {type_words::Line, true},
}};

// The handle's reach of the rotation handle.
constexpr float HandleReach = 30.0f;

// A kind routine that still left the context in an error state would blank everything drawn
// after it; a fresh context on the same image lets the rest of the page be drawn.
void recover_context(cairo_surface_t* target)
{
    if (cairo_status(CanvasContext.get()) != CAIRO_STATUS_SUCCESS) {
        CanvasContext.reset(cairo_create(target));
    }
}

// White in the boxes of the region alone: whole pixels, filled exactly as the whole sheet is.
void paint_white_region(cairo_t* cr, const cairo_region_t* region)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(region, i, &box);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void draw_record_marks(const std::function<cairo_t*()>& context, int index, int selected)
{
    const ObjectRecord& r = ObjectTable[index];
    const WorkingSize drawn = kinds_working_size(r);
    for (const HandleEntry& entry : HandleTable) {
        if (has_type(r, entry.word)) {
            const float w = entry.box_from_extents ? drawn.extent_x : drawn.width;
            const float h = entry.box_from_extents ? drawn.extent_y : drawn.height;
            draw_object_handles(context(), selected, r.locked, index, HandleReach, HandleReach, r.x, r.y, w, h,
                                r.scale, r.angle);
        }
    }
    if (has_type(r, type_words::Cell) && index == selected) {
        draw_cell_handles(context(), index, selected);
    }
    if (has_type(r, type_words::MagnetV)) {
        draw_vertical_magnet_line(context(), index, selected);
    }
    if (has_type(r, type_words::MagnetH)) {
        draw_horizontal_magnet_line(context(), index, selected);
    }
}

void keep_drawn_sizes(int index)
{
    store_working_size(ObjectTable[index], PageWidth, PageHeight);
}

bool draw_page_pass(cairo_surface_t* target, int page, int selected, const PassLimits& limits)
{
    CanvasContext.reset(cairo_create(target));
    if (cairo_status(CanvasContext.get()) != CAIRO_STATUS_SUCCESS) {
        CanvasContext.reset();
        return false;
    }
    const auto wanted = [&limits, page](int i) {
        return on_page(ObjectTable[i], page) && (!limits.wanted || limits.wanted(i));
    };
    if (limits.region == nullptr) {
        paint_white_page(CanvasContext.get());
    } else {
        paint_white_region(CanvasContext.get(), limits.region);
    }
    // Every text of the page, rulers included, is set with the program's own fonts.
    ensure_program_fonts();

    const DrawOptions options{CanvasDrawing.for_export, selected};
    for (int i = 1; i <= ObjectCount; ++i) {
        if (wanted(i)) {
            draw_record(CanvasContext.get(), i, options);
            recover_context(target);
        }
    }

    if (limits.rulers) {
        draw_rulers(CanvasContext.get());
        recover_context(target);
    }

    const auto fresh_context = [target] {
        recover_context(target);
        return CanvasContext.get();
    };
    for (int i = 1; i <= ObjectCount; ++i) {
        if (wanted(i)) {
            draw_record_marks(fresh_context, i, selected);
            keep_drawn_sizes(i);
        }
    }
    // The ruler marks lie above everything; an empty table has none.
    if (ObjectCount > 0) {
        draw_ruler_marks(fresh_context(), page);
    }
    CanvasContext.reset();
    return true;
}

void render_page(int page, int selected, int)
{
    // Whatever changed, the page is drawn anew: what a region render knew of it is gone.
    forget_page_ink();
    if (!match_page_image_to_page_size()) {
        return;
    }
    if (!draw_page_pass(PageSurface.get(), page, selected, {})) {
        return;
    }
    render_hooks().refresh_object_list();
    render_hooks().redraw_canvas();
}

}  // namespace tivaro
