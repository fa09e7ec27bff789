/*
 * Renders the document's current page into the view's page image, then show tells the observer and
 * copies either the whole image or only the drawn region to the window; a null view does nothing.
 */
#include "canvas/show_page.h"

#include "core/document.h"
#include "core/editor_state.h"
#include "render/page_image.h"
#include "render/region_render.h"
#include "render/render_page.h"

namespace tivaro {

namespace {

void show(PageView& view, const PageDrawn& drawn)
{
    // When nothing was drawn the observer is not told; an empty region still tells it but copies
    // nothing.
    if (drawn.extent == PageDrawn::Extent::Nothing) {
        return;
    }
    view.observer().page_rendered();
    if (drawn.extent == PageDrawn::Extent::WholePage) {
        view.redraw_page();
    } else if (!cairo_region_is_empty(drawn.part.get())) {
        view.redraw_page_part(drawn.part.get());
    }
}

// What is shown: the view's document, editing state, page image and text work area.
struct Shown {
    Document& doc;
    EditorState& ed;
    PageImage& image;
    TextWorkArea& text;
};

Shown shown(PageView& view)
{
    return {view.document(), view.editor(), view.image(), view.text_area()};
}

PageDrawn whole_page_if(bool drawn)
{
    // render_page only reports whether it drew, so a drawn page counts as whole; otherwise the
    // result keeps PageDrawn's default.
    PageDrawn result;
    if (drawn) {
        result.extent = PageDrawn::Extent::WholePage;
    }
    return result;
}

}  // namespace

void show_page(PageView* view, int selected)
{
    if (view == nullptr) {
        return;
    }
    const Shown s = shown(*view);
    show(*view, whole_page_if(render_page(s.doc, s.ed, s.image, s.text, s.doc.CurrentPage, selected)));
}

void show_page_changes(PageView* view, int selected)
{
    if (view == nullptr) {
        return;
    }
    const Shown s = shown(*view);
    show(*view, render_page_changes(s.doc, s.ed, s.image, s.text, s.doc.CurrentPage, selected));
}

}  // namespace tivaro
