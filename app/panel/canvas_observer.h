#pragma once
// The application's side of the canvas: what canvas editing tells it reaches the attribute
// panel, its sliders and the polyline window's "Create" button.

#include "canvas/canvas_observer.h"

namespace tivaro {

// The observer of the run's canvas, which shows the run's document and editing state. Each answer checks that its gadget is there: the canvas
// may be told something while the windows are built or taken down.
CanvasObserver& application_canvas_observer();

}  // namespace tivaro
