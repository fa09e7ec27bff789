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

// The pointer passed over page point p with no button held: while a polyline with a vertex is
// entered, its rubber band follows (the editing state's MouseX, MouseY). True when it did; the
// canvas then shows the page.
bool follow_pointer_with_rubber_band(CanvasData& data, PagePoint p);

// Escape while a new object waits for its place: the object is dropped (deleted, as a cancelled
// polyline is), the placement ends, the bubble goes, the pointer is the normal one again and the
// observer is told. True when an object was waiting; the canvas then shows the page.
bool drop_pending_object(CanvasData& data);

// The requester text shown when a polyline can take no more vertices.
extern const char* const VertexLimitText;

}  // namespace tivaro
