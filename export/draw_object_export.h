#pragma once
// One record drawn on the output of the export that is running, with the page's own kind
// routines: no editing marks, the record left as it was found, and the joins of polylines that
// the export kind asks for.

#include "export/export_context.h"

namespace tivaro {

// Draws record index into ExportContext, leaving the context's state as it found it. A kind
// that leaves the context unusable gets a fresh context on the same surface, so the records
// after it are still drawn. Nothing without a context.
void draw_object_export(int index, ExportKind kind);

}  // namespace tivaro
