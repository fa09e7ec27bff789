/*
 * Handles page navigation and the commands that only open or close a window. Each page move clamps
 * the wanted page into FirstPage..LastPage, stores it as the document's CurrentPage, writes it
 * back into the page gadget and redraws with the selection kept. The window commands come from one
 * table, each entry plugged as its own handler. The colour assignment and attribute window
 * commands also touch the tools window and the attribute window's open flag.
 */
#include "app/commands/page_commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/tool_windows.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/document.h"

namespace tivaro {

namespace {

constexpr int ColourAssignmentPage = 3;

void go_to_page(Gadgets& g, Document& doc, PageView* view, int page)
{
    // Clamping lets the previous and next buttons stop at the ends instead of leaving the page
    // range, e.g. NextPage on LastPage stays there.
    doc.CurrentPage = std::clamp(page, FirstPage, LastPage);
    show_page_number(g, doc);
    // The gadget is rewritten before the redraw, so a clamped value replaces what the user typed.
    show_page(view, doc.SelectedObject);
}

// An empty text is page 1; a text that does not begin with a number leaves the page as it is.
void go_to_typed_page(Gadgets& g, Document& doc, PageView* view)
{
    if (g.main.PageNumberGadget->contents().empty()) {
        go_to_page(g, doc, view, FirstPage);
        return;
    }
    // The text is only redrawn, not rewritten, when no number can be read, so the gadget keeps
    // what the user typed.
    const std::optional<long> typed = g.main.PageNumberGadget->integer();
    if (!typed) {
        show_page(view, doc.SelectedObject);
        return;
    }
    // Clamped as long before the narrowing cast, so a typed 5000000000 becomes LastPage rather
    // than wrapping to some other int.
    go_to_page(g, doc, view, static_cast<int>(std::clamp<long>(*typed, FirstPage, LastPage)));
}

// A window that a command opens or its close gadget closes; nothing is redrawn.
struct WindowCommand {
    CommandId id;
    gui::Window* (*window)(const Gadgets&);  // read when the command runs: the windows exist only once built
    bool open;
};

// The array lives at namespace scope for the whole program, which is why each handler may capture
// its entry by reference.
const std::array<WindowCommand, 12> WindowCommands = {{
    {CommandId::CloseExportWindow, [](const Gadgets& g) { return g.output.ExportWindow; }, false},
    {CommandId::ClosePrintWindow, [](const Gadgets& g) { return g.output.PrintWindow; }, false},
    {CommandId::OpenSizeWindow, [](const Gadgets& g) { return g.size.SizeWindow; }, true},
    {CommandId::CloseSizeWindow, [](const Gadgets& g) { return g.size.SizeWindow; }, false},
    {CommandId::OpenObjectWindow, [](const Gadgets& g) { return g.object_palette.ObjectWindow; }, true},
    {CommandId::CloseObjectWindow, [](const Gadgets& g) { return g.object_palette.ObjectWindow; }, false},
    {CommandId::OpenToolsWindow, [](const Gadgets& g) { return g.tools.ToolsWindow; }, true},
    {CommandId::CloseToolsWindow, [](const Gadgets& g) { return g.tools.ToolsWindow; }, false},
    {CommandId::OpenMetaWindow, [](const Gadgets& g) { return g.info.MetaWindow; }, true},
    {CommandId::CloseMetaWindow, [](const Gadgets& g) { return g.info.MetaWindow; }, false},
    {CommandId::CloseMoveToPage, [](const Gadgets& g) { return g.info.MoveToPageWindow; }, false},
    {CommandId::CloseTextEditor, [](const Gadgets& g) { return g.text.TextEditorWindow; }, false},
}};

void open_colour_assignment(Gadgets& g, const Preferences& preferences)
{
    // The tools window is shown first, as the KeepToolWindows preference asks, before the
    // attribute window opens over it.
    show_tools_window(g, preferences.KeepToolWindows);
    g.attribute.AttributeWindow->open();
    g.attribute.AttributeRegister->set_active_page(ColourAssignmentPage);
}

void close_attribute_window(Gadgets& g)
{
    g.attribute.AttributeWindow->close();
    // Closing the window alone would leave AttributeWindowOpen still set, so the flag is cleared
    // along with it.
    g.attribute.AttributeWindowOpen = 0;
}

}  // namespace

void show_page_number(Gadgets& g, const Document& doc)
{
    // Nothing happens until the main window's gadgets are built.
    if (g.main.PageNumberGadget)
        g.main.PageNumberGadget->set_contents(std::to_string(doc.CurrentPage), gui::SetMode::Quiet);
}

void plug_page_commands(Program& program)
{
    Document& doc = program.doc;
    Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::GoToTypedPage,
                          [&g, &doc, &program] { go_to_typed_page(g, doc, program.page_view()); });
    program.commands.plug(CommandId::PreviousPage,
                          [&g, &doc, &program] { go_to_page(g, doc, program.page_view(), doc.CurrentPage - 1); });
    program.commands.plug(CommandId::NextPage,
                          [&g, &doc, &program] { go_to_page(g, doc, program.page_view(), doc.CurrentPage + 1); });

    for (const WindowCommand& command : WindowCommands) {
        program.commands.plug(command.id, [&g, &command] {
            if (command.open)
                command.window(g)->open();
            else
                command.window(g)->close();
        });
    }
    program.commands.plug(CommandId::OpenColourAssignment,
                          [&program] { open_colour_assignment(program.gadgets, program.preferences); });
    program.commands.plug(CommandId::CloseAttributeWindow, [&g] { close_attribute_window(g); });
}

}  // namespace tivaro
