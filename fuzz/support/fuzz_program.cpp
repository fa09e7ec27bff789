#include "fuzz/support/fuzz_program.h"

#include <algorithm>
#include <memory>

#include "app/commands/app_services.h"
#include "app/commands/dispatch.h"
#include "app/commands/gui_handlers.h"
#include "app/commands/notifications.h"
#include "app/commands/page_size.h"
#include "app/commands/zoom.h"
#include "app/start_up/build_gui.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/panel_services.h"
#include "app/start_up/program.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas_state.h"
#include "core/document.h"
#include "fuzz/support/fuzz_files.h"
#include "platform/gui/headless_back_end.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "render/render_page.h"

namespace tivaro::fuzz {

namespace {

namespace fs = std::filesystem;

// The headless back end with a user who clicks away every requester.
class AnsweringBackEnd : public gui::HeadlessBackEnd {
public:
    int show_requester(const gui::MessageRequest& request) override
    {
        int last = 0;
        for (const char c : request.gadgets) {
            last += c == '|' ? 1 : 0;
        }
        return last;
    }
    gui::FileSelection show_file_requester(const gui::FileRequest&) override { return {}; }
    // Nobody does anything while a tool runs: the wait is the runner's own short looks.
    void run_busy(gui::Application&, std::chrono::milliseconds) override {}
};

bool within_drawn_bound(const Document& doc)
{
    return doc.PageWidth <= LargestDrawnPageSide && doc.PageHeight <= LargestDrawnPageSide;
}

// The program's own windows for what a file brings in, except that they show no page larger
// than LargestDrawnPageSide: the targets draw such pages themselves, within the bound.
class BoundedDoorWindows : public AppServices {
public:
    explicit BoundedDoorWindows(Program& program)
        : AppServices(program.doc, program.ed, program.panel, program.gadgets, program.request, program.pictures,
                      program.ToolAvailable, program.tool_limits),
          doc_(program.doc)
    {
    }
    PageView* page_view() override { return within_drawn_bound(doc_) ? AppServices::page_view() : nullptr; }

private:
    const Document& doc_;
};

struct ProgramUnderFuzz {
    fs::path settings_folder = private_folder() / "settings";
    Program program;
    AnsweringBackEnd back_end;
    ApplicationOwner app;
    std::unique_ptr<gui::TestDriver> driver;
    BoundedDoorWindows door_windows{program};
    DoorWindowsInPlace bounded_door{program, door_windows};

    ProgramUnderFuzz()
    {
        Gadgets& g = program.gadgets;
        build_icon_paths(program_directory());
        // The pixels of the largest page drawn, kept from then on: the image of each page is
        // made in them, with no fresh memory to fault in (see make_page_image).
        make_page_image(program.page_image, LargestDrawnPageSide, LargestDrawnPageSide);
        make_first_page_image(program.page_image, program.doc.PageWidth, program.doc.PageHeight);
        app = build_application(program, back_end,
                                gui::SettingsLocations{settings_folder / "current" / "Tivaro.prefs",
                                                       settings_folder / "persistent" / "Tivaro.prefs",
                                                       settings_folder / "persistent" / "Tivaro.windows"});
        install_notifications(program);
        plug_gui_handlers(program);
        install_panel_services(program);
        plug_settings_handlers(program);
        apply_settings(program);
        g.settings.LhaPathString->set_contents(default_tool_path(ExternalTool::Lha), gui::SetMode::Quiet);
        program.ToolAvailable =
            find_tools({g.settings.LhaPathString->contents(), g.settings.UnpackerPathString->contents(),
                        g.settings.AntiwordPathString->contents(), g.settings.Svg2pngPathString->contents()});
        // The main window stays closed: the headless back end would paint the canvas into an
        // image of the whole zoomed page (gigabytes for a large page at a large zoom), which no
        // real window does; the canvas is not a reader of outside input.
        g.attribute.AttributeWindow->open();
        g.attribute.AttributeWindowOpen = 1;
        driver = std::make_unique<gui::TestDriver>(*app, back_end);
    }
};

ProgramUnderFuzz& program()
{
    static ProgramUnderFuzz the_program;
    return the_program;
}

}  // namespace

Program& fuzzed_program()
{
    return program().program;
}

void start_program()
{
    program();
    run_queued_input();
}

gui::TestDriver& driver()
{
    return *program().driver;
}

const fs::path& settings_file()
{
    static const fs::path file = program().settings_folder / "current" / "Tivaro.prefs";
    return file;
}

void renew_program_document()
{
    Program& p = fuzzed_program();
    Document& doc = p.doc;
    EditorState& ed = p.ed;
    Gadgets& g = p.gadgets;
    renew_document(doc);
    doc.ObjectTable[0] = ObjectRecord{};
    doc.SelectedObject = 0;
    doc.CurrentPage = 1;
    ed.PendingPlacement = false;
    ed.PlacementPhase = true;
    doc.DocPageCount = 0;
    ed.ZoomFactor = 1.0f;
    doc.PageWidth = 595.0;
    doc.PageHeight = 842.0;
    g.size.PageWidthString->set_contents("595", gui::SetMode::Quiet);
    g.size.PageHeightString->set_contents("842", gui::SetMode::Quiet);
    match_page_image_to_page_size(p.page_image, doc.PageWidth, doc.PageHeight);
}

bool render_page_within_bound(int page, int selected)
{
    Program& p = fuzzed_program();
    Document& doc = p.doc;
    const double width = doc.PageWidth;
    const double height = doc.PageHeight;
    doc.PageWidth = std::min(width, LargestDrawnPageSide);
    doc.PageHeight = std::min(height, LargestDrawnPageSide);
    const bool drawn = render_page(doc, p.ed, p.page_image, p.text_work, page, selected);
    doc.PageWidth = width;
    doc.PageHeight = height;
    return drawn;
}

void run_queued_input()
{
    gui::Application& app = *program().app;
    for (int ids = 0; ids < 1000 && app.has_input(); ++ids) {
        program().program.commands.dispatch(app.input());
    }
}

}  // namespace tivaro::fuzz
