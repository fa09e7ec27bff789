/*
 * Provides the project file commands: save as, open, import and SVG loading. Each one asks for a
 * path through request_file, using its pattern and the start folder of its purpose, remembers the
 * chosen folder, and hands the path to save_project, load_project or load_file. Save and open need
 * the Lha tool and the SVG command needs Svg2png; each is checked through program.ToolAvailable
 * before any requester opens. During a save or open, ProgressShown keeps the progress window open.
 */
#include "app/commands/project_commands.h"

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/file_requester.h"
#include "app/commands/open_file.h"
#include "app/commands/requester_folders.h"
#include "app/start_up/catalog.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/file_name.h"
#include "io/project_files.h"
#include "platform/sys/external_tool.h"

namespace tivaro {

namespace {

constexpr const char* ProjectPattern = "#?.(tvo)";
// The import requester lists projects, pictures, drawings and text files; load_file receives
// whichever one is chosen.
constexpr const char* ImportPattern = "#?.(tvo|png|jpg|jpeg|tif|tiff|bmp|iff|gif|odg|otg|otp|svg|doc|readme|txt)";

// The "Gauge" window, open and at 0 for as long as it lives.
class ProgressShown {
public:
    explicit ProgressShown(const InfoWindowGadgets& info) : info_(info)
    {
        info_.ProgressWindow->open();
        info_.ProgressGauge->set_current(0);
    }
    ~ProgressShown()
    {
        info_.ProgressGauge->set_current(0);
        info_.ProgressWindow->close();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    const InfoWindowGadgets& info_;
};

void save_as(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    // An empty document is refused before the tool check, with its own message.
    if (program.doc.ObjectCount <= 0) {
        show_error_requester(g.main, get_string(TextId::CannotSaveEmptyProject));
        return;
    }
    if (!program.ToolAvailable[ExternalTool::Lha]) {
        show_error_requester(g.main, get_string(TextId::CannotSaveProject));
        return;
    }
    // The files a save to a given path writes: just that path with the project extension.
    const WrittenFiles archive = [](const std::string& path) {
        return std::vector<std::string>{with_extension(path, ProjectExtension)};
    };
    if (request_file(g.main, request, get_string(TextId::SaveAs), true, ProjectPattern,
                     start_folder(program, FilePurpose::Project), archive) != FileChosen)
        return;
    // The extension is forced onto the chosen path; when store_requested_path refuses, nothing is
    // remembered or written.
    if (!store_requested_path(g.main, request, with_extension(request.RequestedPath, ProjectExtension)))
        return;
    // The folder is remembered only once the path has been accepted.
    remember_chosen_file(program.request, FilePurpose::Project, request.RequestedPath);
    // Named so that it lives to the end of the function: the window closes after save_project
    // returns.
    const ProgressShown progress(g.info);
    save_project(program.doc, program.door_windows(), request.RequestedPath);
}

// There is no question before the document is replaced; a project that cannot be read leaves
// it as it was.
void open_project(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    if (!program.ToolAvailable[ExternalTool::Lha]) {
        show_error_requester(g.main, get_string(TextId::CannotLoadProject));
        return;
    }
    if (request_file(g.main, request, get_string(TextId::Open), false, ProjectPattern,
                     start_folder(program, FilePurpose::Project)) != FileChosen)
        return;
    // The folder is remembered before loading, so it is kept even when the project cannot be read.
    remember_chosen_file(program.request, FilePurpose::Project, request.RequestedPath);
    const ProgressShown progress(g.info);
    load_project(program.doc, program.door_windows(), request.RequestedPath);
    // The page is redrawn with the selection held by the document after the load.
    show_page(program.page_view(), program.doc.SelectedObject);
}

void import_file(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    if (request_file(g.main, request, get_string(TextId::Import), false, ImportPattern,
                     start_folder(program, FilePurpose::Import)) != FileChosen)
        return;
    remember_chosen_file(program.request, FilePurpose::Import, request.RequestedPath);
    // Import does not use ProgressShown: the gauge is reset before and after, but its window is
    // neither opened nor closed.
    g.info.ProgressGauge->set_current(0);
    load_file(program.doc, program.ed, program.door_windows(), request.RequestedPath, 0);
    g.info.ProgressGauge->set_current(0);
}

// The requester asks for a file to load, so it opens as a load requester.
void load_svg(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    // The pointer comes back as it was: the drawing pointer while a new object waits.
    const gui::PointerShape before = g.main.MainWindow->pointer();
    g.main.MainWindow->set_pointer(gui::PointerShape::Busy);
    // Like the import, it leaves the "Object" window as it is, whatever the tool-window setting
    // says.
    if (!program.ed.PendingPlacement) {
        if (program.ToolAvailable[ExternalTool::Svg2png]) {
            if (request_file(g.main, request, get_string(TextId::LoadSvgTitle), false, "#?.(svg)",
                             start_folder(program, FilePurpose::Svg)) == FileChosen) {
                remember_chosen_file(program.request, FilePurpose::Svg, request.RequestedPath);
                load_file(program.doc, program.ed, program.door_windows(), request.RequestedPath, 0);
            }
        } else {
            show_error_requester(g.main, get_string(TextId::Svg2PngMissing));
        }
    }
    // PendingPlacement is read again after the load: when it is set, the earlier pointer returns,
    // otherwise Normal replaces Busy.
    g.main.MainWindow->set_pointer(program.ed.PendingPlacement ? before : gui::PointerShape::Normal);
}

}  // namespace

void plug_project_commands(Program& program)
{
    program.commands.plug(CommandId::SaveProjectAs, [&program] { save_as(program); });
    program.commands.plug(CommandId::OpenProject, [&program] { open_project(program); });
    program.commands.plug(CommandId::ImportFile, [&program] { import_file(program); });
    program.commands.plug(CommandId::LoadSvg, [&program] { load_svg(program); });
}

}  // namespace tivaro
