#include "export/export_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_name.h"
#include "export/draw_object_export.h"
#include "export/export_context.h"
#include "export/output_file.h"
#include "export/sheet.h"
#include "render/page_image.h"
#include "render/picture_surfaces.h"

namespace tivaro {

namespace {

using SurfaceMaker = cairo_surface_t* (*)(ReplacementFile& file, const SheetSize& sheet);

cairo_surface_t* make_pdf(ReplacementFile& file, const SheetSize& sheet)
{
    return cairo_pdf_surface_create_for_stream(write_to_output_file, &file, sheet.width, sheet.height);
}

cairo_surface_t* make_eps(ReplacementFile& file, const SheetSize& sheet)
{
    cairo_surface_t* surface =
        cairo_ps_surface_create_for_stream(write_to_output_file, &file, sheet.width, sheet.height);
    cairo_ps_surface_set_eps(surface, 1);
    return surface;
}

cairo_surface_t* make_svg(ReplacementFile& file, const SheetSize& sheet)
{
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(write_to_output_file, &file, sheet.width, sheet.height);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_2);
    return surface;
}

cairo_surface_t* make_postscript(ReplacementFile& file, const SheetSize& sheet)
{
    return cairo_ps_surface_create_for_stream(write_to_output_file, &file, sheet.width, sheet.height);
}

// Indexed by the format code.
constexpr std::array<SurfaceMaker, 4> SurfaceMakers = {
    make_pdf,         // ExportPdf
    make_eps,         // ExportEps
    make_svg,         // ExportSvg
    make_postscript,  // ExportPostScript
};

// Indexed by the resolution code; other codes keep cairo's default.
constexpr std::array<double, 4> FallbackResolutions = {96.0, 200.0, 300.0, 600.0};

void set_fallback_resolution(cairo_surface_t* surface, int resolution_code)
{
    if (resolution_code >= 0 && resolution_code < static_cast<int>(FallbackResolutions.size())) {
        const double ppi = FallbackResolutions[resolution_code];
        cairo_surface_set_fallback_resolution(surface, ppi, ppi);
    }
}

// The gauge after record i of count: 100 / count and its product with i each taken in single
// precision, then cut. So 97 or 99 records end at 99.
int progress_of(int i, int count)
{
    const float step = 100.0f / static_cast<float>(count);
    return static_cast<int>(step * static_cast<float>(i));
}

void tell(const ExportProgress& progress, int percent)
{
    if (progress) {
        progress(percent);
    }
}

// The pages of the range, one page break after each.
void draw_pages(const Document& doc, ExportTarget& target, long long first, long long last,
                const ExportProgress& progress)
{
    for (long long page = first; page <= last && target.context; ++page) {
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            tell(progress, progress_of(i, doc.ObjectCount));
            if (on_page(doc.ObjectTable[i], static_cast<int>(page))) {
                draw_object_export(doc, target, i, ExportKind::Document);
            }
        }
        if (target.context) {
            cairo_show_page(target.context.get());
        }
        tell(progress, 0);
    }
}

// The extension a name of each format ends in, where several files are numbered.
constexpr std::array<const char*, 4> Extensions = {".pdf", ".eps", ".svg", ".ps"};

// Draws the pages first..last into file in the request's format, on a surface and context made
// in target for this file: the file holds them all, and is whole (not yet in place) when the
// call succeeds.
Status draw_file(const Document& doc, const ExportRequest& request, ExportTarget& target, ReplacementFile& file,
                 int first, int last, const ExportProgress& progress)
{
    target.surface.reset(SurfaceMakers[request.format](file, sheet_size(doc)));
    cairo_status_t status = cairo_surface_status(target.surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        return export_failure(file, status);
    }
    set_fallback_resolution(target.surface.get(), request.resolution_code);
    draw_drawings_from(target.surface.get(), request.drawing_rasters);
    MissedPictures missed;
    note_missed_pictures_in(target.surface.get(), &missed);
    tell(progress, 0);
    if (!make_export_context(doc, target)) {
        return export_failure(file, cairo_surface_status(target.surface.get()));
    }

    draw_pages(doc, target, first, last, progress);

    target.context.reset();
    cairo_surface_finish(target.surface.get());
    status = cairo_surface_status(target.surface.get());
    target.surface.reset();
    if (status != CAIRO_STATUS_SUCCESS || !file.error().empty()) {
        return export_failure(file, status);
    }
    return missed_pictures_failure(file.target(), missed);
}

}  // namespace

Status export_document(const Document& doc, const ExportRequest& request, const ExportProgress& progress)
{
    const std::string& file_name = request.file_name;
    const int format = request.format;
    if (format < 0 || format >= static_cast<int>(SurfaceMakers.size())) {
        return Status::failure("Cannot export " + file_name + ": there is no file format " + std::to_string(format));
    }
    const int first = request.first_page;
    const int last = request.last_page;
    if (first > last) {
        return Status::failure("Nothing was exported: the first page (" + std::to_string(first) +
                               ") comes after the last page (" + std::to_string(last) + ")");
    }
    if (!is_valid_page_size(doc.PageWidth, doc.PageHeight)) {
        return Status::failure("Cannot export " + file_name + ": the page size is not usable");
    }

    // Every file is drawn whole before the first of them replaces anything.
    const std::vector<std::string> names = export_file_names(request);
    const bool one_file = names.size() == 1;
    std::vector<std::unique_ptr<ReplacementFile>> files;
    // One target for all the files: its text work area is set up once, not once a file.
    ExportTarget target;
    for (std::size_t i = 0; i < names.size(); ++i) {
        files.push_back(std::make_unique<ReplacementFile>(names[i]));
        ReplacementFile& file = *files.back();
        if (!file.valid()) {
            return Status::failure(file.error());
        }
        const int page = first + static_cast<int>(i);
        if (Status drawn =
                draw_file(doc, request, target, file, one_file ? first : page, one_file ? last : page, progress);
            !drawn) {
            return drawn;
        }
    }
    return ReplacementFile::commit_all(files);
}

std::vector<std::string> export_file_names(const ExportRequest& request)
{
    const bool one_page_a_file = request.format == ExportEps || request.format == ExportSvg;
    if (!one_page_a_file || request.first_page >= request.last_page) {
        return {request.file_name};
    }
    const std::string_view extension = Extensions[static_cast<std::size_t>(request.format)];
    const std::string& name = request.file_name;
    const std::size_t stem = has_extension(name, extension) ? name.size() - extension.size() : name.size();
    std::vector<std::string> names;
    for (int page = request.first_page; page <= request.last_page; ++page) {
        names.push_back(name.substr(0, stem) + "-" + std::to_string(page) + name.substr(stem));
    }
    return names;
}

}  // namespace tivaro
