#include "app/panel/canvas_observer.h"

#include <optional>
#include <utility>

#include "app/panel/attribute_panel.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"

namespace tivaro {

void ApplicationCanvasObserver::show_object_properties(int index)
{
    tivaro::show_object_properties(doc_, panel_, index);
}

void ApplicationCanvasObserver::follow_drag(const SliderFollow& values)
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

void ApplicationCanvasObserver::disable_font_size_slider()
{
    if (FontSizeSlider)
        FontSizeSlider->set_disabled(true, gui::SetMode::Quiet);
}

void ApplicationCanvasObserver::enable_create_polyline(bool enabled)
{
    if (CreatePolylineButton)
        CreatePolylineButton->set_disabled(!enabled, gui::SetMode::Quiet);
}

void ApplicationCanvasObserver::page_rendered()
{
    refresh_object_list(doc_, ed_, panel_);
}

}  // namespace tivaro
