#include "render/render_page.h"

#include <algorithm>
#include <array>

#include "core/document.h"
#include "core/object_kind.h"
#include "core/working_size.h"
#include "render/kinds.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "render/page_pass.h"
#include "render/program_fonts.h"
#include "render/region_render.h"
#include "render/text_metrics.h"

namespace tivaro {

namespace {

// The kinds that get selection handles, in the order they are offered, and the box each names:
// the extents, or the width and height, both as the record's kinds have drawn it.
struct HandleEntry {
    ObjectKind kind;
    bool box_from_extents;
};

constexpr std::array<HandleEntry, 9> HandleTable = {{
    {ObjectKind::Picture, true},
    {ObjectKind::CustomShape, false},
    {ObjectKind::Polyline, false},
    {ObjectKind::Circle, false},
    {ObjectKind::Ellipse, false},
    {ObjectKind::Rectangle, true},
    {ObjectKind::Svg, true},
    {ObjectKind::Text, true},
    {ObjectKind::Line, true},
}};

// The handle's reach of the rotation handle.
constexpr float HandleReach = 30.0f;

// A drawing context on target; with a region, clipped to the whole rows it spans and the row
// above them. cairo starts the edges that the clip cuts in its first row, and shades a row
// where edges start a shade differently from a row they cross: that row is left out of the
// region.
ContextHolder context_on(cairo_surface_t* target, const cairo_region_t* region)
{
    ContextHolder cr(cairo_create(target));
    use_file_metrics(cr.get());
    if (region != nullptr) {
        cairo_rectangle_int_t rows;
        cairo_region_get_extents(region, &rows);
        const int top = std::max(rows.y - 1, 0);
        cairo_rectangle(cr.get(), 0, top, cairo_image_surface_get_width(target), rows.y + rows.height - top);
        cairo_clip(cr.get());
    }
    return cr;
}

// A kind routine that still left the context in an error state would blank everything drawn
// after it; a fresh context on the same image lets the rest of the page be drawn.
void recover_context(ContextHolder& cr, cairo_surface_t* target, const cairo_region_t* region)
{
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        cr = context_on(target, region);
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

void draw_record_marks(const std::function<DrawContext()>& context, int index)
{
    const DrawContext dc = context();
    const ObjectRecord& r = dc.doc.ObjectTable[index];
    const int selected = dc.options.selected;
    const WorkingSize drawn = kinds_working_size(r);
    const ObjectKinds kinds = kinds_of(r);
    for (const HandleEntry& entry : HandleTable) {
        if (kinds.has(entry.kind)) {
            const float w = entry.box_from_extents ? drawn.extent_x : drawn.width;
            const float h = entry.box_from_extents ? drawn.extent_y : drawn.height;
            draw_object_handles(context(), index, HandleReach, HandleReach, r.x, r.y, w, h, r.scale, r.angle);
        }
    }
    if (kinds.has(ObjectKind::Cell) && index == selected) {
        draw_cell_handles(context(), index);
    }
    if (kinds.has(ObjectKind::MagnetV)) {
        draw_vertical_magnet_line(context(), index);
    }
    if (kinds.has(ObjectKind::MagnetH)) {
        draw_horizontal_magnet_line(context(), index);
    }
}

void keep_drawn_sizes(Document& doc, int index)
{
    store_working_size(doc.ObjectTable[index], doc.PageWidth, doc.PageHeight);
}

bool draw_page_pass(Document& doc, const EditorState& editor, TextWorkArea& text, TextLayouts& layouts,
                    LabelExtents& labels, cairo_surface_t* target, int page, int selected, const PassLimits& limits)
{
    ContextHolder cr = context_on(target, limits.region);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    const auto wanted = [&doc, &limits, page](int i) {
        return on_page(doc.ObjectTable[i], page) && (!limits.wanted || limits.wanted(i));
    };
    if (limits.region == nullptr) {
        paint_white_page(cr.get());
    } else {
        paint_white_region(cr.get(), limits.region);
    }
    // Every text of the page, rulers included, is set with the program's own fonts.
    ensure_program_fonts();

    const DrawOptions options = page_drawing(doc, editor, selected);
    const auto drawing = [&] { return DrawContext{cr.get(), doc, options, text, &layouts, &labels}; };
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (wanted(i)) {
            const bool unclipped = limits.unclipped && limits.unclipped(i);
            if (unclipped) {
                cairo_save(cr.get());
                cairo_reset_clip(cr.get());
            }
            draw_record(drawing(), i);
            if (unclipped) {
                cairo_restore(cr.get());
            }
            recover_context(cr, target, limits.region);
        }
    }

    if (limits.rulers) {
        draw_rulers(drawing(), limits.region);
        recover_context(cr, target, limits.region);
    }

    const auto fresh_drawing = [&] {
        recover_context(cr, target, limits.region);
        return drawing();
    };
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (wanted(i)) {
            draw_record_marks(fresh_drawing, i);
            keep_drawn_sizes(doc, i);
        }
    }
    // The ruler marks lie above everything; an empty table has none.
    if (doc.ObjectCount > 0) {
        draw_ruler_marks(fresh_drawing(), page);
    }
    return true;
}

bool render_page(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page, int selected)
{
    if (!match_page_image_to_page_size(image, doc.PageWidth, doc.PageHeight)) {
        return false;
    }
    keep_page_ink(doc, editor, image, text, page, selected);
    if (!draw_page_pass(doc, editor, text, image.text_layouts, image.ruler_labels, image.surface.get(), page, selected,
                        {})) {
        image.ink.known = false;
        return false;
    }
    return true;
}

}  // namespace tivaro
