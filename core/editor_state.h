#pragma once
// What the editing of the document keeps between one input event, command or drawing and the
// next: the zoom, the mouse mode, the object waiting for its placement, the polyline being
// entered, the drag in progress, the export range and the view switches. It is not part of the
// document (saving leaves it out); drawing reads some of it to show the editing marks. The
// program owns the run's, beside its document.

#include <array>
#include <cstdint>

namespace tivaro {

// A position on the page, in points.
struct PagePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A handle grabbed to scale the object, as the press found it: the object's box (before scale,
// as its handles are drawn), its place, scale and angle; in the box's own frame (from its centre,
// before scale and turn) the corner that stays where it is and the grabbed handle; the pointer's
// offset from the handle on the page; and whether the object's drawing follows its scale (a
// table cell's does not).
struct HandleGrab {
    float box_width = 0.0f;
    float box_height = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    float angle = 0.0f;
    PagePoint anchor{};
    PagePoint handle{};
    PagePoint pointer_offset{};
    bool drawn_to_scale = true;
};

// The dragged object as the press found it: its box (before scale), the pointer's direction
// (degrees) from the box centre, its scale and its angle, and the handle grabbed.
struct DragStartValues {
    float box_width = 0.0f;
    float box_height = 0.0f;
    float direction = 0.0f;
    float scale = 0.0f;
    float angle = 0.0f;
    HandleGrab handle{};
};

// The vertices of the polyline being entered, numbered from 1, x and y each.
using PolylineEntryPoints = std::array<std::array<float, 2>, 150>;

// What a drag on the canvas does: the main window's mouse modes, numbered as its radio buttons
// ("M/S", "M/R", "W.", "W/S", "W/R") from 1.
enum class MouseAction : std::int32_t {
    MoveScale = 1,    // the body moves the object, the four corners scale it
    MoveRotate = 2,   // the body moves the object, the four corners turn it
    ScaleRotate = 3,  // the one handle beyond the lower right corner scales and turns it
    Scale = 4,        // that handle scales it
    Rotate = 5,       // that handle turns it
};

// The two modes in which the body of an object and its four corners can be grabbed; in the
// others only the one handle can. A number below the first mode, which no radio button gives,
// counts with them.
inline bool grabs_body_and_corners(MouseAction mode)
{
    return static_cast<std::int32_t>(mode) <= static_cast<std::int32_t>(MouseAction::MoveRotate);
}

struct EditorState {
    float ZoomFactor = 1.0f;
    MouseAction MouseActionMode = MouseAction::MoveScale;
    bool PendingPlacement = false;  // while a new object waits for its placement
    bool PlacementPhase = true;     // false while the newest object awaits its first drag
    float MouseX = 0.0f;            // last pointer position on the page, points
    float MouseY = 0.0f;

    // The polyline being entered: its vertices and the polyline window's
    // "Path" and "Close" choices (set: smoothed vertices "C" and the closed mark "-").
    PolylineEntryPoints PolylinePoints{};
    int PolylinePointCount = 0;
    bool PolylineCurve = false;
    bool PolygonClosed = false;

    bool TextEditMode = false;  // while the newest text object is being typed
    int GrabbedBlockGroup = 0;
    // The corner handle the last press hit (0 lower right, 1 upper right, 2 upper left, 3 lower
    // left, before turning); in the modes with one handle, 0.
    int GrabbedCorner = 0;

    // The drag: set while the last press selected an object (the moves that follow drag it), the
    // pointer's page point minus the object's position at the press, the object as the press
    // found it, and its angle folded once into 0..360 as the angle slider shows it.
    bool Dragging = false;
    PagePoint GrabOffset{};
    DragStartValues DragStart{};
    float AngleSliderValue = 0.0f;

    // The pages an export writes, and whether a PNG export's background is opaque.
    int ExportFirstPage = 1;
    int ExportLastPage = 1;
    bool OpaqueBackground = true;

    // View switches: the ruler is hidden; the canvas's help bubbles are switched off (the
    // Settings checkmark "Show" unticked).
    bool HideRuler = false;
    bool HideBubbles = false;
};

}  // namespace tivaro
