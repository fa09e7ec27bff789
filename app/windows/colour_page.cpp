// The Color assignment page of the "Attribute" window: a register of fill, line and font, each
// with its colour mode, two colours with their opacities and a pattern frame.

#include <array>

#include "app/commands/requester_folders.h"
#include "app/start_up/label_arrays.h"
#include "app/start_up/program.h"
#include "app/windows/attribute_pages.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

// One sub-page of the colour register, described as member pointers into ColourPageGadgets. This
// lets colour_register_page build fill, line and font alike while storing each gadget in its own
// slot.
struct ColourPage {
    using G = ColourPageGadgets;
    gui::Cycle* G::*mode;
    gui::ScrollGroup* G::*scroll;
    gui::Group* G::*colour1;
    gui::Slider* G::*opacity1;
    gui::ColourAdjust* G::*adjust1;
    gui::Group* G::*colour2;
    gui::Slider* G::*opacity2;
    gui::ColourAdjust* G::*adjust2;
    gui::Slider* G::*gradient_angle;  // fill only
    gui::Group* G::*pattern;
    // Fills the sub-page's pattern frame; each row supplies its own builder.
    void (*fill_pattern)(const Program& program, gui::Group& frame, G& g);
};

// Opacity runs from 0 to 255 and starts at 255.
constexpr SliderSetup OpacitySlider{.min = 0, .max = 255, .value = 255, .horizontal = false};
// The gradient angle slider runs from 0 to 360.
constexpr SliderSetup GradientAngleSetup{.min = 0, .max = 360, .horizontal = false};
constexpr SliderSetup PictureEffectSetup{.min = 0, .max = 255};

// As wide as 27 digits. A file name is never cut: the string takes any length.
constexpr const char* PatternWidthSample = "000000000000000000000000000";

// Adds a file pop-up to row, its string gadget sized by the 27-digit sample. It stores the pop-up
// and its string through the two reference parameters and returns the pop-up. The start-folder
// hook captures program by reference, so program must outlive the pop-up.
gui::PopFile* pattern_field(const Program& program, gui::Group& row, TextId requester_title, gui::PopFile*& popasl,
                            gui::StringGadget*& string)
{
    auto text = centred_string("", 0, PatternWidthSample);
    name_gadget(string, text.get());
    auto* pop = name_gadget(
        popasl, row.add(std::make_unique<gui::PopFile>(std::move(text), LabelText(requester_title).text(), false)));
    // Start-up fills the pattern folder after the build, so it is read as the requester opens.
    pop->set_start_folder([&program] { return start_folder(program, FilePurpose::Pattern); });
    return pop;
}

// The fill page's pattern frame. The first row holds the repeat check mark (ticked at first) and
// the fill pattern field, pushed apart by a filler. Below it come the picture effect cycle and its
// 0 to 255 slider.
void fill_pattern_rows(const Program& program, gui::Group& frame, ColourPageGadgets& g)
{
    auto* first = frame.add(horizontal_group());
    first->add(label(TextId::Repeat));
    name_gadget(g.RepeatCheckmark, first->add(std::make_unique<gui::Checkmark>(true)));
    first->add(filler());
    first->add(label(TextId::FillPattern));
    pattern_field(program, *first, TextId::LoadFillPattern, g.FillPatternPopasl, g.FillPatternString);

    name_gadget(g.PictureEffectCycle, frame.add(std::make_unique<gui::Cycle>(std::vector<std::string>(
                                          PictureEffectLabels.begin(), PictureEffectLabels.end()))));
    name_gadget(g.PictureEffectSlider, frame.add(make_slider(PictureEffectSetup)));
}

// The line page's pattern frame has only the line pattern field, pushed to the right by a filler.
void line_pattern_row(const Program& program, gui::Group& frame, ColourPageGadgets& g)
{
    auto* row = frame.add(horizontal_group());
    row->add(filler());
    row->add(label(TextId::LinePattern));
    pattern_field(program, *row, TextId::LoadLinePattern, g.LinePatternPopasl, g.LinePatternString);
}

// The font page's pattern frame stays empty.
void no_pattern(const Program& /*program*/, gui::Group& /*frame*/, ColourPageGadgets& /*g*/) {}

