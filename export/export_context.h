#pragma once
// The output of the export that is running: its surface and the drawing context on it. Both are
// made at the start of export_document or export_png and released at its end; between exports
// they are empty.

#include "render/cairo_holders.h"

namespace tivaro {

// A paged file surface (PDF, EPS, SVG, PostScript) or the PNG export's image surface.
inline SurfaceHolder ExportSurface;
// The drawing context on ExportSurface; the objects are drawn into it.
inline ContextHolder ExportContext;

// Which export is running: it decides the joins of polylines.
enum class ExportKind { Document, Png };

// Releases the context, then the surface, whichever way the export ends.
class ExportTargetsRelease {
public:
    ExportTargetsRelease() = default;
    ~ExportTargetsRelease()
    {
        ExportContext.reset();
        ExportSurface.reset();
    }
    ExportTargetsRelease(const ExportTargetsRelease&) = delete;
    ExportTargetsRelease& operator=(const ExportTargetsRelease&) = delete;
};

}  // namespace tivaro
