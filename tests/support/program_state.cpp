#include "program_state.h"

#include "app/start_up/icon_paths.h"
#include "canvas/placement.h"
#include "app/start_up/settings.h"
#include "app/commands/tool_windows.h"
#include "canvas/bubbles.h"
#include "core/document.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"

namespace tivaro::test {

void reset_program_state()
{
    renew_document();
    ObjectTable[0] = ObjectRecord{};
    PageWidth = 595.0;
    PageHeight = 842.0;
    CurrentPage = 1;
    SelectedObject = 0;
    ZoomFactor = 1.0f;
    PendingPlacement = 0;
    HideRuler = 0;
    HideBubbles = 0;
    KeepToolWindows = 0;
    AutoOpenToolWindows = 0;
    build_icon_paths(program_directory());
    make_first_page_image();
}

}  // namespace tivaro::test
