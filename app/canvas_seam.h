#pragma once
// Where the main window gets its canvas. The canvas class (canvas/) is not there yet: until it
// is, the canvas's place in the scroll group is a plain drawing area of the GUI model, which
// shows nothing and takes no input. When the class lands, make_canvas returns an instance of it
// and nothing else of the build changes.

#include <memory>

#include "platform/gui/drawing_area.h"

namespace tivaro {

std::unique_ptr<gui::DrawingArea> make_canvas();

}  // namespace tivaro
