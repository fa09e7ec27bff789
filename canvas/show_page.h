#pragma once
// Showing the current page after an edit, for the canvas and the application alike: the page
// is rendered into the run's page image, the observer is told (the object list follows the
// page) and the canvas shows what the render drew anew. Every edit ends here, so what showing a
// page involves beyond the render pass is written in one place.

#include <cairo.h>

#include <span>

#include "canvas/canvas_observer.h"

namespace tivaro {

// Where rendered pages are shown: the canvas's window and the observer it tells. The canvas
// made last is the one (make_canvas); a test may put a spy in its place.
class PageView {
public:
    virtual CanvasObserver& observer() = 0;
    // Copies the whole page image to the window.
    virtual void redraw_page() = 0;
    // Copies only the part of the page image that a region render drew (page pixels).
    virtual void redraw_page_part(const cairo_region_t* changed) = 0;

protected:
    ~PageView() = default;
};

// Shows the pages rendered from now on in view; with none (nullptr), pages are only rendered.
void show_pages_in(PageView* view);
PageView* shown_pages_view();

// The whole current page, with the handles of record selected (0 = none).
void show_page(int selected);

// Only what an edit of the records of changed drew anew (see render/region_render.h).
void show_page_changes(int selected, std::span<const int> changed);

// The whole current page, learning where each record's drawing lies for the edits that follow
// (a press that may start a drag).
void show_page_for_changes(int selected);

}  // namespace tivaro
