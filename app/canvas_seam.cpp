/*
 * Gives the main window a new, empty drawing area as its canvas.
 */
#include "app/canvas_seam.h"

namespace tivaro {

std::unique_ptr<gui::DrawingArea> make_canvas()
{
    return std::make_unique<gui::DrawingArea>();
}

}  // namespace tivaro
