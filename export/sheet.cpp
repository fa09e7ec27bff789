#include "export/sheet.h"

#include "core/document.h"
#include "export/export_context.h"

namespace tivaro {

bool is_landscape_sheet()
{
    return ObjectTable[0].landscape != 0;
}

SheetSize sheet_size()
{
    if (is_landscape_sheet()) {
        return {PageHeight, PageWidth};
    }
    return {PageWidth, PageHeight};
}

void turn_onto_sheet(cairo_t* cr)
{
    if (is_landscape_sheet()) {
        cairo_translate(cr, PageHeight, 0.0);
        cairo_rotate(cr, 90.0 * DegToRad);
    }
}

bool make_export_context()
{
    ExportContext.reset(cairo_create(ExportSurface.get()));
    if (cairo_status(ExportContext.get()) != CAIRO_STATUS_SUCCESS) {
        ExportContext.reset();
        return false;
    }
    turn_onto_sheet(ExportContext.get());
    return true;
}

}  // namespace tivaro
