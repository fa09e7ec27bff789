#include "render/region_render.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/document.h"
#include "render/cairo_holders.h"
#include "render/kinds.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "render/page_pass.h"
#include "render/render_page.h"

namespace tivaro {

namespace {

// Antialiasing reaches into the pixel beside a shape's edge; a little more keeps the boxes on
// the safe side of cairo's rounding.
constexpr int InkMargin = 2;

// The page a region render works on: its document, the editing state, the page image and the
// text work area of its drawing.
struct PageParts {
    Document& doc;
    const EditorState& editor;
    PageImage& image;
    TextWorkArea& text;
};

// A region render needs a scratch image of the page's size beside the page image. Beyond this
// size (a very large page, or a large one at a high zoom) a second page image costs more memory
// than the speed is worth: every edit then renders the whole page.
constexpr std::size_t LargestScratchBytes = std::size_t{256} << 20;

PixelBox whole_page(const PageImage& image)
{
    cairo_surface_t* surface = image.surface.get();
    return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

bool is_empty(const PixelBox& box)
{
    return box.width <= 0 || box.height <= 0;
}

// The pixels that a drawing touches: it is drawn into a recording surface and measured there.
// A drawing that leaves its context in an error state may touch anything.
PixelBox ink_of(const PageImage& image, const std::function<void(cairo_t*)>& draw)
{
    SurfaceHolder recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    ContextHolder cr(cairo_create(recording.get()));
    draw(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        return whole_page(image);
    }
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    cairo_recording_surface_ink_extents(recording.get(), &x, &y, &w, &h);
    if (!(w > 0.0) || !(h > 0.0)) {
        return {};
    }
    const PixelBox page = whole_page(image);
    const double left = std::max(std::floor(x) - InkMargin, static_cast<double>(page.x));
    const double top = std::max(std::floor(y) - InkMargin, static_cast<double>(page.y));
    const double right = std::min(std::ceil(x + w) + InkMargin, static_cast<double>(page.x + page.width));
    const double bottom = std::min(std::ceil(y + h) + InkMargin, static_cast<double>(page.y + page.height));
    if (!(right > left) || !(bottom > top)) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// A record's drawing on the page with its editing marks. Like every drawing of the page image,
// it leaves the record the sizes it drew with.
PixelBox record_ink(const PageParts& at, int index, int page, int selected)
{
    if (!on_page(at.doc.ObjectTable[index], page)) {
        return {};
    }
    const DrawOptions options = page_drawing(at.doc, at.editor, selected);
    const auto drawing_on = [&](cairo_t* cr) { return DrawContext{cr, at.doc, options, at.text}; };
    PixelBox drawing = ink_of(at.image, [&](cairo_t* cr) { draw_record(drawing_on(cr), index); });
    const PixelBox marks =
        ink_of(at.image, [&](cairo_t* cr) { draw_record_marks([&] { return drawing_on(cr); }, index); });
    keep_drawn_sizes(at.doc, index);
    if (is_empty(drawing)) {
        return marks;
    }
    if (!is_empty(marks)) {
        RegionHolder both(cairo_region_create_rectangle(&drawing));
        cairo_region_union_rectangle(both.get(), &marks);
        cairo_region_get_extents(both.get(), &drawing);
    }
    return drawing;
}

PixelBox intersection(PixelBox a, const PixelBox& b)
{
    RegionHolder both(cairo_region_create_rectangle(&a));
    cairo_region_intersect_rectangle(both.get(), &b);
    cairo_region_get_extents(both.get(), &a);
    return a;
}

RulerMarks ruler_marks_ink(const PageParts& at, int page, int selected)
{
    if (at.doc.ObjectCount <= 0) {
        return {};
    }
    const DrawOptions options = page_drawing(at.doc, at.editor, selected);
    const PixelBox marks =
        ink_of(at.image, [&](cairo_t* cr) { draw_ruler_marks(DrawContext{cr, at.doc, options, at.text}, page); });
    const PixelBox page_box = whole_page(at.image);
    const int reach = static_cast<int>(std::ceil(ruler_reach()));
    return {intersection(marks, {0, 0, page_box.width, reach}), intersection(marks, {0, 0, reach, page_box.height})};
}

bool knows(const PageParts& at, int page, int selected)
{
    const PageInk& ink = at.image.ink;
    cairo_surface_t* surface = at.image.surface.get();
    return ink.known && ink.page == page && ink.selected == selected &&
           ink.mouse_action_mode == at.editor.MouseActionMode && ink.hide_ruler == at.editor.HideRuler &&
           ink.object_count == at.doc.ObjectCount && surface != nullptr &&
           ink.width == cairo_image_surface_get_width(surface) && ink.height == cairo_image_surface_get_height(surface);
}

void learn(const PageParts& at, int page, int selected)
{
    PageInk& ink = at.image.ink;
    if (at.image.surface == nullptr) {
        return;
    }
    const int count = at.doc.ObjectCount;
    ink.records.assign(static_cast<std::size_t>(count) + 1, PixelBox{});
    for (int i = 1; i <= count; ++i) {
        ink.records[static_cast<std::size_t>(i)] = record_ink(at, i, page, selected);
    }
    ink.ruler_marks = ruler_marks_ink(at, page, selected);
    ink.page = page;
    ink.selected = selected;
    ink.mouse_action_mode = at.editor.MouseActionMode;
    ink.hide_ruler = at.editor.HideRuler;
    ink.object_count = count;
    ink.width = cairo_image_surface_get_width(at.image.surface.get());
    ink.height = cairo_image_surface_get_height(at.image.surface.get());
    if (!ink.scratch || cairo_image_surface_get_width(ink.scratch.get()) != ink.width ||
        cairo_image_surface_get_height(ink.scratch.get()) != ink.height) {
        ink.scratch.reset();  // before the new one: the two never need memory at once
        ink.scratch.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ink.width, ink.height));
    }
    ink.known = cairo_surface_status(ink.scratch.get()) == CAIRO_STATUS_SUCCESS;
}

// The region of the scratch image copied into the page image, pixel for pixel.
void copy_into_page(PageImage& image, const cairo_region_t* region)
{
    cairo_surface_t* scratch = image.ink.scratch.get();
    ContextHolder cr(cairo_create(image.surface.get()));
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        PixelBox box;
        cairo_region_get_rectangle(region, i, &box);
        cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
    }
    cairo_clip(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), scratch, 0, 0);
    cairo_paint(cr.get());
}

