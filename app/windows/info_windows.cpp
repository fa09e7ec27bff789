// Small windows: the meta data of an imported OpenOffice Draw document, "Move to Page", and the
// two progress windows ("Gauge" and "Create fontbuffer...").

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"
#include "platform/gui/button.h"
#include "platform/gui/gauge.h"

namespace tivaro {

namespace {

// Labels in one column, their strings beside them, row by row; the blanks line the labels up.
const std::array<std::pair<const char*, gui::StringGadget * InfoWindowGadgets::*>, 5> MetaRows = {{
    {"Creation-Date", &InfoWindowGadgets::MetaCreationDateString},
    {"    Title    ", &InfoWindowGadgets::MetaTitleString},
    {"    Subject  ", &InfoWindowGadgets::MetaSubjectString},
    {" Description ", &InfoWindowGadgets::MetaDescriptionString},
    {"Editing-cyc. ", &InfoWindowGadgets::MetaEditingCyclesString},
}};

// The progress gauge shows no number: its info text is blank.
const std::string BlankGaugeText(39, ' ');

}  // namespace

std::unique_ptr<gui::Window> build_meta_window(InfoWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("Here where showing the meta-info of a OpenOfficeDraw-document.");
    auto* grid = root->add(vertical_group());
    grid->set_columns(2);
    for (const auto& [text, member] : MetaRows) {
        grid->add(label(text));
        name_gadget(g.*member, grid->add(centred_string("", 0)));
    }
    auto window = make_window({.title = "Meta", .depth_gadget = false}, std::move(root));
    name_gadget(g.MetaWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_move_to_page_window(InfoWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("Here you can moving a object to another page.");
    name_gadget(g.MoveToPageString, root->add(centred_string("", 10, "000000000")));
    // Return in the string moves the object, Escape leaves the window. Its title bar shows what
    // the window is for, and the string takes the keyboard as the window opens: the window
    // asks for nothing but the page number.
    auto window = make_window(
        {.title = TextId::MoveToPageTitle, .close_gadget = false, .depth_gadget = false, .size_gadget = false},
        std::move(root));
    window->set_default_object(g.MoveToPageString);
    name_gadget(g.MoveToPageWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_progress_window(InfoWindowGadgets& g)
{
    auto root = vertical_group();
    name_gadget(g.ProgressGauge, root->add(std::make_unique<gui::Gauge>(100, true, BlankGaugeText)));
    // Shown only while the program waits for an external tool, which it stops.
    name_gadget(g.ProgressCancelButton, root->add(std::make_unique<gui::Button>("Cancel")));
    g.ProgressCancelButton->set_visible(false);
    auto window = make_window({"Gauge"}, std::move(root));
    name_gadget(g.ProgressWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_font_buffer_window(TextWindowGadgets& g)
{
    auto root = vertical_group();
    root->add(centred_label(TextId::FontBufferWait));
    name_gadget(g.FontBufferGauge, root->add(std::make_unique<gui::Gauge>(100, true)));
    auto window = make_window({TextId::FontBufferTitle}, std::move(root));
    name_gadget(g.FontBufferWindow, window.get());
    return window;
}

}  // namespace tivaro
