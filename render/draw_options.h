#pragma once
// What a kind routine needs to know about where it draws. The page image and the file output
// call the same kind routines; where the two differ (the rubber band of a polyline being
// entered, the dashed frame of a text being typed, anything else that belongs to editing), the
// routine asks these options instead of being written twice.

namespace tivaro {

struct DrawOptions {
    // True when drawing into a file (PDF, EPS, SVG, PostScript, PNG, print): no editing marks.
    bool for_export = false;
    // The record whose selection the canvas shows (0 = none); the text objects mark it.
    int selected = 0;
};

inline constexpr DrawOptions CanvasDrawing{false};
inline constexpr DrawOptions ExportDrawing{true};

}  // namespace tivaro
