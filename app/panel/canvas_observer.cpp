/*
 * Passes what the canvas reports on to the attribute panel and its gadgets. Two overrides hand the
 * observer's document, editing state and panel to shared panel functions. The others each touch
 * one gadget of the gadget table, after checking that it is not null. Slider and disabling changes
 * are made quietly.
 */
#include "app/panel/canvas_observer.h"

#include <optional>
#include <utility>

#include "app/panel/attribute_panel.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"

namespace tivaro {

void ApplicationCanvasObserver::show_object_properties(int index)
{
    tivaro::show_object_properties(gadgets_, doc_, panel_, index);
}

void ApplicationCanvasObserver::follow_drag(const SliderFollow& values)
{
    if (!gadgets_.attribute.AttributeWindowOpen)
        return;
    // Each slider is paired with its value. A missing slider or an empty optional skips only that
    // pair, so a drag that reports only x and y leaves the scale and angle sliders as they were.
    const std::pair<gui::Slider*, std::optional<int>> follow[] = {
        {gadgets_.attribute.transformation.ObjectXSlider, values.x},
        {gadgets_.attribute.transformation.ObjectYSlider, values.y},
        {gadgets_.attribute.transformation.ScaleSlider, values.scale},
        {gadgets_.attribute.transformation.AngleSlider, values.angle}};
    for (const auto& [slider, value] : follow) {
        if (slider && value)
            slider->set_value(*value, gui::SetMode::Quiet);
    }
}

void ApplicationCanvasObserver::disable_font_size_slider()
{
    if (gadgets_.text.FontSizeSlider)
        gadgets_.text.FontSizeSlider->set_disabled(true, gui::SetMode::Quiet);
}

void ApplicationCanvasObserver::enable_create_polyline(bool enabled)
{
    if (gadgets_.polyline.CreatePolylineButton)
        gadgets_.polyline.CreatePolylineButton->set_disabled(!enabled, gui::SetMode::Quiet);
}

// The object list and geometry strings are rebuilt through refresh_object_list. That call also
// writes ed_ (placement phase, angle) and panel_'s rows, which is why both are held as non-const
// references.
void ApplicationCanvasObserver::page_rendered()
{
    refresh_object_list(gadgets_, doc_, ed_, panel_);
}

void ApplicationCanvasObserver::placement_dropped()
{
    if (gadgets_.polyline.PolylineWindow)
        gadgets_.polyline.PolylineWindow->close();
}

}  // namespace tivaro
