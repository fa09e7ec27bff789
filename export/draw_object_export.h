#pragma once
// One record drawn on the output of an export, with the page's own kind routines: no editing
// marks, the record left as it was found, and the joins of polylines that the export kind asks
// for.

#include "core/document.h"
#include "export/export_context.h"

namespace tivaro {

// Draws record index of the document into the target's context, leaving the context's state as
// it found it. A kind that leaves the context unusable gets a fresh context on the same surface,
// so the records after it are still drawn. Nothing without a context.
void draw_object_export(const Document& doc, ExportTarget& target, int index, ExportKind kind);

}  // namespace tivaro
