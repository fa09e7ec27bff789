#include "app/commands/output_commands.h"

#include <array>
#include <string>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/file_requester.h"
#include "app/commands/requester_folders.h"
#include "app/start_up/catalog.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/file_name.h"
#include "export/export_document.h"
#include "export/export_png.h"
#include "export/svg_rasters.h"
#include "io/error_text.h"
#include "platform/sys/paths.h"
#include "platform/sys/print_destination.h"

namespace tivaro {

namespace {

// The resolution code export and printing pass: none of the codes, so the file output keeps
// its default resolution for what it rasterises.
constexpr int OutputResolution = 300;

// The extension of each entry of the format cycle ("PDF", "EPS", "SVG").
constexpr std::array<const char*, 3> ExportExtensions = {".pdf", ".eps", ".svg"};

void show_failure(Gadgets& g, const std::string& what, const Status& status)
{
    show_error_requester(g.main, error_requester_text({what, status.message}));
}

// How many drawings a notice names before it counts the rest.
constexpr std::size_t NamedDrawings = 3;

// Tells which SVG drawings went into the file from the pictures the page shows, because the
// converter could not rasterise them again.
void tell_unsharp_drawings(Gadgets& g, const std::vector<std::string>& failures)
{
    std::string lines;
    for (std::size_t i = 0; i < failures.size() && i < NamedDrawings; ++i)
        lines += (i == 0 ? "" : "\n") + failures[i];
    if (failures.size() > NamedDrawings)
        lines += "\n... and " + std::to_string(failures.size() - NamedDrawings) + " more.";
    show_error_requester(g.main, error_requester_text({"These SVG drawings are in the file only as sharp",
                                                       "as the page shows them:", lines}));
}

// The pages ExportFirstPage..ExportLastPage into file in the format, the Export window's gauge
// following the progress (printing moves it too). The SVG drawings are rasterised again by the
// converter at the file's resolution, in a session of their own (its waiter lets the user stop
// the converter); what could not be is told once the file is written.
Status export_range(Program& program, const std::string& file, int format)
{
    Gadgets& g = program.gadgets;
    FileDoorWindows& door = program.door_windows();
    ToolSession session(door.tool_waiter(), door.tool_limits());
    SvgRasters rasters(door.tool_path(ExternalTool::Svg2png), &session);
    const ExportRequest request{
        file, format, OutputResolution, program.ed.ExportFirstPage, program.ed.ExportLastPage, &rasters};
    Status written = export_document(program.doc, request, [&g](int percent) {
        if (g.output.ExportGauge)
            g.output.ExportGauge->set_current(percent);
    });
    if (written && !rasters.failures().empty())
        tell_unsharp_drawings(g, rasters.failures());
    return written;
}

// Both sliders of a window run from 1 to the highest page in use.
void open_page_range_window(const Document& doc, gui::Window* window, gui::Slider* from, gui::Slider* to)
{
    const int top = highest_used_page(doc);
    from->set_max(top);
    to->set_max(top);
    window->open();
}

// The last page cannot be set below the first.
void follow_first_page(EditorState& ed, const gui::Slider* from, gui::Slider* to)
{
    ed.ExportFirstPage = from->value();
    to->set_min(from->value());
}

void open_export_window(Gadgets& g, const Document& doc)
{
    open_page_range_window(doc, g.output.ExportWindow, g.output.ExportFromSlider, g.output.ExportToSlider);
}

void open_print_window(Gadgets& g, const Document& doc)
{
    open_page_range_window(doc, g.output.PrintWindow, g.output.PrintFromSlider, g.output.PrintToSlider);
}

// The request of an export to the chosen path: its extension added, the pages of the window's
// range.
ExportRequest export_request(const EditorState& ed, const std::string& chosen, int format)
{
    return {with_extension(chosen, ExportExtensions[static_cast<std::size_t>(format)]),
            format,
            OutputResolution,
            ed.ExportFirstPage,
            ed.ExportLastPage,
            nullptr};
}

void export_pages(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    EditorState& ed = program.ed;
    ed.ExportFirstPage = g.output.ExportFromSlider->value();
    ed.ExportLastPage = g.output.ExportToSlider->value();
    const int format = g.output.ExportFormatCycle->active();
    const bool known = format >= 0 && format < static_cast<int>(ExportExtensions.size());
    // The question before files are replaced names them as the export writes them: with their
    // extension, a file a page for several pages of EPS or SVG.
    const WrittenFiles page_files = [&ed, format, known](const std::string& path) {
        return known ? export_file_names(export_request(ed, path, format)) : std::vector<std::string>{};
    };
    if (request_file(g.main, request, get_string(TextId::Export), true, "#?.(pdf|eps|svg)",
                     start_folder(program, FilePurpose::DocumentExport), page_files) == FileChosen &&
        known && store_requested_path(g.main, request, export_request(ed, request.RequestedPath, format).file_name)) {
        remember_chosen_file(program.request, FilePurpose::DocumentExport, request.RequestedPath);
        const Status written = export_range(program, request.RequestedPath, format);
        if (!written)
            show_failure(g, "I can't export the document !", written);
    }
    g.output.ExportWindow->close();
}

// The PostScript goes to a temporary file of its own, which is removed again whatever happens;
// the destination gets a copy (or the print queue gets the file), never through a shell.
void print_pages(Program& program)
{
    Gadgets& g = program.gadgets;
    EditorState& ed = program.ed;
    const std::string destination = g.output.PrintDestinationString->contents();
    ed.ExportFirstPage = g.output.PrintFromSlider->value();
    ed.ExportLastPage = g.output.PrintToSlider->value();
    g.output.PrintGauge->set_current(0);
    {
        const TempFile postscript(".ps");
        if (!postscript.valid()) {
            show_error_requester(g.main, error_requester_text({"I can't print !", postscript.error()}));
        } else {
            g.output.PrintGauge->set_current(50);
            Status printed = export_range(program, postscript.path(), ExportPostScript);
            g.output.PrintGauge->set_current(100);
            FileDoorWindows& door = program.door_windows();
            ToolSession session(door.tool_waiter(), door.tool_limits());
            if (printed)
                printed = send_to_print_destination(postscript.path(), destination, &session);
            if (!printed && !session.cancelled())
                show_failure(g, "I can't print !", printed);
        }
    }
    g.output.PrintGauge->set_current(0);
    g.output.PrintWindow->close();
}

void export_page_as_png(Program& program)
{
    Gadgets& g = program.gadgets;
    RequestState& request = program.request;
    const WrittenFiles picture = [](const std::string& path) {
        return std::vector<std::string>{with_extension(path, ".png")};
    };
    if (request_file(g.main, request, get_string(TextId::SavePngTitle), true, "#?.(png)",
                     start_folder(program, FilePurpose::PageAsPng), picture) != FileChosen)
        return;
    if (!store_requested_path(g.main, request, with_extension(request.RequestedPath, ".png")))
        return;
    remember_chosen_file(program.request, FilePurpose::PageAsPng, request.RequestedPath);
    g.info.ProgressWindow->open();
    g.info.ProgressGauge->set_current(100);
    const Status written =
        export_png(program.doc, {request.RequestedPath, program.doc.CurrentPage, program.ed.OpaqueBackground});
    g.info.ProgressGauge->set_current(0);
    g.info.ProgressWindow->close();
    if (!written)
        show_failure(g, "I can't save the page as PNG !", written);
}

}  // namespace

int highest_used_page(const Document& doc)
{
    int top = 1;
    for (int i = 1; i <= doc.ObjectCount; ++i)
        top = std::max(top, doc.ObjectTable[static_cast<std::size_t>(i)].page);
    return top;
}

void plug_output_commands(Program& program)
{
    Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::OpenExportWindow, [&program, &g] { open_export_window(g, program.doc); });
    program.commands.plug(CommandId::SlideExportFrom, [&program, &g] {
        follow_first_page(program.ed, g.output.ExportFromSlider, g.output.ExportToSlider);
    });
    program.commands.plug(CommandId::ExportPages, [&program] { export_pages(program); });
    program.commands.plug(CommandId::OpenPrintWindow, [&program, &g] { open_print_window(g, program.doc); });
    program.commands.plug(CommandId::SlidePrintFrom, [&program, &g] {
        follow_first_page(program.ed, g.output.PrintFromSlider, g.output.PrintToSlider);
    });
    program.commands.plug(CommandId::PrintPages, [&program] { print_pages(program); });
    program.commands.plug(CommandId::SavePageAsPng, [&program] { export_page_as_png(program); });
    program.commands.plug(CommandId::OpenAboutWindow, [&g] { g.output.AboutWindow->open(); });
    program.commands.plug(CommandId::CloseAboutWindow, [&g] { g.output.AboutWindow->close(); });
    program.commands.plug(CommandId::ShowToolkitAbout, [&g] { g.main.App->show_toolkit_about(g.main.MainWindow); });
    program.commands.plug(CommandId::OpenToolkitSettings, [&g] { g.main.App->show_toolkit_settings(); });
}

}  // namespace tivaro
