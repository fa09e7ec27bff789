#pragma once
// The application's side of the canvas: what canvas editing tells it reaches the attribute
// panel, its sliders and the polyline window's "Create" button.

#include "app/panel/panel_state.h"
#include "canvas/canvas_observer.h"
#include "core/document.h"
#include "core/editor_state.h"

namespace tivaro {

struct Gadgets;

// The observer of a canvas that shows the document and editing state it is made for, with the
// panel and the gadgets that show them (the program owns the application's). Each answer checks
// that its gadget is there: the canvas may be told something while the windows are built or
// taken down.
class ApplicationCanvasObserver final : public CanvasObserver {
public:
    ApplicationCanvasObserver(const Document& doc, EditorState& ed, PanelState& panel, const Gadgets& gadgets)
        : doc_(doc), ed_(ed), panel_(panel), gadgets_(gadgets)
    {
    }
    ApplicationCanvasObserver(const ApplicationCanvasObserver&) = delete;
    ApplicationCanvasObserver& operator=(const ApplicationCanvasObserver&) = delete;

    void show_object_properties(int index) override;
    // The drag moves the transformation sliders along while the "Attribute" window is open.
    // Quietly: the sliders only show the values, they do not write them back.
    void follow_drag(const SliderFollow& values) override;
    void disable_font_size_slider() override;
    void enable_create_polyline(bool enabled) override;
    void page_rendered() override;
    // The polyline window closes: an entry that was dropped has nothing left to create.
    void placement_dropped() override;

private:
    const Document& doc_;
    EditorState& ed_;
    PanelState& panel_;
    const Gadgets& gadgets_;
};

}  // namespace tivaro
