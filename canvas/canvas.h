#pragma once
// The canvas: the drawing area of the main window. It shows the page image that render_page
// draws, stretched into its inner box, and turns the mouse and key events it receives into
// the editing of the document (selecting, dragging, nudging; placing through its placement) and tells its observer what the editing changed.

#include <memory>

#include "canvas/canvas_observer.h"
#include "canvas/canvas_state.h"
#include "canvas/show_page.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/window.h"
#include "render/page_image.h"

namespace tivaro {

class CanvasClass : public gui::DrawingArea, public PageView {
public:
    // A text frame, in the keyboard's cycle chain, with the fixed size of the A4 page at 100 %.
    // It shows the page image and edits the document with the editing state; its editing tells
    // the observer and places new objects with the placement.
    CanvasClass(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer);
    CanvasClass(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer,
                Placement& placement);
    ~CanvasClass() override;

    void ask_min_max(gui::MinMax& sizes) override;
    bool setup() override;
    void cleanup() override;
    void draw(gui::DrawContext& context) override;
    void handle_input(const gui::InputEvent* event) override;

    CanvasData& data() { return data_; }

    Document& document() override { return data_.doc(); }
    EditorState& editor() override { return data_.ed(); }
    PageImage& image() override { return data_.image(); }
    TextWorkArea& text_area() override { return data_.text(); }
    CanvasObserver& observer() override { return data_.observer(); }
    void redraw_page() override;
    // Shows again only the part of the page image that a region render drew (page pixels).
    void redraw_page_part(const cairo_region_t* changed) override;

private:
    // Keys edit the document only while the canvas has the keyboard (or no gadget of the
    // window has it): never while the user types into a string of the window.
    bool has_keyboard() const;

    CanvasData data_;
};

// Makes the canvas that shows the page image and edits the document and tells the observer.
std::unique_ptr<CanvasClass> make_canvas(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text,
                                         CanvasObserver& observer);

// The widest and highest a canvas can be: windows and cairo surfaces stop at 32767 pixels a side.
inline constexpr float LargestCanvasSide = 32767.0f;

// The canvas shows the page of its document at its ZoomFactor: its inner box becomes the page
// size times the zoom, in whole pixels. A zoom at which the page would not fit into
// LargestCanvasSide is first lowered to the largest at which it does. Nothing without a canvas.
void fit_canvas_to_page(CanvasClass* canvas);

}  // namespace tivaro
