// The main window: menu strip, the toolbar, the mouse-action choice, the zoom pop-up and the
// page-number row on the left, the canvas in its scroll group on the right.

#include <array>

#include "app/start_up/program.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/menu_strips.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

// One toolbar entry: the member that receives the button, its icon slot, a short help text given
// literally rather than as a TextId, and the TextId of the label shown under it.
struct ToolbarButton {
    gui::PictureButton* MainWindowGadgets::*member;
    int icon;
    const char* short_help;
    TextId label;
};

// The frame shows the buttons in the order of this array.
const std::array<ToolbarButton, 5> ToolbarButtons = {{
    {&MainWindowGadgets::ToolbarExportButton, 4, "Exportiert ein Dokument", TextId::ToolbarExport},
    {&MainWindowGadgets::ToolbarPrintButton, 2, "Druckt ein Dokument", TextId::ToolbarPrint},
    {&MainWindowGadgets::ToolbarSizeButton, 1, "Größe der Zeichenoberfläche", TextId::ToolbarSize},
    {&MainWindowGadgets::ToolbarObjectButton, 3, "Objekte", TextId::ToolbarObject},
    {&MainWindowGadgets::ToolbarToolsButton, 7, "Werkzeug", TextId::ToolbarTools},
}};

// The fixed entries of the mouse action: move/scale, move/rotate, scale and rotate, scale,
// rotate.
const std::vector<std::string> MouseActionEntries = {"M/S", "M/R", "W.", "W/S", "W/R"};

// Each button is added before its label, so the frame alternates button and label. The frame title
// is a literal "Document", not a TextId.
std::unique_ptr<gui::Group> toolbar_frame(MainWindowGadgets& g)
{
    auto frame = group_frame("Document");
    for (const ToolbarButton& b : ToolbarButtons) {
        name_gadget(g.*b.member, frame->add(palette_button(b.icon, b.short_help)));
        frame->add(centred_label(b.label));
    }
    return frame;
}

std::unique_ptr<gui::Group> mouse_action_frame(MainWindowGadgets& g)
{
    auto frame = group_frame(TextId::MouseAction);
    name_gadget(g.MouseActionRadio, frame->add(std::make_unique<gui::Radio>(MouseActionEntries, 0)));
    return frame;
}

std::unique_ptr<gui::Group> zoom_frame(MainWindowGadgets& g)
{
    auto frame = group_frame(TextId::Zoom);
    auto string = std::make_unique<gui::StringGadget>();
    string->set_persist_id(1);
    auto list = std::make_unique<gui::List>();
    list->set(gui::Attr::Frame, static_cast<std::int64_t>(gui::FrameKind::InputList));
    // The list, the listview and later the pop-up are named through get() before std::move hands
    // them on, because a moved-from unique_ptr is empty and get() would then give null.
    name_gadget(g.ZoomList, list.get());
    auto view = std::make_unique<gui::Listview>(std::move(list), false);
    name_gadget(g.ZoomListview, view.get());
    name_gadget(g.ZoomPopup,
                frame->add(std::make_unique<gui::PopObject>(
                    std::move(string), std::make_unique<gui::ImageButton>(gui::BuiltinImage::PopUp), std::move(view))));
    return frame;
}

std::unique_ptr<gui::Group> page_number_row(MainWindowGadgets& g)
{
    auto row = horizontal_group();
    // name_gadget passes back the pointer it stores, so the help text can be set on the gadget
    // after the row owns it.
    auto* previous =
        name_gadget(g.PagePreviousButton, row->add(std::make_unique<gui::ImageButton>(gui::BuiltinImage::ArrowLeft)));
    previous->set_short_help("Pagenumber - 1");
    auto* number = name_gadget(g.PageNumberGadget, row->add(centred_string("", 4, "000")));
    number->set_short_help("Pagenumber");
    auto* next =
        name_gadget(g.PageNextButton, row->add(std::make_unique<gui::ImageButton>(gui::BuiltinImage::ArrowRight)));
    next->set_short_help("Pagenumber + 1");
    return row;
}

// Stacks two parts: a virtual group with the toolbar, mouse-action and zoom frames (plus an empty
// virtual group), and below it the page row.
std::unique_ptr<gui::Group> left_column(MainWindowGadgets& g)
{
    auto tools = vertical_group();
    tools->set_virtual(true);
    tools->add(toolbar_frame(g));
    tools->add(mouse_action_frame(g));
    tools->add(zoom_frame(g));
    auto rest = vertical_group();
    rest->set_virtual(true);
    tools->add(std::move(rest));

    auto pages = vertical_group();
    pages->add(page_number_row(g));

    auto column = vertical_group();
    column->add(std::move(tools));
    column->add(std::move(pages));
    return column;
}

// The canvas is named before it moves into the virtual contents group, for the same reason as in
// zoom_frame. The context menu is moved into the canvas, which owns it from then on.
std::unique_ptr<gui::Group> right_column(MainWindowGadgets& g, Program& program)
{
    // A text frame in the keyboard's cycle chain, the A4 page at 100 % whatever the stored zoom.
    auto canvas = make_canvas(program.doc, program.ed, program.page_image, program.text_work, program.canvas_observer);
    name_gadget(g.Canvas, canvas.get());
    auto context = make_menu_strip(ContextMenuItems);
    name_gadget(g.ContextMenu, context.get());
    canvas->set_context_menu(std::move(context));

    auto contents = vertical_group();
    contents->set_virtual(true);
    contents->add(std::move(canvas));

    auto scroll = std::make_unique<gui::ScrollGroup>(true);
    scroll->add(std::move(contents));
    auto row = horizontal_group();
    name_gadget(g.CanvasScrollgroup, row->add(std::move(scroll)));
    auto column = vertical_group();
    column->add(std::move(row));
    return column;
}

}  // namespace

// The left column is added before the right one, so the controls sit left of the canvas. The menu
// strip is named before set_menu_strip takes it over. The window ID is made by make_window_id from
// four characters.
std::unique_ptr<gui::Window> build_main_window(MainWindowGadgets& g, Program& program)
{
    auto columns = horizontal_group();
    columns->add(left_column(g));
    columns->add(right_column(g, program));
    auto root = vertical_group();
    root->add(std::move(columns));

    auto window = make_window({"Tivaro"}, std::move(root));
    name_gadget(g.MainWindow, window.get());
    auto strip = make_menu_strip(MainMenuItems);
    name_gadget(g.MainMenustrip, strip.get());
    window->set_menu_strip(std::move(strip));
    window->set(gui::Attr::AppWindow, 1);
    window->set(gui::Attr::BorderRight, 1);
    window->set(gui::Attr::BorderBottom, 1);
    window->set_window_id(gui::make_window_id('T', 'I', 'V', 'M'));
    return window;
}

}  // namespace tivaro
