#include "canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/canvas_input.h"
#include "canvas/keyboard.h"
#include "canvas/numbers.h"
#include "canvas/placement.h"
#include "render/page_image.h"

namespace tivaro {

namespace {

using gui::InputEvent;
using gui::InputKind;

// What the canvas asks for beside the frame: the smallest page it can show at a quarter, the A4
// page by default, the A1 page at most.
constexpr gui::MinMax CanvasSizes{59, 84, 595, 842, 1684, 2384};

}  // namespace

CanvasClass::CanvasClass(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer)
    : CanvasClass(doc, ed, image, text, observer, canvas_placement())
{
}

CanvasClass::CanvasClass(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer,
                         Placement& placement)
    : data_(doc, ed, image, text, observer, placement)
{
    data_.bubble_area = this;
    data_.view = this;
    set(gui::Attr::Frame, static_cast<std::int64_t>(gui::FrameKind::Text));
    set(gui::Attr::CycleChain, 1);
    set_fixed_size(595, 842);
}

CanvasClass::~CanvasClass() = default;

void CanvasClass::ask_min_max(gui::MinMax& sizes)
{
    DrawingArea::ask_min_max(sizes);
    sizes.min_width += CanvasSizes.min_width;
    sizes.min_height += CanvasSizes.min_height;
    sizes.default_width += CanvasSizes.default_width;
    sizes.default_height += CanvasSizes.default_height;
    sizes.max_width += CanvasSizes.max_width;
    sizes.max_height += CanvasSizes.max_height;
}

bool CanvasClass::setup()
{
    if (!DrawingArea::setup()) {
        return false;
    }
    // Pointer moves with no button held matter only while a polyline is entered: its rubber
    // band follows the pointer.
    request_input(gui::InputMouseButtons | gui::InputRawKey | gui::InputPointerMove);
    return true;
}

void CanvasClass::cleanup()
{
    reject_input(gui::InputMouseButtons | gui::InputRawKey | gui::InputMouseMove | gui::InputPointerMove);
    DrawingArea::cleanup();
}

void CanvasClass::draw(gui::DrawContext& context)
{
    DrawingArea::draw(context);
    if (context.mode != gui::DrawMode::Whole || context.cr == nullptr) {
        return;
    }
    const gui::Box inner = context.inner;
    data_.CanvasLeft = inner.left;
    data_.CanvasTop = inner.top;
    data_.CanvasWidth = inner.width;
    data_.MainWindowPtr = window();

    cairo_surface_t* page = data_.image().surface.get();
    if (page == nullptr || inner.width <= 0 || inner.height <= 0) {
        return;
    }
    const int page_width = cairo_image_surface_get_width(page);
    const int page_height = cairo_image_surface_get_height(page);
    if (page_width <= 0 || page_height <= 0) {
        return;
    }
    // The whole page into the whole box, each axis on its own: the display scale is the box
    // over the page, which is the zoom while the box has the zoomed page size.
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_rectangle(cr, inner.left, inner.top, inner.width, inner.height);
    cairo_clip(cr);
    cairo_translate(cr, inner.left, inner.top);
    cairo_scale(cr, static_cast<double>(inner.width) / page_width, static_cast<double>(inner.height) / page_height);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool CanvasClass::has_keyboard() const
{
    const gui::Window* w = window();
    if (w == nullptr) {
        return false;
    }
    const gui::Object* active = w->active_object();
    return active == nullptr || active == this;
}

void CanvasClass::handle_input(const InputEvent* event)
{
    // A pointer passing over the page changes nothing but a polyline's rubber band: the page is
    // shown again only where that band was and is.
    if (event != nullptr && event->kind == InputKind::PointerMove) {
        canvas_pointer_move(data_, event->x, event->y);
        return;
    }
    bool rendered = false;
    if (event != nullptr) {
        switch (event->kind) {
        case InputKind::RawKey:
            // Escape drops a new object that waits for its place, wherever the window's keyboard
            // is: it means nothing to the gadgets.
            if (event->code == gui::RawKey::Escape) {
                rendered = canvas_escape(data_);
            } else if (has_keyboard()) {
                rendered = canvas_key(data_, event->code);
            }
            break;
        case InputKind::MouseButton:
            if (event->code == gui::LeftDown) {
                rendered = canvas_press(data_, event->x, event->y);
                request_input(gui::InputMouseMove);
            } else if (event->code == gui::LeftUp) {
                if (gui::Window* w = window()) {
                    w->set_pointer(gui::PointerShape::Normal);
                }
                rendered = canvas_release(data_);
                reject_input(gui::InputMouseMove);
            }
            break;
        case InputKind::MouseMove: rendered = canvas_move(data_, event->x, event->y); break;
        case InputKind::PointerMove: break;
        }
    }
    // Every event ends with the page on screen; a render has shown it already.
    if (!rendered) {
        redraw(gui::DrawMode::Whole);
    }
}

void CanvasClass::redraw_page()
{
    redraw(gui::DrawMode::Whole);
}

void CanvasClass::redraw_page_part(const cairo_region_t* changed)
{
    cairo_surface_t* page = data_.image().surface.get();
    const gui::Box inner = inner_box();
    if (page == nullptr || inner.width <= 0 || inner.height <= 0) {
        return;
    }
    const double sx = static_cast<double>(inner.width) / cairo_image_surface_get_width(page);
    const double sy = static_cast<double>(inner.height) / cairo_image_surface_get_height(page);
    // The page is shown filtered: a page pixel colours the window pixels up to one page pixel
    // beyond its own.
    const double pad_x = std::ceil(sx) + 1.0;
    const double pad_y = std::ceil(sy) + 1.0;
    const int count = cairo_region_num_rectangles(changed);
    std::vector<gui::Box> boxes;
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(changed, i, &r);
        const double left = std::max(std::floor(r.x * sx - pad_x), 0.0);
        const double top = std::max(std::floor(r.y * sy - pad_y), 0.0);
        const double right = std::min(std::ceil((r.x + r.width) * sx + pad_x), static_cast<double>(inner.width));
        const double bottom = std::min(std::ceil((r.y + r.height) * sy + pad_y), static_cast<double>(inner.height));
        if (right > left && bottom > top) {
            boxes.push_back({inner.left + static_cast<int>(left), inner.top + static_cast<int>(top),
                             static_cast<int>(right - left), static_cast<int>(bottom - top)});
        }
    }
    redraw_boxes(boxes);
}

std::unique_ptr<CanvasClass> make_canvas(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text,
                                         CanvasObserver& observer)
{
    return std::make_unique<CanvasClass>(doc, ed, image, text, observer);
}

void fit_canvas_to_page(CanvasClass* canvas)
{
    if (canvas == nullptr) {
        return;
    }
    const Document& doc = canvas->document();
    float& zoom = canvas->editor().ZoomFactor;
    const auto longest_side = static_cast<float>(std::max(doc.PageWidth, doc.PageHeight));
    if (longest_side > 0.0f && zoom * longest_side > LargestCanvasSide) {
        zoom = LargestCanvasSide / longest_side;
    }
    canvas->set_fixed_size(truncate_to_int(zoom * static_cast<float>(doc.PageWidth)),
                           truncate_to_int(zoom * static_cast<float>(doc.PageHeight)));
}

}  // namespace tivaro
