/*
 * Draws one record into an export's context with the document or PNG drawing options.
 */
#include "export/draw_object_export.h"

#include "export/sheet.h"
#include "render/kinds.h"

namespace tivaro {

void draw_object_export(const Document& doc, ExportTarget& target, int index, ExportKind kind)
{
    if (!target.context) {
        return;
    }
    const DrawOptions& options = kind == ExportKind::Document ? DocumentExportDrawing : ExportDrawing;
    draw_record(DrawContext{target.context.get(), doc, options, *target.text}, index);
    // A cairo context's error state persists, so a new context is made for the later records.
    if (cairo_status(target.context.get()) != CAIRO_STATUS_SUCCESS) {
        make_export_context(doc, target);
    }
}

}  // namespace tivaro
