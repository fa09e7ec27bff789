/*
 * Closes the "Tools" or "Object" palette after a command, unless keep is set; a null window is
 * passed over.
 */
#include "app/commands/tool_windows.h"

#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

void close_unless_kept(gui::Window* window, int keep)
{
    // Any non-zero keep, not only 1, leaves the window open.
    if (window && keep == 0)
        window->close();
}

}  // namespace

void show_tools_window(const Gadgets& g, int keep)
{
    close_unless_kept(g.tools.ToolsWindow, keep);
}

void show_object_window(const Gadgets& g, int keep)
{
    close_unless_kept(g.object_palette.ObjectWindow, keep);
}

}  // namespace tivaro
