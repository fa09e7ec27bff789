#include "canvas/canvas_state.h"

#include "canvas/placement.h"
#include "core/document.h"

namespace tivaro {

CanvasData::CanvasData(CanvasObserver& observer) : CanvasData(observer, canvas_placement()) {}

CanvasData::CanvasData(CanvasObserver& observer, Placement& placement)
    : observer_(&observer), placement_(&placement)
{
}

PagePoint page_point(float window_x, float window_y)
{
    return {(window_x - static_cast<float>(CanvasLeft)) / ZoomFactor,
            (window_y - static_cast<float>(CanvasTop)) / ZoomFactor};
}

PagePoint page_point(const CanvasData& data)
{
    return page_point(data.mouse_x, data.mouse_y);
}

}  // namespace tivaro
