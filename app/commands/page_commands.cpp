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

constexpr int FirstPage = 1;
constexpr int LastPage = 100;
constexpr int ColourAssignmentPage = 3;

void show_page_number(const Document& doc)
{
    PageNumberGadget->set_contents(std::to_string(doc.CurrentPage), gui::SetMode::Quiet);
}

void go_to_page(Document& doc, int page)
{
    doc.CurrentPage = std::clamp(page, FirstPage, LastPage);
    show_page_number(doc);
    show_page(doc.SelectedObject);
}

// An empty text is page 1; a text that does not begin with a number leaves the page as it is.
void go_to_typed_page(Document& doc)
{
    if (PageNumberGadget->contents().empty()) {
        go_to_page(doc, FirstPage);
        return;
    }
    const std::optional<long> typed = PageNumberGadget->integer();
    if (!typed) {
        show_page(doc.SelectedObject);
        return;
    }
    go_to_page(doc, static_cast<int>(std::clamp<long>(*typed, FirstPage, LastPage)));
}

// A window that a command opens or its close gadget closes; nothing is redrawn.
struct WindowCommand {
    CommandId id;
    gui::Window* (*window)();  // read when the command runs: the windows exist only once built
    bool open;
};

const std::array<WindowCommand, 11> WindowCommands = {{
    {CommandId::CloseExportWindow, [] { return ExportWindow; }, false},
    {CommandId::ClosePrintWindow, [] { return PrintWindow; }, false},
    {CommandId::OpenSizeWindow, [] { return SizeWindow; }, true},
    {CommandId::CloseSizeWindow, [] { return SizeWindow; }, false},
    {CommandId::OpenObjectWindow, [] { return ObjectWindow; }, true},
    {CommandId::CloseObjectWindow, [] { return ObjectWindow; }, false},
    {CommandId::OpenToolsWindow, [] { return ToolsWindow; }, true},
    {CommandId::CloseToolsWindow, [] { return ToolsWindow; }, false},
    {CommandId::OpenMetaWindow, [] { return MetaWindow; }, true},
    {CommandId::CloseMetaWindow, [] { return MetaWindow; }, false},
    {CommandId::CloseTextEditor, [] { return TextEditorWindow; }, false},
}};

void open_colour_assignment(const Preferences& preferences)
{
    show_tools_window(preferences.KeepToolWindows);
    AttributeWindow->open();
    AttributeRegister->set_active_page(ColourAssignmentPage);
}

void close_attribute_window()
{
    AttributeWindow->close();
    AttributeWindowOpen = 0;
}

}  // namespace

void plug_page_commands(Program& program)
{
    Document& doc = program.doc;
    plug_handler(CommandId::GoToTypedPage, [&doc] { go_to_typed_page(doc); });
    plug_handler(CommandId::PreviousPage, [&doc] { go_to_page(doc, doc.CurrentPage - 1); });
    plug_handler(CommandId::NextPage, [&doc] { go_to_page(doc, doc.CurrentPage + 1); });

    for (const WindowCommand& command : WindowCommands) {
        plug_handler(command.id, [&command] {
            if (command.open)
                command.window()->open();
            else
                command.window()->close();
        });
    }
    plug_handler(CommandId::OpenColourAssignment, [&program] { open_colour_assignment(program.preferences); });
    plug_handler(CommandId::CloseAttributeWindow, close_attribute_window);
}

}  // namespace tivaro
