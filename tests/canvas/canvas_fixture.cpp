#include "tests/canvas/canvas_fixture.h"

#include <cmath>

namespace tivaro::test {

void reset_canvas_state()
{
    CanvasLeft = 30;
    CanvasTop = 40;
    CanvasWidth = 595;
    ZoomFactor = 1.0f;
    MouseActionMode = 1;
    Dragging = 0;
    GrabOffset = {};
    DragStart = {};
    AngleSliderValue = 0.0f;
    GrabbedBlockGroup = 0;
    PlacementPhase = 1;
    PendingPlacement = 0;
}

int CanvasTest::window_x(float page_x)
{
    return CanvasLeft + static_cast<int>(std::lround(page_x * ZoomFactor));
}

int CanvasTest::window_y(float page_y)
{
    return CanvasTop + static_cast<int>(std::lround(page_y * ZoomFactor));
}

}  // namespace tivaro::test
