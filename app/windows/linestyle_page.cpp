// The Linestyle page of the "Attribute" window: line width and corner radius on sliders (kept
// with the settings, and given to new objects), and the line-end markers and dash styles as
// picture buttons in three columns.

#include <array>
#include <span>

#include "app/windows/attribute_pages.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

struct LabelledSlider {
    const char* label;  // not translated
    gui::Slider** global;
    SliderSetup setup;
};

const std::array<LabelledSlider, 2> LinestyleSliders = {{
    {"Size", &LineWidthSlider, {.min = 0, .max = 100, .value = 1, .persist_id = 12}},
    {"Radius", &CornerRadiusSlider, {.min = 0, .max = 100, .persist_id = 13}},
}};

using StyleButton = std::pair<gui::PictureButton**, int>;  // global and icon slot

// Each column top to bottom in the order of the values it sets (0 first). The dash icons do not
// follow the order of their file names.
const std::array<StyleButton, 6> StartMarkerButtons = {{
    {&StartMarkerNoneButton, 68},
    {&StartMarkerCircleButton, 64},
    {&StartMarkerSquareButton, 69},
    {&StartMarkerArrowButton, 60},
    {&StartMarkerDimensionButton, 66},
    {&StartMarkerDimensionArrowButton, 62},
}};

const std::array<StyleButton, 7> DashStyleButtons = {{
    {&DashStyle0Button, 71},
    {&DashStyle1Button, 73},
    {&DashStyle2Button, 76},
    {&DashStyle3Button, 77},
    {&DashStyle4Button, 74},
    {&DashStyle5Button, 75},
    {&DashStyle6Button, 72},
}};

const std::array<StyleButton, 6> EndMarkerButtons = {{
    {&EndMarkerNoneButton, 68},
    {&EndMarkerCircleButton, 65},
    {&EndMarkerSquareButton, 70},
    {&EndMarkerArrowButton, 61},
    {&EndMarkerDimensionButton, 67},
    {&EndMarkerDimensionArrowButton, 63},
}};

std::unique_ptr<gui::Group> button_column(std::span<const StyleButton> buttons)
{
    auto column = vertical_group();
    for (const auto& [global, icon] : buttons)
        keep(*global, column->add(chooser_button(icon)));
    return column;
}

}  // namespace

std::unique_ptr<gui::Group> build_linestyle_page()
{
    auto frame = group_frame(TextId::LinestyleFrame);
    for (const LabelledSlider& s : LinestyleSliders) {
        frame->add(centred_label(s.label));
        keep(*s.global, frame->add(make_slider(s.setup)));
    }

    auto styles = group_frame(TextId::LinestyleFrame, true);
    keep(LinestyleGroup, styles.get());
    styles->add(button_column(StartMarkerButtons));
    styles->add(filler());
    styles->add(button_column(DashStyleButtons));
    styles->add(filler());
    styles->add(button_column(EndMarkerButtons));
    auto contents = vertical_group();
    contents->set_virtual(true);
    contents->add(std::move(styles));
    auto* scroll = keep(LinestyleScrollgroup, frame->add(std::make_unique<gui::ScrollGroup>(true)));
    scroll->add(std::move(contents));

    return register_page(std::move(frame));
}

}  // namespace tivaro
