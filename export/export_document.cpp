#include "export/export_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <array>
#include <string>

#include "core/document.h"
#include "export/draw_object_export.h"
#include "export/export_context.h"
#include "export/export_hooks.h"
#include "export/output_file.h"
#include "export/sheet.h"
#include "render/page_image.h"

namespace tivaro {

namespace {

using SurfaceMaker = cairo_surface_t* (*)(ReplacementFile& file, const SheetSize& sheet);

cairo_surface_t* make_pdf(ReplacementFile& file, const SheetSize& sheet)
{
    return cairo_pdf_surface_create_for_stream(write_to_output_file, &file, sheet.width,
                                               sheet.height);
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
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(write_to_output_file, &file,
                                                                   sheet.width, sheet.height);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_2);
    return surface;
}

cairo_surface_t* make_postscript(ReplacementFile& file, const SheetSize& sheet)
{
    return cairo_ps_surface_create_for_stream(write_to_output_file, &file, sheet.width,
                                              sheet.height);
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

void set_gauge(int value)
{
    export_hooks().set_export_gauge(value);
}

// The pages of the range, one page break after each.
void draw_pages(long long first, long long last)
{
    for (long long page = first; page <= last && ExportContext; ++page) {
        for (int i = 1; i <= ObjectCount; ++i) {
            set_gauge(progress_of(i, ObjectCount));
            if (on_page(ObjectTable[i], static_cast<int>(page))) {
                draw_object_export(i, ExportKind::Document);
            }
        }
        if (ExportContext) {
            cairo_show_page(ExportContext.get());
        }
        set_gauge(0);
    }
}

}  // namespace

Status export_document(const std::string& file_name, int format, int resolution_code)
{
    if (format < 0 || format >= static_cast<int>(SurfaceMakers.size())) {
        return Status::failure("Cannot export " + file_name + ": there is no file format " +
                               std::to_string(format));
    }
    const int first = ExportFirstPage;
    const int last = ExportLastPage;
    if (first > last) {
        return Status::failure("Nothing was exported: the first page (" + std::to_string(first) +
                               ") comes after the last page (" + std::to_string(last) + ")");
    }
    if (!is_valid_page_size(PageWidth, PageHeight)) {
        return Status::failure("Cannot export " + file_name + ": the page size is not usable");
    }

    ReplacementFile file(file_name);
    if (!file.valid()) {
        return Status::failure(file.error());
    }
    ExportTargetsRelease release;
    ExportSurface.reset(SurfaceMakers[format](file, sheet_size()));
    cairo_status_t status = cairo_surface_status(ExportSurface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        return export_failure(file, status);
    }
    set_fallback_resolution(ExportSurface.get(), resolution_code);
    set_gauge(0);
    if (!make_export_context()) {
        return export_failure(file, cairo_surface_status(ExportSurface.get()));
    }

    draw_pages(first, last);

    ExportContext.reset();
    cairo_surface_finish(ExportSurface.get());
    status = cairo_surface_status(ExportSurface.get());
    ExportSurface.reset();
    if (status != CAIRO_STATUS_SUCCESS || !file.error().empty()) {
        return export_failure(file, status);
    }
    return file.commit();
}

}  // namespace tivaro
