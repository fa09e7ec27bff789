#pragma once
// What a kind routine needs to know about where it draws. The page image and the file output
// call the same kind routines; where the two differ (the rubber band of a polyline being
// entered, the dashed frame of a text being typed, anything else that belongs to editing), the
// routine asks these options instead of being written twice.

#include "core/editor_state.h"

namespace tivaro {

struct DrawOptions {
    // True when drawing into a file (PDF, EPS, SVG, PostScript, PNG, print): no editing marks.
    // A file depends on the document alone: its drawing takes the working sizes from the
    // records' own fields and keeps none.
    bool for_export = false;
    // The record whose selection the canvas shows (0 = none); the text objects mark it.
    int selected = 0;
    // Which form of a polyline gets round joins: the page image and the PNG file round the
    // corners of closed polygons and leave open polylines mitred; the document files (PDF, EPS,
    // SVG, PostScript) have always done the reverse.
    bool round_open_polylines = false;

    // The editing marks of the page image (page_drawing in render/draw_context.h fills them in
    // from the editing state). The polyline being entered runs on to the pointer: its record
    // (0 = none) and the pointer's page point.
    int polyline_entry = 0;
    float pointer_x = 0.0f;
    float pointer_y = 0.0f;
    // The text object being typed into gets its dashed frame (0 = none).
    int typed_text = 0;
    // The handles follow the mouse action mode; the rulers and their marks may be switched off.
    MouseAction mouse_action_mode = MouseAction::MoveScale;
    bool hide_ruler = false;
};

// A file: the PNG export draws with these as they are.
inline constexpr DrawOptions ExportDrawing{.for_export = true};
// The document files: PDF, EPS, SVG and PostScript.
inline constexpr DrawOptions DocumentExportDrawing{.for_export = true, .round_open_polylines = true};

}  // namespace tivaro
