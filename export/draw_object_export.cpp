#include "export/draw_object_export.h"

#include "export/sheet.h"
#include "render/kinds.h"

namespace tivaro {

void draw_object_export(int index, ExportKind kind)
{
    if (!ExportContext) {
        return;
    }
    const DrawOptions& options = kind == ExportKind::Document ? DocumentExportDrawing
                                                              : ExportDrawing;
    draw_record(ExportContext.get(), index, options);
    if (cairo_status(ExportContext.get()) != CAIRO_STATUS_SUCCESS) {
        make_export_context();
    }
}

}  // namespace tivaro
