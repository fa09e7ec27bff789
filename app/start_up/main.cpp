// The program's entry: acquires what the whole run shares (the GUI layer, the program
// directory's icons and fonts, the page image, the catalog and the localised labels), hands the
// command line's file to the application, and releases everything in the reverse order.

#include <csignal>
#include <cstdio>
#include <exception>

#include "app/start_up/catalog.h"
#include "app/start_up/command_line.h"
#include "app/start_up/gui_libraries.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/localize_gui.h"
#include "app/start_up/program.h"
#include "app/start_up/run_application.h"
#include "core/document.h"
#include "platform/sys/held_file.h"
#include "platform/sys/paths.h"
#include "platform/sys/work_root.h"
#include "render/page_image.h"
#include "render/program_fonts.h"

namespace {

// Exit code of a start-up that could not complete, or of a run that failed.
constexpr int StartFailed = 1;

void release_picture_buffers(tivaro::Document& doc)
{
    for (int i = 1; i <= doc.ObjectCount && i < tivaro::TableSize; ++i) {
        doc.ObjectTable[i].fill_pixels = {};
        doc.ObjectTable[i].line_pixels = {};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace tivaro;
    // Photographs stay open as far as the limit allows: the more it allows, the fewer are opened
    // again as they are drawn.
    raise_open_file_limit();
    Program program;

    // Only the program's own "Quit..." ends a run: a stray Ctrl-C in the terminal it was
    // started from must not throw the document away.
    std::signal(SIGINT, SIG_IGN);

    GuiLibraries gui_libraries = open_gui_libraries(argc, argv);
    if (!gui_libraries.back_end) {
        std::fprintf(stderr, "Kann die GUI nicht erzeugen!\n%s\n", gui_libraries.error.c_str());
        return StartFailed;
    }

    // The work folders of this run, made now so that the leftovers of runs that were killed go
    // at start; a root that cannot be made is reported by the command that needs it.
    current_work_root();

    build_icon_paths(program_directory());
    if (!make_first_page_image(program.page_image, program.doc.PageWidth, program.doc.PageHeight)) {
        std::fprintf(stderr, "Tivaro: the page image of %g x %g points cannot be made.\n", program.doc.PageWidth,
                     program.doc.PageHeight);
        close_gui_libraries(gui_libraries);
        return StartFailed;
    }
    ensure_program_fonts();
    open_catalog("Tivaro.catalog", 1, 1);
    localize_gui();

    const CommandLine command_line = read_command_line(argc, argv);
    if (command_line.too_many)
        std::fprintf(stderr, "Tivaro opens one file at start; starting without a file.\n");

    int exit_code = 0;
    try {
        run_application(program, *gui_libraries.back_end, command_line.file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tivaro stopped because of an error: %s\n", e.what());
        exit_code = StartFailed;
    }

    release_picture_buffers(program.doc);
    close_catalog();
    free_page_image(program.page_image);
    close_gui_libraries(gui_libraries);
    return exit_code;
}
