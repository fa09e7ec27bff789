#include "canvas/bubbles.h"

#include <cstdio>

#include "canvas/canvas.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/units.h"

namespace tivaro {

namespace {

void delete_shown_bubble()
{
    if (CanvasBubble != 0 && Canvas != nullptr) {
        Canvas->delete_bubble(CanvasBubble);
    }
    // Forgotten in any case: no bubble is ever removed twice.
    CanvasBubble = 0;
}

std::string two_values_text(const char* format, float a, float b)
{
    const std::string_view unit = text_of(ObjectTable[0].unit);
    const std::string unit_text(unit);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(points_to_unit(unit, a)),
                  unit_text.c_str(), static_cast<double>(points_to_unit(unit, b)),
                  unit_text.c_str());
    return buffer;
}

}  // namespace

void show_canvas_bubble(const std::string& text, int x, int y)
{
    if (HideBubbles != 0 || Canvas == nullptr) {
        return;
    }
    delete_shown_bubble();
    CanvasBubble = Canvas->create_bubble(x, y, text);
}

void hide_canvas_bubble()
{
    if (HideBubbles != 0) {
        return;
    }
    delete_shown_bubble();
}

void remove_canvas_bubble()
{
    delete_shown_bubble();
}

std::string size_bubble_text(float width, float height)
{
    return two_values_text("Width = %.2f%s\nHeight = %.2f%s", width, height);
}

std::string position_bubble_text(float x, float y)
{
    return two_values_text("X - Achse = %.2f%s\nY - Achse = %.2f%s", x, y);
}

}  // namespace tivaro
