#pragma once
// What the editing of the document keeps between one input event, command or drawing and the
// next: the zoom, the mouse mode, the object waiting for its placement, the polyline being
// entered, the drag in progress, the export range and the view switches. It is not part of the
// document (saving leaves it out); drawing reads some of it to show the editing marks. The
// program owns the run's, beside its document.

#include <array>

namespace tivaro {

// A position on the page, in points.
struct PagePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The dragged object as the press found it: its box (before scale), the pointer's distance and
// direction (degrees) from the box centre, its scale and its angle.
struct DragStartValues {
    float box_width = 0.0f;
    float box_height = 0.0f;
    float distance = 0.0f;
    float direction = 0.0f;
    float scale = 0.0f;
    float angle = 0.0f;
};

// The vertices of the polyline being entered, numbered from 1, x and y each.
using PolylineEntryPoints = std::array<std::array<float, 2>, 150>;

struct EditorState {
    float ZoomFactor = 1.0f;
    int MouseActionMode = 1;   // 1 move/scale, 2 move/rotate, 3 scale/rotate, 4 scale, 5 rotate
    int PendingPlacement = 0;  // 1 while a new object waits for its placement
    int PlacementPhase = 1;    // 0 while the newest object awaits its first drag
    float MouseX = 0.0f;       // last pointer position on the page, points
    float MouseY = 0.0f;

    // The polyline being entered: its vertices and the polyline window's
    // "Path" and "Close" choices (non-zero writes smoothed vertices "C" and the closed mark "-").
    PolylineEntryPoints PolylinePoints{};
    int PolylinePointCount = 0;
    int PolylineCurve = 0;
    int PolygonClosed = 0;

    int TextEditMode = 0;
    int GrabbedBlockGroup = 0;

    // The drag: 1 while the last press selected an object (the moves that follow drag it), the
    // pointer's page point minus the object's position at the press, the object as the press
    // found it, and its angle folded once into 0..360 as the angle slider shows it.
    int Dragging = 0;
    PagePoint GrabOffset{};
    DragStartValues DragStart{};
    float AngleSliderValue = 0.0f;

    // The pages an export writes, and whether a PNG export's background is opaque.
    int ExportFirstPage = 1;
    int ExportLastPage = 1;
    int OpaqueBackground = 1;

    // View switches: the ruler is hidden; the canvas's help bubbles are switched off (the
    // Settings checkmark "Show" unticked).
    int HideRuler = 0;
    int HideBubbles = 0;
};

}  // namespace tivaro
