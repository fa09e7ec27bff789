#include "app/commands/page_commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"

namespace tivaro {

namespace {

constexpr int FirstPage = 1;
constexpr int LastPage = 100;
constexpr int ColourAssignmentPage = 3;

void show_page_number()
{
    PageNumberGadget->set_contents(std::to_string(CurrentPage), gui::SetMode::Quiet);
}

void go_to_page(int page)
{
    CurrentPage = std::clamp(page, FirstPage, LastPage);
    show_page_number();
    render_current_page();
}

// An empty text is page 1; a text that does not begin with a number leaves the page as it is.
void go_to_typed_page()
{
    if (PageNumberGadget->contents().empty()) {
        go_to_page(FirstPage);
        return;
    }
    const std::optional<long> typed = PageNumberGadget->integer();
    if (!typed) {
        render_current_page();
        return;
    }
    go_to_page(static_cast<int>(std::clamp<long>(*typed, FirstPage, LastPage)));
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
    plug_handler(CommandId::GoToTypedPage, go_to_typed_page);
    plug_handler(CommandId::PreviousPage, [] { go_to_page(CurrentPage - 1); });
    plug_handler(CommandId::NextPage, [] { go_to_page(CurrentPage + 1); });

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
