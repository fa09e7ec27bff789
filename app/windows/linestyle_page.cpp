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
    gui::Slider* LinestylePageGadgets::*member;
    SliderSetup setup;
};

const std::array<LabelledSlider, 2> LinestyleSliders = {{
    {"Size",
     &LinestylePageGadgets::LineWidthSlider,
     {.min = 0, .max = 100, .value = DefaultLineWidth, .persist_id = 12}},
    {"Radius", &LinestylePageGadgets::CornerRadiusSlider, {.min = 0, .max = 100, .persist_id = 13}},
}};

using StyleButton = std::pair<gui::PictureButton * LinestylePageGadgets::*, int>;  // gadget and icon slot

// Each column top to bottom in the order of the values it sets (0 first). The dash icons do not
// follow the order of their file names.
const std::array<StyleButton, 6> StartMarkerButtons = {{
    {&LinestylePageGadgets::StartMarkerNoneButton, 68},
    {&LinestylePageGadgets::StartMarkerCircleButton, 64},
    {&LinestylePageGadgets::StartMarkerSquareButton, 69},
    {&LinestylePageGadgets::StartMarkerArrowButton, 60},
    {&LinestylePageGadgets::StartMarkerDimensionButton, 66},
    {&LinestylePageGadgets::StartMarkerDimensionArrowButton, 62},
}};

const std::array<StyleButton, 7> DashStyleButtons = {{
    {&LinestylePageGadgets::DashStyle0Button, 71},
    {&LinestylePageGadgets::DashStyle1Button, 73},
    {&LinestylePageGadgets::DashStyle2Button, 76},
    {&LinestylePageGadgets::DashStyle3Button, 77},
    {&LinestylePageGadgets::DashStyle4Button, 74},
    {&LinestylePageGadgets::DashStyle5Button, 75},
    {&LinestylePageGadgets::DashStyle6Button, 72},
}};

const std::array<StyleButton, 6> EndMarkerButtons = {{
    {&LinestylePageGadgets::EndMarkerNoneButton, 68},
    {&LinestylePageGadgets::EndMarkerCircleButton, 65},
    {&LinestylePageGadgets::EndMarkerSquareButton, 70},
    {&LinestylePageGadgets::EndMarkerArrowButton, 61},
    {&LinestylePageGadgets::EndMarkerDimensionButton, 67},
    {&LinestylePageGadgets::EndMarkerDimensionArrowButton, 63},
}};

std::unique_ptr<gui::Group> button_column(std::span<const StyleButton> buttons, LinestylePageGadgets& g)
{
    auto column = vertical_group();
    for (const auto& [member, icon] : buttons)
        name_gadget(g.*member, column->add(chooser_button(icon)));
    return column;
}

}  // namespace

std::unique_ptr<gui::Group> build_linestyle_page(LinestylePageGadgets& g)
{
    auto frame = group_frame(TextId::LinestyleFrame);
    for (const LabelledSlider& s : LinestyleSliders) {
        frame->add(centred_label(s.label));
        name_gadget(g.*s.member, frame->add(make_slider(s.setup)));
    }

    auto styles = group_frame(TextId::LinestyleFrame, true);
    name_gadget(g.LinestyleGroup, styles.get());
    styles->add(button_column(StartMarkerButtons, g));
    styles->add(filler());
    styles->add(button_column(DashStyleButtons, g));
    styles->add(filler());
    styles->add(button_column(EndMarkerButtons, g));
    auto contents = vertical_group();
    contents->set_virtual(true);
    contents->add(std::move(styles));
    auto* scroll = name_gadget(g.LinestyleScrollgroup, frame->add(std::make_unique<gui::ScrollGroup>(true)));
    scroll->add(std::move(contents));

    return register_page(std::move(frame));
}

}  // namespace tivaro
