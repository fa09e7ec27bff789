/*
 * Sets the canvas data to the start state the canvas tests expect and turns page points into
 * window pixels as the box offset plus the page coordinate times the zoom, rounded by lround. For
 * example, with left 30 at zoom 1.5, page x 101 gives 30 + lround(151.5) = 30 + 152 = 182.
 */
#include "tests/canvas/canvas_fixture.h"

#include <cmath>

namespace tivaro::test {

void reset_canvas_state(CanvasData& data)
{
    data.CanvasLeft = 30;
    data.CanvasTop = 40;
    data.CanvasWidth = 595;
    data.ed().ZoomFactor = 1.0f;
    data.ed().MouseActionMode = MouseAction::MoveScale;
    data.ed().Dragging = false;
    data.ed().GrabOffset = {};
    data.ed().DragStart = {};
    data.ed().AngleSliderValue = 0.0f;
    data.ed().GrabbedBlockGroup = 0;
    data.ed().GrabbedCorner = 0;
    data.ed().PlacementPhase = true;
    data.ed().PendingPlacement = false;
}

int window_x(const CanvasData& data, float page_x)
{
    return data.CanvasLeft + static_cast<int>(std::lround(page_x * data.ed().ZoomFactor));
}

int window_y(const CanvasData& data, float page_y)
{
    return data.CanvasTop + static_cast<int>(std::lround(page_y * data.ed().ZoomFactor));
}

}  // namespace tivaro::test
