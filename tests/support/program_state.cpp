/*
 * Puts a Program back to its start values: a fresh document and editing state, tool windows off,
 * icon paths rebuilt and a new page image.
 */
#include "program_state.h"

#include "app/start_up/icon_paths.h"
#include "app/start_up/program.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "tests/support/fresh_state.h"

namespace tivaro::test {

void reset_program_state(Program& program)
{
    fresh_state(program.doc, program.ed);
    program.preferences.KeepToolWindows = false;
    program.preferences.AutoOpenToolWindows = false;
    build_icon_paths(program_directory());
    // The image is sized from the reset document's page.
    make_first_page_image(program.page_image, program.doc.PageWidth, program.doc.PageHeight);
}

}  // namespace tivaro::test
