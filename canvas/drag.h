#pragma once
// Dragging the selected object: moving it (an anchor cell with its whole group), scaling it by a
// handle that stays under the pointer, turning it about its centre, and snapping a moved object
// to the magnet lines.

#include "canvas/canvas_observer.h"
#include "canvas/canvas_state.h"
#include "core/object_record.h"

namespace tivaro {

// Snap distance of the magnet lines, inclusive, and where a snapped object lands: the line is
// drawn this far right of (below) its record's position.
inline constexpr float MagnetReach = 50.0f;
inline constexpr float MagnetOffset = 5.0f;

// The press that selected the document's SelectedObject at page point p: takes GrabOffset and
// DragStart into the editing state and shows the object in the attribute panel.
void start_drag(CanvasData& data, PagePoint p);

// One move of the drag to page point p, by MouseActionMode and the object's drag mode; then the
// sliders follow (the observer) and the page is rendered. Returns false when nothing was rendered
// (no drag, or the object is not on the shown page).
bool drag_to(CanvasData& data, PagePoint p);

// Pulls the moved object (an anchor with its group) to the magnet lines of the shown page;
// p is the pointer's page point.
void snap_to_magnets(Document& doc, const EditorState& ed, int index, PagePoint p);

// The slider values for a record after a drag step; sets the editing state's AngleSliderValue.
SliderFollow slider_values(EditorState& ed, const ObjectRecord& record);

// An angle folded once into 0..360 (-30 gives 330, 400 gives 40; -400 stays -40).
float fold_angle_once(float angle);

}  // namespace tivaro
