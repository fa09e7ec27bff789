// The Color assignment page of the "Attribute" window: a register of fill, line and font, each
// with its colour mode, two colours with their opacities and a pattern frame.

#include <array>

#include "app/commands/requester_folders.h"
#include "app/start_up/label_arrays.h"
#include "app/windows/attribute_pages.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

struct ColourPage {
    gui::Cycle** mode;
    gui::ScrollGroup** scroll;
    gui::Group** colour1;
    gui::Slider** opacity1;
    gui::ColourAdjust** adjust1;
    gui::Group** colour2;
    gui::Slider** opacity2;
    gui::ColourAdjust** adjust2;
    gui::Slider** gradient_angle;  // fill only
    gui::Group** pattern;
    void (*fill_pattern)(gui::Group& frame);
};

constexpr SliderSetup OpacitySlider{.min = 0, .max = 255, .value = 255, .horizontal = false};
constexpr SliderSetup GradientAngleSetup{.min = 0, .max = 360, .horizontal = false};
constexpr SliderSetup PictureEffectSetup{.min = 0, .max = 255};

// As wide as 27 digits. A file name is never cut: the string takes any length.
constexpr const char* PatternWidthSample = "000000000000000000000000000";

gui::PopFile* pattern_field(gui::Group& row, TextId requester_title, gui::PopFile*& popasl, gui::StringGadget*& string)
{
    auto text = centred_string("", 0, PatternWidthSample);
    keep(string, text.get());
    auto* pop = keep(popasl, row.add(std::make_unique<gui::PopFile>(std::move(text), LabelText(requester_title).text(), false)));
    // Start-up fills the pattern folder after the build, so it is read as the requester opens.
    pop->set_start_folder([] { return start_folder(FilePurpose::Pattern); });
    return pop;
}

void fill_pattern_rows(gui::Group& frame)
{
    auto* first = frame.add(horizontal_group());
    first->add(label(TextId::Repeat));
    keep(RepeatCheckmark, first->add(std::make_unique<gui::Checkmark>(true)));
    first->add(filler());
    first->add(label(TextId::FillPattern));
    pattern_field(*first, TextId::LoadFillPattern, FillPatternPopasl, FillPatternString);

    keep(PictureEffectCycle, frame.add(std::make_unique<gui::Cycle>(
                                 std::vector<std::string>(PictureEffectLabels.begin(), PictureEffectLabels.end()))));
    keep(PictureEffectSlider, frame.add(make_slider(PictureEffectSetup)));
}

void line_pattern_row(gui::Group& frame)
{
    auto* row = frame.add(horizontal_group());
    row->add(filler());
    row->add(label(TextId::LinePattern));
    pattern_field(*row, TextId::LoadLinePattern, LinePatternPopasl, LinePatternString);
}

// The font page's pattern frame stays empty.
void no_pattern(gui::Group& /*frame*/) {}

const std::array<ColourPage, 3> ColourPages = {{
    {&FillKindCycle, &FillingScrollgroup, &FillColour1Group, &FillOpacitySlider, &FillColourAdjust, &FillColour2Group,
     &Colour2OpacitySlider, &Colour2Adjust, &GradientAngleSlider, &FillPatternGroup, fill_pattern_rows},
    {&LineColourModeCycle, &LineScrollgroup, &LineColour1Group, &LineOpacitySlider, &LineColourAdjust,
     &LineColour2Group, &LineColour2OpacitySlider, &LineColour2Adjust, nullptr, &LinePatternGroup, line_pattern_row},
    {&TextColourModeCycle, &FontScrollgroup, &TextColour1Group, &TextOpacitySlider, &TextColourAdjust,
     &TextColour2Group, &TextColour2OpacitySlider, &TextColour2Adjust, nullptr, &TextPatternGroup, no_pattern},
}};

// A column of a centred label above a vertical slider.
void add_slider_column(gui::Group& group, LabelText title, gui::Slider*& global, const SliderSetup& setup,
                       const char* short_help)
{
    auto* column = group.add(vertical_group());
    column->add(centred_label(title));
    auto* slider = keep(global, column->add(make_slider(setup)));
    if (short_help)
        slider->set_short_help(short_help);
}

// A plain frame of an opacity column and a colour, with the gradient angle after it on the fill
// page's second colour.
std::unique_ptr<gui::Group> colour_frame(TextId title, gui::Group*& group, gui::Slider*& opacity,
                                         gui::ColourAdjust*& adjust, gui::Slider** gradient_angle)
{
    auto frame = group_frame(title, true);
    keep(group, frame.get());
    add_slider_column(*frame, TextId::Opacity, opacity, OpacitySlider, "This adjust the opacity of the color.");
    keep(adjust, frame->add(std::make_unique<gui::ColourAdjust>()));
    if (gradient_angle)
        add_slider_column(*frame, TextId::Angle, *gradient_angle, GradientAngleSetup, nullptr);
    return frame;
}

std::unique_ptr<gui::Group> colour_register_page(const ColourPage& p)
{
    auto column = vertical_group();
    keep(*p.mode, column->add(std::make_unique<gui::Cycle>(
                      std::vector<std::string>(ColourModeLabels.begin(), ColourModeLabels.end()))));

    auto colours = group_frame(TextId::Colours, true);
    colours->add(colour_frame(TextId::Colour1, *p.colour1, *p.opacity1, *p.adjust1, nullptr));
    colours->add(colour_frame(TextId::Colour2, *p.colour2, *p.opacity2, *p.adjust2, p.gradient_angle));
    auto pattern = group_frame(TextId::Pattern);
    keep(*p.pattern, pattern.get());
    p.fill_pattern(*pattern);

    auto contents = vertical_group();
    contents->set_virtual(true);
    contents->add(std::move(colours));
    contents->add(std::move(pattern));
    auto* scroll = keep(*p.scroll, column->add(std::make_unique<gui::ScrollGroup>(true)));
    scroll->add(std::move(contents));
    return register_page(std::move(column));
}

}  // namespace

std::unique_ptr<gui::Group> build_colour_page()
{
    auto pages = std::make_unique<gui::Register>(std::vector<std::string>(ColourPageTitles.begin(), ColourPageTitles.end()));
    pages->set_frame(gui::FrameKind::Group);
    keep(ColourRegister, pages.get());
    for (const ColourPage& p : ColourPages)
        pages->add(colour_register_page(p));
    return register_page(std::move(pages));
}

}  // namespace tivaro
