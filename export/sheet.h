#pragma once
// The sheet the pages of an export are drawn on: the page itself, or for a landscape document
// the page with its sides exchanged and the drawing given a quarter turn clockwise.

#include <cairo.h>

#include "core/document.h"
#include "export/export_context.h"

namespace tivaro {

// True for a landscape document: record 0's landscape flag holds anything but 0.
bool is_landscape_sheet(const Document& doc);

struct SheetSize {
    double width = 0.0;
    double height = 0.0;
};

// PageWidth x PageHeight, exchanged for a landscape sheet.
SheetSize sheet_size(const Document& doc);

// Turns the context's drawing onto a landscape sheet: a point (x, y) of the page lands at
// (PageHeight - y, x), the page's top edge down the sheet's right edge. Nothing for portrait.
void turn_onto_sheet(const Document& doc, cairo_t* cr);

// Makes the target's context on its surface, turned onto the sheet. False (and no context) when
// cairo cannot make one.
bool make_export_context(const Document& doc, ExportTarget& target);

}  // namespace tivaro
