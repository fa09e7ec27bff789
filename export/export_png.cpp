/*
 * Renders one page into a PNG image held in memory, then writes it through a ReplacementFile.
 * export_png sizes a zero-filled pixel buffer from the sheet and wraps it in a cairo image surface
 * whose context is turned onto the sheet. It then paints the background and draws the page's
 * records. Missed pictures are checked before any file is opened, so a failed drawing never
 * touches an existing file.
 */
#include "export/export_png.h"

#include <cstdint>
#include <new>
#include <vector>

#include "export/draw_object_export.h"
#include "export/export_context.h"
#include "export/output_file.h"
#include "export/sheet.h"
#include "render/page_image.h"

namespace tivaro {

namespace {

// White, as opaque as opaque_background says, across the whole page (and so the whole image,
// whichever way the sheet lies).
void paint_background(const Document& doc, cairo_t* cr, int opaque_background)
{
    cairo_save(cr);
    // opaque_background is the alpha: 1 gives opaque white, and 0 leaves the zero-filled pixels
    // transparent.
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, static_cast<double>(opaque_background));
    cairo_rectangle(cr, 0.0, 0.0, doc.PageWidth, doc.PageHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Status export_png(const Document& doc, const PngExportRequest& request)
{
    const std::string& file_name = request.file_name;
    if (!is_valid_page_size(doc.PageWidth, doc.PageHeight)) {
        return Status::failure("Cannot export " + file_name + ": the page size is not usable");
    }
    const SheetSize sheet = sheet_size(doc);
    const int width = static_cast<int>(sheet.width);
    // The casts truncate, so a fractional page size loses its last partial pixel.
    const int height = static_cast<int>(sheet.height);

    // Zero-filled: every pixel starts transparent black.
    std::vector<std::uint32_t> png_pixels;
    try {
        // The count is multiplied as size_t, so it cannot overflow int. For example, a 595 x 842
        // sheet needs 500,990 pixels, which is 2,003,960 bytes.
        png_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return Status::failure("Cannot export " + file_name + ": there is not enough memory for an image of " +
                               std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }

    ExportTarget target;
    // ARGB32 takes four bytes per pixel, so a row's stride is width * 4. The surface draws
    // straight into png_pixels, which is declared before target and so outlives it.
    target.surface.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(png_pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, width, height, width * 4));
    if (cairo_surface_status(target.surface.get()) != CAIRO_STATUS_SUCCESS || !make_export_context(doc, target)) {
        return Status::failure("Cannot export " + file_name + ": " +
                               cairo_status_to_string(cairo_surface_status(target.surface.get())));
    }
    MissedPictures missed;
    note_missed_pictures_in(target.surface.get(), &missed);
    paint_background(doc, target.context.get(), request.opaque_background);
    // Records run from 1 to ObjectCount. Record 0 is never drawn; it holds the landscape flag that
    // is_landscape_sheet reads.
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (on_page(doc.ObjectTable[i], request.page)) {
            draw_object_export(doc, target, i, ExportKind::Png);
        }
    }
    // Destroying the context ends the drawing, and the flush makes the pixel data complete before
    // it is encoded.
    target.context.reset();
    cairo_surface_flush(target.surface.get());
    // Checked before the file is opened, so an image lacking pictures never replaces an existing
    // file.
    if (Status drawn = missed_pictures_failure(file_name, missed); !drawn) {
        return drawn;
    }

    ReplacementFile file(file_name);
    if (!file.valid()) {
        return Status::failure(file.error());
    }
    // cairo encodes the image and hands the bytes to write_to_output_file, with the file as the
    // closure.
    const cairo_status_t status = cairo_surface_write_to_png_stream(target.surface.get(), write_to_output_file, &file);
    // A write the callback refused shows as the file's own error. Either failure goes to
    // export_failure, which prefers that text.
    if (status != CAIRO_STATUS_SUCCESS || !file.error().empty()) {
        return export_failure(file, status);
    }
    // Only commit puts the new file in place of an existing one, and its status is the result.
    return file.commit();
}

}  // namespace tivaro
