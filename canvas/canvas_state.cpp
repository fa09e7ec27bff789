/*
 * Builds the canvas's instance data, using the canvas's own placement unless one is given, and
 * turns window pixels into page points using the inner box of the last draw and the zoom.
 */
#include "canvas/canvas_state.h"

#include "canvas/placement.h"

namespace tivaro {

CanvasData::CanvasData(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer)
    : CanvasData(doc, ed, image, text, observer, canvas_placement())
{
}

CanvasData::CanvasData(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text, CanvasObserver& observer,
                       Placement& placement)
    : doc_(&doc), ed_(&ed), image_(&image), text_(&text), observer_(&observer), placement_(&placement)
{
}

PagePoint page_point(const CanvasData& data, float window_x, float window_y)
{
    const float zoom = data.ed().ZoomFactor;
    // With CanvasLeft 100 and a zoom of 2, window x 300 gives page x 100.
    return {(window_x - static_cast<float>(data.CanvasLeft)) / zoom,
            (window_y - static_cast<float>(data.CanvasTop)) / zoom};
}

PagePoint page_point(const CanvasData& data)
{
    return page_point(data, data.mouse_x, data.mouse_y);
}

}  // namespace tivaro
