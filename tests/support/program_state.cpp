#include "program_state.h"

#include "app/start_up/icon_paths.h"
#include "app/start_up/settings.h"
#include "app/commands/tool_windows.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "tests/support/fresh_state.h"

namespace tivaro::test {

void reset_program_state()
{
    fresh_state();
    KeepToolWindows = 0;
    AutoOpenToolWindows = 0;
    build_icon_paths(program_directory());
    make_first_page_image();
}

}  // namespace tivaro::test
