#include "app/commands/tool_windows.h"

#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

void close_unless_kept(gui::Window* window, int keep)
{
    if (window && keep == 0)
        window->close();
}

}  // namespace

void show_tools_window(int keep)
{
    close_unless_kept(ToolsWindow, keep);
}

void show_object_window(int keep)
{
    close_unless_kept(ObjectWindow, keep);
}

}  // namespace tivaro
