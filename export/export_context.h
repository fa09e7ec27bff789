#pragma once
// The output of one export: its surface, the drawing context on it and the text work area where
// its texts are set. Each export makes its own as a local and releases them when it ends, the
// context before the surface.

#include <memory>

#include "core/text_lines.h"
#include "render/cairo_holders.h"

namespace tivaro {

struct ExportTarget {
    // A paged file surface (PDF, EPS, SVG, PostScript) or the PNG export's image surface.
    SurfaceHolder surface;
    // The drawing context on the surface; the objects are drawn into it. Declared after the
    // surface, so it goes first.
    ContextHolder context;
    // The export's own text work area (on the heap: it is about 100 kB).
    std::unique_ptr<TextWorkArea> text = std::make_unique<TextWorkArea>();
};

// Which export is running: it decides the joins of polylines.
enum class ExportKind { Document, Png };

}  // namespace tivaro
