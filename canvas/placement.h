#pragma once
// Placing a new object on the canvas and entering a polyline vertex by vertex. The creation
// commands append the object as the newest record, armed (PendingPlacement set, PlacementPhase
// 0); a line, rectangle, text frame, circle or ellipse is then dragged out: the press fixes its
// top-left corner, the moves size it, the release selects it. A polyline takes one vertex per
// press until the "Create" button ends the entry.

#include "canvas/canvas_observer.h"
#include "canvas/canvas_state.h"

namespace tivaro {

// The canvas's own placement: its part of a press that selected nothing, of a move while
// nothing is selected and the newest object awaits its first drag, and of every release. The
// canvas renders afterwards.
Placement& canvas_placement();

// The requester text shown when a polyline can take no more vertices.
extern const char* const VertexLimitText;

}  // namespace tivaro
