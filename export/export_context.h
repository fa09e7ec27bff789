#pragma once
// The output of one export: its surface and the drawing context on it. Each export makes its own
// as a local and releases both when it ends, the context first.

#include "render/cairo_holders.h"

namespace tivaro {

struct ExportTarget {
    // A paged file surface (PDF, EPS, SVG, PostScript) or the PNG export's image surface.
    SurfaceHolder surface;
    // The drawing context on the surface; the objects are drawn into it. Declared after the
    // surface, so it goes first.
    ContextHolder context;
};

// Which export is running: it decides the joins of polylines.
enum class ExportKind { Document, Png };

}  // namespace tivaro
