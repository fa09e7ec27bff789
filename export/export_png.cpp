#include "export/export_png.h"

#include <cstdint>
#include <new>
#include <vector>

#include "core/document.h"
#include "export/draw_object_export.h"
#include "export/export_context.h"
#include "export/output_file.h"
#include "export/sheet.h"
#include "render/page_image.h"

namespace tivaro {

namespace {

// White, as opaque as OpaqueBackground says, across the whole page (and so the whole image,
// whichever way the sheet lies).
void paint_background(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, static_cast<double>(OpaqueBackground));
    cairo_rectangle(cr, 0.0, 0.0, PageWidth, PageHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Status export_png(int page, const std::string& file_name)
{
    if (!is_valid_page_size(PageWidth, PageHeight)) {
        return Status::failure("Cannot export " + file_name + ": the page size is not usable");
    }
    const SheetSize sheet = sheet_size();
    const int width = static_cast<int>(sheet.width);
    const int height = static_cast<int>(sheet.height);

    // Zero-filled: every pixel starts transparent black.
    std::vector<std::uint32_t> png_pixels;
    try {
        png_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return Status::failure("Cannot export " + file_name + ": there is not enough memory for an image of " +
                               std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }

    ExportTargetsRelease release;
    ExportSurface.reset(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(png_pixels.data()), CAIRO_FORMAT_ARGB32, width, height,
        width * 4));
    if (cairo_surface_status(ExportSurface.get()) != CAIRO_STATUS_SUCCESS ||
        !make_export_context()) {
        return Status::failure("Cannot export " + file_name + ": " +
                               cairo_status_to_string(cairo_surface_status(ExportSurface.get())));
    }
    paint_background(ExportContext.get());
    for (int i = 1; i <= ObjectCount; ++i) {
        if (on_page(ObjectTable[i], page)) {
            draw_object_export(i, ExportKind::Png);
        }
    }
    ExportContext.reset();
    cairo_surface_flush(ExportSurface.get());

    ReplacementFile file(file_name);
    if (!file.valid()) {
        return Status::failure(file.error());
    }
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(ExportSurface.get(), write_to_output_file, &file);
    if (status != CAIRO_STATUS_SUCCESS || !file.error().empty()) {
        return export_failure(file, status);
    }
    return file.commit();
}

}  // namespace tivaro
