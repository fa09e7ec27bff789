#pragma once
// Showing the current page after an edit, for the canvas and the application alike: the page
// of the document shown is rendered into the page image it is shown from, the observer is told
// (the object list follows the page) and the canvas shows what the render drew anew. Every edit
// ends here, so what showing a page involves beyond the render pass is written in one place.

#include <cairo.h>

#include "canvas/canvas_observer.h"
#include "core/document.h"
#include "core/text_lines.h"

namespace tivaro {

struct PageImage;

// Where rendered pages are shown: the canvas's window and the observer it tells, with the
// document it shows, its editing state (the editing marks), the page image it shows and the text
// work area that image is drawn with. A canvas shows its own edits; a program shows its pages on
// its canvas; a test may show them on a spy.
class PageView {
public:
    virtual Document& document() = 0;
    virtual EditorState& editor() = 0;
    virtual PageImage& image() = 0;
    virtual TextWorkArea& text_area() = 0;
    virtual CanvasObserver& observer() = 0;
    // Copies the whole page image to the window.
    virtual void redraw_page() = 0;
    // Copies only the part of the page image that a region render drew (page pixels).
    virtual void redraw_page_part(const cairo_region_t* changed) = 0;

protected:
    ~PageView() = default;
};

// Each renders the current page of the view's document into the view's page image and shows it
// there; with no view (nullptr) no page is rendered.

// The whole page, with the handles of record selected (0 = none).
void show_page(PageView* view, int selected);

// Only what the records that changed since the page image last drew them change on the page
// (see render/region_render.h): the canvas's press, drag steps, release and nudges.
void show_page_changes(PageView* view, int selected);

}  // namespace tivaro
