#include "render/render_page.h"

#include <array>

#include "core/document.h"
#include "core/type_words.h"
#include "render/kinds.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "render/program_fonts.h"
#include "render/render_hooks.h"

namespace tivaro {

namespace {

// The kinds that get selection handles, in the order they are offered, and the box each names:
// the extents, or the working sizes its drawing has just written.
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
void recover_context()
{
    if (cairo_status(CanvasContext.get()) != CAIRO_STATUS_SUCCESS) {
        CanvasContext.reset(cairo_create(PageSurface.get()));
    }
}

void draw_overlays_of(int index, int selected)
{
    const ObjectRecord& r = ObjectTable[index];
    for (const HandleEntry& entry : HandleTable) {
        if (has_type(r, entry.word)) {
            const float w = entry.box_from_extents ? r.extent_x : r.width;
            const float h = entry.box_from_extents ? r.extent_y : r.height;
            draw_object_handles(CanvasContext.get(), selected, r.locked, index, HandleReach,
                                HandleReach, r.x, r.y, w, h, r.scale, r.angle);
            recover_context();
        }
    }
    if (has_type(r, type_words::Cell) && index == selected) {
        draw_cell_handles(CanvasContext.get(), index, selected);
        recover_context();
    }
    if (has_type(r, type_words::MagnetV)) {
        draw_vertical_magnet_line(CanvasContext.get(), index, selected);
        recover_context();
    }
    if (has_type(r, type_words::MagnetH)) {
        draw_horizontal_magnet_line(CanvasContext.get(), index, selected);
        recover_context();
    }
}

}  // namespace

void render_page(int page, int selected, int)
{
    if (!match_page_image_to_page_size()) {
        return;
    }
    CanvasContext.reset(cairo_create(PageSurface.get()));
    if (cairo_status(CanvasContext.get()) != CAIRO_STATUS_SUCCESS) {
        CanvasContext.reset();
        return;
    }
    paint_white_page(CanvasContext.get());
    // Every text of the page, rulers included, is set with the program's own fonts.
    ensure_program_fonts();

    const DrawOptions options{CanvasDrawing.for_export, selected};
    for (int i = 1; i <= ObjectCount; ++i) {
        if (on_page(ObjectTable[i], page)) {
            draw_record(CanvasContext.get(), i, options);
            recover_context();
        }
    }

    draw_rulers();
    recover_context();

    for (int i = 1; i <= ObjectCount; ++i) {
        if (on_page(ObjectTable[i], page)) {
            draw_overlays_of(i, selected);
        }
    }
    // The ruler marks lie above everything; an empty table has none.
    if (ObjectCount > 0) {
        draw_ruler_marks(page);
        recover_context();
    }

    render_hooks().refresh_object_list();
    render_hooks().redraw_canvas();
    CanvasContext.reset();
}

}  // namespace tivaro
