#pragma once
// A drawing area that asks for what the canvas asks for, paints its inner box in one colour and
// records the input that reaches it.

#include <algorithm>
#include <vector>

#include "platform/gui/drawing_area.h"

namespace tivaro::gui::testing {

class RecordingArea : public DrawingArea {
public:
    bool setup() override
    {
        if (!DrawingArea::setup())
            return false;
        request_input(InputMouseButtons | InputRawKey);
        return true;
    }
    void cleanup() override
    {
        reject_input(InputMouseButtons | InputRawKey | InputMouseMove);
        DrawingArea::cleanup();
    }
    void draw(DrawContext& context) override
    {
        DrawingArea::draw(context);
        ++draws;
        cairo_rectangle(context.cr, context.inner.left, context.inner.top, context.inner.width, context.inner.height);
        cairo_set_source_rgb(context.cr, 0.8, 0.1, 0.1);
        cairo_fill(context.cr);
    }
    void handle_input(const InputEvent* event) override
    {
        if (!event) {
            ++nudges;
            return;
        }
        events.push_back(*event);
        // Moves only while the button is held, as the canvas asks for them.
        if (event->kind == InputKind::MouseButton && event->code == LeftDown)
            request_input(InputMouseMove);
        if (event->kind == InputKind::MouseButton && event->code == LeftUp)
            reject_input(InputMouseMove);
    }

    bool received(InputKind kind, int code) const
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const InputEvent& e) { return e.kind == kind && e.code == code; });
    }

    std::vector<InputEvent> events;
    int draws = 0;
    int nudges = 0;
};

}  // namespace tivaro::gui::testing
