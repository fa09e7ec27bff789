#pragma once
// The one help bubble on the canvas: instructions before a drag, the size of the object being
// dragged out, the pointer's position while a polyline is entered. The user can switch the
// bubbles off in the settings.

#include <string>

#include "canvas/canvas_state.h"

namespace tivaro {

class CanvasClass;

// Shows text at a window point of the canvas, unless bubbles are switched off (the editing
// state's HideBubbles). A bubble still shown is removed first, so that there is never more than
// one.
void show_canvas_bubble(CanvasData& data, const std::string& text, int x, int y);

// Removes the shown bubble; while bubbles are switched off it leaves it (see
// remove_canvas_bubble).
void hide_canvas_bubble(CanvasData& data);

// Removes the shown bubble whether or not bubbles are switched off: a bubble shown before they
// were switched off goes at the next polyline vertex or when the entry is cancelled.
void remove_canvas_bubble(CanvasData& data);

// The same on the application's canvas, for its commands; nothing while there is no canvas.
void show_canvas_bubble(CanvasClass* canvas, const std::string& text, int x, int y);
void hide_canvas_bubble(CanvasClass* canvas);

// The bubble texts.
namespace bubble_texts {
inline constexpr const char* DragHint = "Please click the left mousebutton,\nhold them down,\nand drag the mouse.";
inline constexpr const char* NextSegment =
    "To begin a new line, click and hold the left mousebutton,\nand move the mouse. If you wish "
    "to end the polyline,\nclick on the same point again and click \n on the \"Create\"-Button.";
inline constexpr const char* PolylineStart =
    "To create a polyline click\n with the left mousebutton on the\ndrawarea, hold the button\n "
    "down and move the mouse.";
}  // namespace bubble_texts

// "Width = %.2f%s\nHeight = %.2f%s" and "X - Achse = %.2f%s\nY - Achse = %.2f%s": two values in
// points, shown in the unit of the document (its record 0's unit word).
std::string size_bubble_text(const Document& doc, float width, float height);
std::string position_bubble_text(const Document& doc, float x, float y);

}  // namespace tivaro