// The order must match ColourPageTitles, since build_colour_page adds the sub-pages in this order.
// The line and font rows pass nullptr for the gradient angle and so get no angle column.
const std::array<ColourPage, 3> ColourPages = {{
    {&ColourPageGadgets::FillKindCycle, &ColourPageGadgets::FillingScrollgroup, &ColourPageGadgets::FillColour1Group,
     &ColourPageGadgets::FillOpacitySlider, &ColourPageGadgets::FillColourAdjust, &ColourPageGadgets::FillColour2Group,
     &ColourPageGadgets::Colour2OpacitySlider, &ColourPageGadgets::Colour2Adjust,
     &ColourPageGadgets::GradientAngleSlider, &ColourPageGadgets::FillPatternGroup, fill_pattern_rows},
    {&ColourPageGadgets::LineColourModeCycle, &ColourPageGadgets::LineScrollgroup, &ColourPageGadgets::LineColour1Group,
     &ColourPageGadgets::LineOpacitySlider, &ColourPageGadgets::LineColourAdjust, &ColourPageGadgets::LineColour2Group,
     &ColourPageGadgets::LineColour2OpacitySlider, &ColourPageGadgets::LineColour2Adjust, nullptr,
     &ColourPageGadgets::LinePatternGroup, line_pattern_row},
    {&ColourPageGadgets::TextColourModeCycle, &ColourPageGadgets::FontScrollgroup, &ColourPageGadgets::TextColour1Group,
     &ColourPageGadgets::TextOpacitySlider, &ColourPageGadgets::TextColourAdjust, &ColourPageGadgets::TextColour2Group,
     &ColourPageGadgets::TextColour2OpacitySlider, &ColourPageGadgets::TextColour2Adjust, nullptr,
     &ColourPageGadgets::TextPatternGroup, no_pattern},
}};

// A column of a centred label above a vertical slider.
void add_slider_column(gui::Group& group, LabelText title, gui::Slider*& member, const SliderSetup& setup,
                       const char* short_help)
{
    auto* column = group.add(vertical_group());
    column->add(centred_label(title));
    auto* slider = name_gadget(member, column->add(make_slider(setup)));
    // Without short_help the slider gets no help text, which is how the angle slider is built.
    if (short_help)
        slider->set_short_help(short_help);
}

// A plain frame of an opacity column and a colour, with the gradient angle after it on the fill
// page's second colour.
std::unique_ptr<gui::Group> colour_frame(TextId title, gui::Group*& group, gui::Slider*& opacity,
                                         gui::ColourAdjust*& adjust, gui::Slider** gradient_angle)
{
    auto frame = group_frame(title, true);
    name_gadget(group, frame.get());
    add_slider_column(*frame, TextId::Opacity, opacity, OpacitySlider, "This adjust the opacity of the color.");
    name_gadget(adjust, frame->add(std::make_unique<gui::ColourAdjust>()));
    // Only the fill row's second colour passes an angle slot.
    if (gradient_angle)
        add_slider_column(*frame, TextId::Angle, *gradient_angle, GradientAngleSetup, nullptr);
    return frame;
}

std::unique_ptr<gui::Group> colour_register_page(const Program& program, const ColourPage& p, ColourPageGadgets& g)
{
    auto column = vertical_group();
    // The colour mode cycle sits above the scrolled contents, outside the scroll group, so it
    // stays in view while the contents scroll.
    name_gadget(g.*p.mode, column->add(std::make_unique<gui::Cycle>(
                               std::vector<std::string>(ColourModeLabels.begin(), ColourModeLabels.end()))));

    auto colours = group_frame(TextId::Colours, true);
    colours->add(colour_frame(TextId::Colour1, g.*p.colour1, g.*p.opacity1, g.*p.adjust1, nullptr));
    // Passing the address of the member slot lets colour_frame store the angle slider it builds;
    // null skips it.
    colours->add(colour_frame(TextId::Colour2, g.*p.colour2, g.*p.opacity2, g.*p.adjust2,
                              p.gradient_angle ? &(g.*p.gradient_angle) : nullptr));
    auto pattern = group_frame(TextId::Pattern);
    name_gadget(g.*p.pattern, pattern.get());
    // The row's builder fills the already named pattern frame before the frame is moved into the
    // contents.
    p.fill_pattern(program, *pattern, g);

    auto contents = vertical_group();
    contents->set_virtual(true);
    contents->add(std::move(colours));
    contents->add(std::move(pattern));
    // The scroll group is named and added to the column first; the contents are then moved into
    // it.
    auto* scroll = name_gadget(g.*p.scroll, column->add(std::make_unique<gui::ScrollGroup>(true)));
    scroll->add(std::move(contents));
    return register_page(std::move(column));
}

}  // namespace

// Builds the sub-pages in ColourPages order into a register, which is itself wrapped as one page
// of the Attribute window.
std::unique_ptr<gui::Group> build_colour_page(ColourPageGadgets& g, const Program& program)
{
    auto pages =
        std::make_unique<gui::Register>(std::vector<std::string>(ColourPageTitles.begin(), ColourPageTitles.end()));
    pages->set_frame(gui::FrameKind::Group);
    name_gadget(g.ColourRegister, pages.get());
    for (const ColourPage& p : ColourPages)
        pages->add(colour_register_page(program, p, g));
    return register_page(std::move(pages));
}

}  // namespace tivaro
