/*
 * Implements the base drawing area: it sizes and paints the frame, filters back-end input before
 * handle_input, and forwards redraws, input-class changes and bubble changes to the back end.
 * set_up_ gates redraw and deliver: window_opened sets it from setup(), and window_closed clears
 * it after cleanup().
 */
#include "platform/gui/drawing_area.h"

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace tivaro::gui {

DrawingArea::DrawingArea()
{
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::Text));
}

int DrawingArea::frame_inset() const
{
    // The frame takes 2 pixels on each side unless it is None.
    return static_cast<FrameKind>(get_int(Attr::Frame)) == FrameKind::None ? 0 : 2;
}

void DrawingArea::ask_min_max(MinMax& sizes)
{
    // Both sides count, so with a frame each of the six sizes grows by 4, e.g. a min_width of 100
    // becomes 104.
    const int frame = 2 * frame_inset();
    sizes.min_width += frame;
    sizes.min_height += frame;
    sizes.default_width += frame;
    sizes.default_height += frame;
    sizes.max_width += frame;
    sizes.max_height += frame;
}

bool DrawingArea::setup()
{
    return true;
}

void DrawingArea::cleanup() {}

void DrawingArea::draw(DrawContext& context)
{
    cairo_t* cr = context.cr;
    // An update asks only for what changed, and the frame has not.
    if (!cr || context.mode != DrawMode::Whole)
        return;
    // The save/restore pair keeps the grey source and line width from leaking into the subclass's
    // drawing.
    cairo_save(cr);
    // Background: the window's usual grey; the frame: a dark line inside the outer box.
    cairo_rectangle(cr, outer_.left, outer_.top, outer_.width, outer_.height);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_fill(cr);
    if (const int inset = frame_inset(); inset > 0) {
        // Half-pixel offsets put the 1-pixel line on pixel centres, so it covers whole pixels just
        // inside the outer box.
        cairo_rectangle(cr, outer_.left + 0.5, outer_.top + 0.5, outer_.width - 1.0, outer_.height - 1.0);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawingArea::handle_input(const InputEvent* /*event*/) {}

void DrawingArea::redraw(DrawMode mode)
{
    if (!set_up_)
        return;
    if (Application* app = application())
        app->back_end().redraw(*this, mode);
}

void DrawingArea::redraw_boxes(std::span<const Box> boxes)
{
    // An empty list would otherwise reach the back end's default, which redraws the whole area.
    if (!set_up_ || boxes.empty())
        return;
    if (Application* app = application())
        app->back_end().redraw_boxes(*this, boxes);
}

void BackEnd::redraw_boxes(DrawingArea& area, std::span<const Box> /*boxes*/)
{
    redraw(area, DrawMode::Whole);
}

void DrawingArea::request_input(unsigned classes)
{
    const unsigned before = input_classes_;
    input_classes_ |= classes;
    // The back end hears only of real changes; asking again for a class already held does nothing.
    if (input_classes_ != before)
        if (Application* app = application())
            app->back_end().input_classes_changed(*this);
}

void DrawingArea::reject_input(unsigned classes)
{
    const unsigned before = input_classes_;
    input_classes_ &= ~classes;
    if (input_classes_ != before)
        if (Application* app = application())
            app->back_end().input_classes_changed(*this);
}

BubbleId DrawingArea::create_bubble(int x, int y, std::string text)
{
    // Handles start at 1 and only grow, so 0 never names a bubble.
    const BubbleId id = next_bubble_++;
    bubbles_.emplace(id, Bubble{x, y, std::move(text)});
    if (Application* app = application())
        app->back_end().bubbles_changed(*this);
    return id;
}

void DrawingArea::delete_bubble(BubbleId id)
{
    // erase gives 0 for an unknown or 0 handle, and then nobody is notified.
    if (bubbles_.erase(id) == 0)
        return;
    if (Application* app = application())
        app->back_end().bubbles_changed(*this);
}

void DrawingArea::set_context_menu(std::unique_ptr<MenuStrip> menu)
{
    context_menu_ = static_cast<MenuStrip*>(attach(std::move(menu)));
}

void DrawingArea::choose_context_item(MenuItem& item)
{
    // The check mark flips before the trigger is set, so a listener of ContextMenuTrigger sees the
    // new state.
    if (item.check_item())
        item.user_set(Attr::Checked, item.checked() ? 0 : 1);
    user_set(Attr::ContextMenuTrigger, item.return_id());
}

void DrawingArea::place(Box outer, Box inner)
{
    outer_ = outer;
    inner_ = inner;
}

void DrawingArea::deliver(const InputEvent& event)
{
    if (!set_up_)
        return;
    switch (event.kind) {
    case InputKind::RawKey:
        if (input_classes_ & InputRawKey)
            handle_input(&event);
        return;
    case InputKind::MouseMove:
    case InputKind::PointerMove:
        if (!inner_.contains(event.x, event.y))
            return;
        // press_inside_ ties moves to a press: between a press and its release, moves go out
        // unchanged; otherwise they are re-sent as pointer moves with code 0.
        if (press_inside_) {
            if (input_classes_ & InputMouseMove)
                handle_input(&event);
        } else if (input_classes_ & InputPointerMove) {
            const InputEvent over{InputKind::PointerMove, 0, event.x, event.y};
            handle_input(&over);
        }
        return;
    case InputKind::MouseButton:
        if (!(input_classes_ & InputMouseButtons))
            return;
        if (event.code == LeftDown) {
            if (!inner_.contains(event.x, event.y))
                return;
            press_inside_ = true;
            // The area takes the keyboard before its handler sees the press.
            if (Window* w = window())
                w->user_set(Attr::ActiveObject, static_cast<Object*>(this));
            handle_input(&event);
        } else if (event.code == LeftUp) {
            // A release ends only a press that began inside; a stray one is nobody's business.
            if (!press_inside_)
                return;
            press_inside_ = false;
            handle_input(&event);
        }
        // Right and middle buttons belong to the context menu.
        return;
    }
}

void DrawingArea::window_opened()
{
    if (set_up_)
        return;
    // A failing setup leaves set_up_ false, so the area gets no input or redraws until a later
    // open succeeds.
    set_up_ = setup();
}

void DrawingArea::window_closed()
{
    if (!set_up_)
        return;
    // Clearing this stops a release after the next open from ending a press that began before the
    // close.
    press_inside_ = false;
    cleanup();
    set_up_ = false;
}

}  // namespace tivaro::gui
