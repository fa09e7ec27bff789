// The "Size" window: paper and screen sizes as buttons, and the page size typed in points, "cm"
// or "inch" with a landscape check mark; with what its buttons and strings do.

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/start_up/program.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/page_size_buttons.h"
#include "app/windows/window_builders.h"
#include "canvas/show_page.h"
#include "core/document.h"

namespace tivaro {

// button_row slices this table by index: 0 to 5 are upright A1 to A6, 6 to 11 are the same papers
// across with width and height swapped (A4 595 x 842, A4 across 842 x 595), and 12 to 16 are the
// screens. Reordering entries moves buttons between rows.
const std::array<PageSizeButton, 17> PageSizeButtons = {{
    {&SizeWindowGadgets::PaperA1Button, 28, "1684", "2384", false, CommandId::PageA1},
    {&SizeWindowGadgets::PaperA2Button, 29, "1191", "1684", false, CommandId::PageA2},
    {&SizeWindowGadgets::PaperA3Button, 30, "842", "1191", false, CommandId::PageA3},
    {&SizeWindowGadgets::PaperA4Button, 31, "595", "842", false, CommandId::PageA4},
    {&SizeWindowGadgets::PaperA5Button, 32, "420", "595", false, CommandId::PageA5},
    {&SizeWindowGadgets::PaperA6Button, 33, "297", "420", false, CommandId::PageA6},
    {&SizeWindowGadgets::PaperA1LandscapeButton, 34, "2384", "1684", true, CommandId::PageA1Landscape},
    {&SizeWindowGadgets::PaperA2LandscapeButton, 35, "1684", "1191", true, CommandId::PageA2Landscape},
    {&SizeWindowGadgets::PaperA3LandscapeButton, 36, "1191", "842", true, CommandId::PageA3Landscape},
    {&SizeWindowGadgets::PaperA4LandscapeButton, 37, "842", "595", true, CommandId::PageA4Landscape},
    {&SizeWindowGadgets::PaperA5LandscapeButton, 38, "595", "420", true, CommandId::PageA5Landscape},
    {&SizeWindowGadgets::PaperA6LandscapeButton, 39, "420", "297", true, CommandId::PageA6Landscape},
    {&SizeWindowGadgets::Screen320Button, 40, "320", "240", false, CommandId::PageScreen320},
    {&SizeWindowGadgets::Screen640Button, 41, "640", "480", false, CommandId::PageScreen640},
    {&SizeWindowGadgets::Screen800Button, 42, "800", "600", false, CommandId::PageScreen800},
    {&SizeWindowGadgets::Screen1024Button, 43, "1024", "768", false, CommandId::PageScreen1024},
    {&SizeWindowGadgets::Screen1280Button, 44, "1280", "1024", false, CommandId::PageScreen1280},
}};

namespace {

// The rows of buttons: six upright papers, six across, five screens.
constexpr std::size_t PaperRow = 6;
// 2 * 6 = 12, the index of the first screen button (Screen320).
constexpr std::size_t ScreenButtonsFrom = 2 * PaperRow;

// Digits, both decimal separators and the letters of "cm" and "inch": nothing else can be part
// of a page size.
constexpr const char* PageSizeCharacters = "0123456789,.cminch";

// Adds the buttons of the half-open range [from, to) of PageSizeButtons. For example, (6, 12)
// gives the six landscape papers, and each is stored in its slot of g.
std::unique_ptr<gui::Group> button_row(std::size_t from, std::size_t to, SizeWindowGadgets& g)
{
    auto row = horizontal_group();
    for (std::size_t i = from; i < to; ++i)
        name_gadget(g.*PageSizeButtons[i].button, row->add(chooser_button(PageSizeButtons[i].icon)));
    return row;
}

// Typing is limited to PageSizeCharacters, and Return moves on to the next gadget. The width is
// fixed by NumberFieldSample, not by the contents.
std::unique_ptr<gui::StringGadget> size_string(const char* contents, int persist_id)
{
    auto string = std::make_unique<gui::StringGadget>(contents);
    string->set(gui::Attr::FixWidthText, std::string(NumberFieldSample));
    string->set_accepted(PageSizeCharacters);
    string->set_advance_on_return(true);
    string->set_persist_id(persist_id);
    return string;
}

// The starting contents 595 x 842 with the check mark off match the upright A4 button.
std::unique_ptr<gui::Group> user_sizes_frame(SizeWindowGadgets& g)
{
    auto frame = group_frame(TextId::UserDefinedSizes);
    auto* landscape_row = frame->add(horizontal_group());
    landscape_row->add(label(TextId::Landscape));
    name_gadget(g.LandscapeCheckmark, landscape_row->add(std::make_unique<gui::Checkmark>(false)));
    landscape_row->add(filler());

    auto* size_row = frame->add(horizontal_group());
    auto* width = size_row->add(vertical_group());
    width->add(label(TextId::PageWidthLabel));  // centred by its own escape
    name_gadget(g.PageWidthString, width->add(size_string("595", 8)));
    size_row->add(label("\x1b"
                        "cX"));
    auto* height = size_row->add(vertical_group());
    height->add(label(TextId::PageHeightLabel));
    name_gadget(g.PageHeightString, height->add(size_string("842", 9)));
    return frame;
}

// The page size is applied first, so that doc.PageWidth and doc.PageHeight already hold the new
// size when the position sliders take their new ranges. The page is then drawn again with the
// selected object.
void apply_and_draw(Program& program)
{
    program.door_windows().apply_page_size();
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    show_page(program.page_view(), program.doc.SelectedObject);
}

}  // namespace

std::unique_ptr<gui::Window> build_size_window(SizeWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("You can change the papersize or orientation.");
    auto* papers = root->add(group_frame(TextId::GermanPaperSizes));
    papers->add(button_row(0, PaperRow, g));
    papers->add(button_row(PaperRow, ScreenButtonsFrom, g));
    auto* screens = root->add(group_frame(TextId::ScreenSizes));
    // PageSizeButtons.size() is 17, so the screen row takes indices 12 to 16.
    screens->add(button_row(ScreenButtonsFrom, PageSizeButtons.size(), g));
    root->add(user_sizes_frame(g));

    auto window = make_window({TextId::SizeTitle}, std::move(root));
    name_gadget(g.SizeWindow, window.get());
    return window;
}

// The strings and the check mark are written before apply_and_draw, so the applied size is the one
// the button shows. For example, A3 across writes "1191", "842" and sets the check mark.
void choose_page_size(Program& program, const PageSizeButton& button)
{
    const SizeWindowGadgets& size = program.gadgets.size;
    size.PageWidthString->set_contents(button.width);
    size.PageHeightString->set_contents(button.height);
    size.LandscapeCheckmark->set_selected(button.landscape);
    apply_and_draw(program);
}

// Return in either size string takes the same path as a button, but with the strings as the user
// typed them.
void apply_typed_page_size(Program& program)
{
    apply_and_draw(program);
}

// Truncates toward zero: 595.9 gives 595. NaN, infinities and negative sizes give 0, and anything
// above std::numeric_limits<int>::max() gives that maximum.
int page_side_limit(double points)
{
    // Tested first because converting NaN or infinity to int is undefined.
    if (!std::isfinite(points) || points < 0.0)
        return 0;
    // Clamped before the cast, because converting a double outside int's range is undefined.
    return static_cast<int>(std::min(points, static_cast<double>(std::numeric_limits<int>::max())));
}

void follow_page_size_in_sliders(const TransformationPageGadgets& sliders, const Document& doc)
{
    // Each slider is touched only when its pointer in the gadgets is set.
    if (sliders.ObjectXSlider)
        sliders.ObjectXSlider->set_max(page_side_limit(doc.PageWidth), gui::SetMode::Quiet);
    if (sliders.ObjectYSlider)
        sliders.ObjectYSlider->set_max(page_side_limit(doc.PageHeight), gui::SetMode::Quiet);
}

}  // namespace tivaro
