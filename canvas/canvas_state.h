#pragma once
// What the canvas keeps between input events, and the facts its draw method records about where
// it is shown. The press, move and release handlers and the commands of the application read
// them; the canvas alone writes them.

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/window.h"

namespace tivaro {

class CanvasObserver;
class PageView;
class Placement;
struct PageImage;

// The canvas's instance data: the document it edits with its editing state, the page image it
// shows and the text work area that image is drawn with; whom its editing tells and who places
// new objects (the canvas's own placement unless a test watches it), the pointer position last
// taken (window pixels) and the modifier keys held at the last key event.
struct CanvasData {
    CanvasData(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer);
    CanvasData(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer,
               Placement& placement);

    Document& doc() const { return *doc_; }
    EditorState& ed() const { return *ed_; }
    PageImage& image() const { return *image_; }
    TextWorkArea& text() const { return *text_; }
    CanvasObserver& observer() const { return *observer_; }
    Placement& placement() const { return *placement_; }

    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    int ctrl_held = 0;
    int shift_held = 0;

    // Window coordinates of the canvas's inner box and its width in pixels, as of its last draw.
    // Pointer positions are made page-relative with them.
    int CanvasLeft = 0;
    int CanvasTop = 0;
    int CanvasWidth = 0;
    // The window that shows the canvas, as of its last draw; the mouse pointer (normal, busy,
    // drawing) is set on it.
    gui::Window* MainWindowPtr = nullptr;

    // The drawing area the help bubble is shown on (the canvas; none while the data is used
    // without one), and the bubble shown, 0 = none.
    gui::DrawingArea* bubble_area = nullptr;
    gui::BubbleId CanvasBubble = 0;

    // Where the edits are shown: the canvas itself (none while the data is used without one).
    PageView* view = nullptr;

private:
    Document* doc_;
    EditorState* ed_;
    PageImage* image_;
    TextWorkArea* text_;
    CanvasObserver* observer_;
    Placement* placement_;
};

// The page point of a window point, with the canvas box of the last draw and the zoom.
PagePoint page_point(const CanvasData& data, float window_x, float window_y);
PagePoint page_point(const CanvasData& data);

}  // namespace tivaro
