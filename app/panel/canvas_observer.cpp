#include "app/panel/canvas_observer.h"

#include <optional>
#include <utility>

#include "app/panel/attribute_panel.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

class ApplicationCanvasObserver final : public CanvasObserver {
public:
    ApplicationCanvasObserver(const Document& doc, EditorState& ed) : doc_(doc), ed_(ed) {}

    void show_object_properties(int index) override { tivaro::show_object_properties(doc_, index); }

    // The drag moves the transformation sliders along while the "Attribute" window is open.
    // Quietly: the sliders only show the values, they do not write them back.
    void follow_drag(const SliderFollow& values) override
    {
        if (!AttributeWindowOpen)
            return;
        const std::pair<gui::Slider*, std::optional<int>> follow[] = {
            {ObjectXSlider, values.x}, {ObjectYSlider, values.y}, {ScaleSlider, values.scale}, {AngleSlider, values.angle}};
        for (const auto& [slider, value] : follow) {
            if (slider && value)
                slider->set_value(*value, gui::SetMode::Quiet);
        }
    }

    void disable_font_size_slider() override
    {
        if (FontSizeSlider)
            FontSizeSlider->set_disabled(true, gui::SetMode::Quiet);
    }

    void enable_create_polyline(bool enabled) override
    {
        if (CreatePolylineButton)
            CreatePolylineButton->set_disabled(!enabled, gui::SetMode::Quiet);
    }

    void page_rendered() override { refresh_object_list(doc_, ed_); }

private:
    const Document& doc_;
    EditorState& ed_;
};

}  // namespace

CanvasObserver& application_canvas_observer()
{
    static ApplicationCanvasObserver observer(TheDocument, TheEditorState);
    return observer;
}

}  // namespace tivaro
