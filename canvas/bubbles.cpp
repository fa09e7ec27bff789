/*
 * Keeps at most one help bubble on the canvas: each show first deletes the bubble recorded in
 * CanvasBubble, and each removal resets it to 0, so CanvasBubble always names the only bubble.
 * Hiding respects HideBubbles, while removing ignores it. The text helpers turn two point values
 * into the document's unit.
 */
#include "canvas/bubbles.h"

#include <cstdio>

#include "canvas/canvas.h"
#include "core/text_field.h"
#include "core/units.h"

namespace tivaro {

namespace {

void delete_shown_bubble(CanvasData& data)
{
    // A CanvasBubble of 0 means no bubble is shown; without a bubble area there is nothing to
    // delete from.
    if (data.CanvasBubble != 0 && data.bubble_area != nullptr) {
        data.bubble_area->delete_bubble(data.CanvasBubble);
    }
    // Forgotten in any case: no bubble is ever removed twice.
    data.CanvasBubble = 0;
}

std::string two_values_text(const Document& doc, const char* format, float a, float b)
{
    const std::string_view unit = text_of(doc.ObjectTable[0].unit);
    // Copied into a std::string because %s needs a null-terminated string, which a string_view
    // need not be.
    const std::string unit_text(unit);
    // snprintf cuts a longer text to 159 characters plus the terminator.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(points_to_unit(unit, a)), unit_text.c_str(),
                  static_cast<double>(points_to_unit(unit, b)), unit_text.c_str());
    return buffer;
}

}  // namespace

void show_canvas_bubble(CanvasData& data, const std::string& text, int x, int y)
{
    // While bubbles are switched off, nothing new is shown and an old bubble stays.
    if (data.ed().HideBubbles || data.bubble_area == nullptr) {
        return;
    }
    delete_shown_bubble(data);
    // The handle is kept so that the next show or hide can delete this bubble.
    data.CanvasBubble = data.bubble_area->create_bubble(x, y, text);
}

void hide_canvas_bubble(CanvasData& data)
{
    if (data.ed().HideBubbles) {
        return;
    }
    delete_shown_bubble(data);
}

void remove_canvas_bubble(CanvasData& data)
{
    delete_shown_bubble(data);
}

void show_canvas_bubble(CanvasClass* canvas, const std::string& text, int x, int y)
{
    if (canvas != nullptr) {
        show_canvas_bubble(canvas->data(), text, x, y);
    }
}

void hide_canvas_bubble(CanvasClass* canvas)
{
    if (canvas != nullptr) {
        hide_canvas_bubble(canvas->data());
    }
}

std::string size_bubble_text(const Document& doc, float width, float height)
{
    return two_values_text(doc, "Width = %.2f%s\nHeight = %.2f%s", width, height);
}

std::string position_bubble_text(const Document& doc, float x, float y)
{
    return two_values_text(doc, "X - Achse = %.2f%s\nY - Achse = %.2f%s", x, y);
}

}  // namespace tivaro
