#pragma once
// The one help bubble on the canvas: instructions before a drag, the size of the object being
// dragged out, the pointer's position while a polyline is entered. The user can switch the
// bubbles off in the settings.

#include <string>

#include "core/editor_state.h"
#include "platform/gui/drawing_area.h"

namespace tivaro {

// The bubble shown on the canvas, 0 = none.
inline gui::BubbleId CanvasBubble = 0;

// Non-zero: bubbles are switched off (the Settings checkmark "Show" unticked).
inline int& HideBubbles = TheEditorState.HideBubbles;

// Shows text at a window point of the canvas, unless bubbles are switched off. A bubble still
// shown is removed first, so that there is never more than one.
void show_canvas_bubble(const std::string& text, int x, int y);

// Removes the shown bubble; while bubbles are switched off it leaves it (see
// remove_canvas_bubble).
void hide_canvas_bubble();

// Removes the shown bubble whether or not bubbles are switched off: a bubble shown before they
// were switched off goes at the next polyline vertex or when the entry is cancelled.
void remove_canvas_bubble();

// The bubble texts.
namespace bubble_texts {
inline constexpr const char* DragHint =
    "Please click the left mousebutton,\nhold them down,\nand drag the mouse.";
inline constexpr const char* NextSegment =
    "To begin a new line, click and hold the left mousebutton,\nand move the mouse. If you wish "
    "to end the polyline,\nclick on the same point again and click \n on the \"Create\"-Button.";
inline constexpr const char* PolylineStart =
    "To create a polyline click\n with the left mousebutton on the\ndrawarea, hold the button\n "
    "down and move the mouse.";
}  // namespace bubble_texts

// "Width = %.2f%s\nHeight = %.2f%s" and "X - Achse = %.2f%s\nY - Achse = %.2f%s": two values in
// points, shown in the document unit (record 0's unit word).
std::string size_bubble_text(float width, float height);
std::string position_bubble_text(float x, float y);

}  // namespace tivaro
