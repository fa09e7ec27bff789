/*
 * Decides the sheet's orientation and size from record 0's landscape flag, then sets up an export
 * context whose drawing lands on that sheet.
 */
#include "export/sheet.h"

#include "render/text_metrics.h"

namespace tivaro {

bool is_landscape_sheet(const Document& doc)
{
    return doc.ObjectTable[0].landscape != 0;
}

SheetSize sheet_size(const Document& doc)
{
    if (is_landscape_sheet(doc)) {
        return {doc.PageHeight, doc.PageWidth};
    }
    return {doc.PageWidth, doc.PageHeight};
}

void turn_onto_sheet(const Document& doc, cairo_t* cr)
{
    if (is_landscape_sheet(doc)) {
        // The rotation sends (x, y) to (-y, x), and the translation adds PageHeight. For a 595 x
        // 842 page, the corner (0, 0) lands at (842, 0), the sheet's top-right corner.
        cairo_translate(cr, doc.PageHeight, 0.0);
        cairo_rotate(cr, 90.0 * DegToRad);
    }
}

bool make_export_context(const Document& doc, ExportTarget& target)
{
    target.context.reset(cairo_create(target.surface.get()));
    if (cairo_status(target.context.get()) != CAIRO_STATUS_SUCCESS) {
        target.context.reset();
        return false;
    }
    use_file_metrics(target.context.get());
    turn_onto_sheet(doc, target.context.get());
    return true;
}

}  // namespace tivaro
