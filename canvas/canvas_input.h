#pragma once
// The mouse side of the canvas's input method, in window coordinates: a press of the left
// button inside the inner box, the moves while it is held, its release. Each returns true when
// it rendered the page (the canvas then shows the new page image already).

#include "canvas/canvas_state.h"

namespace tivaro {

// The press selects (or, while nothing is selected, hands the press to placement), starts the
// drag of the selected object and renders.
bool canvas_press(CanvasData& data, int x, int y);

// A move while the button is held: follows the pointer on the axes the selected object may
// move along, hands the move to placement while nothing is selected, and drags.
bool canvas_move(CanvasData& data, int x, int y);

// The release: ends the drag and the placement, and renders.
bool canvas_release(CanvasData& data);

// A move with no button held: a polyline being entered follows the pointer with its rubber band,
// and the page is shown again where the band was and is. True when it rendered.
bool canvas_pointer_move(CanvasData& data, int x, int y);

// Escape: a new object that waits for its place is dropped, and the page rendered. True when it
// rendered.
bool canvas_escape(CanvasData& data);

}  // namespace tivaro