// True when the region reaches into the rulers along the top and left edges.
bool reaches_rulers(const PageImage& image, const cairo_region_t* region)
{
    const PixelBox page = whole_page(image);
    const int reach = static_cast<int>(std::ceil(ruler_reach()));
    const PixelBox top{0, 0, page.width, reach};
    const PixelBox left{0, 0, reach, page.height};
    return cairo_region_contains_rectangle(region, &top) != CAIRO_REGION_OVERLAP_OUT ||
           cairo_region_contains_rectangle(region, &left) != CAIRO_REGION_OVERLAP_OUT;
}

}  // namespace

bool render_page_for_changes(Document& doc, const EditorState& editor, PageImage& image,
                             TextWorkArea& text, int page, int selected)
{
    const bool drawn = render_page(doc, editor, image, text, page, selected);
    if (image.surface == nullptr) {
        return drawn;
    }
    if (image.pixels.size() > LargestScratchBytes) {
        image.ink.scratch.reset();
        return drawn;
    }
    learn(PageParts{doc, editor, image, text}, page, selected);
    return drawn;
}

PageDrawn render_page_changes(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text,
                              int page, int selected, std::span<const int> changed)
{
    const PageParts at{doc, editor, image, text};
    PageInk& ink = image.ink;
    if (!knows(at, page, selected)) {
        PageDrawn drawn;
        if (render_page_for_changes(doc, editor, image, text, page, selected)) {
            drawn.extent = PageDrawn::Extent::WholePage;
        }
        return drawn;
    }
    // Where the changed records were, and where they are now.
    RegionHolder region(cairo_region_create());
    const auto add = [&region](const PixelBox& box) {
        if (!is_empty(box)) {
            cairo_region_union_rectangle(region.get(), &box);
        }
    };
    add(ink.ruler_marks.top);
    add(ink.ruler_marks.left);
    ink.ruler_marks = ruler_marks_ink(at, page, selected);
    add(ink.ruler_marks.top);
    add(ink.ruler_marks.left);
    for (const int i : changed) {
        if (i < 1 || i > doc.ObjectCount) {
            continue;
        }
        PixelBox& box = ink.records[static_cast<std::size_t>(i)];
        add(box);
        box = record_ink(at, i, page, selected);
        add(box);
    }
    const PixelBox page_box = whole_page(image);
    cairo_region_intersect_rectangle(region.get(), &page_box);

    if (!cairo_region_is_empty(region.get())) {
        PassLimits limits;
        limits.region = region.get();
        limits.wanted = [&ink, &region](int i) {
            const PixelBox& box = ink.records[static_cast<std::size_t>(i)];
            return !is_empty(box) && cairo_region_contains_rectangle(region.get(), &box) != CAIRO_REGION_OVERLAP_OUT;
        };
        limits.rulers = editor.HideRuler == 0 && reaches_rulers(image, region.get());
        if (!draw_page_pass(doc, editor, text, ink.scratch.get(), page, selected, limits)) {
            ink.known = false;
            return {};
        }
        cairo_surface_flush(ink.scratch.get());
        copy_into_page(image, region.get());
    }
    return {PageDrawn::Extent::Part, std::move(region)};
}

}  // namespace tivaro
