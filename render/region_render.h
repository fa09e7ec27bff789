#pragma once
// Rendering only what an edit changed. While the selected object is dragged, scaled, turned or
// nudged, the page image is drawn anew only where the changed records were and where they are
// now, with their editing marks and the ruler marks; objects whose drawing lies wholly outside
// that region are left out, and only that region needs showing again. The page image comes
// out as a whole-page render would make it. Everything else renders the whole page.

#include <span>

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/cairo_holders.h"
#include "render/page_image.h"

namespace tivaro {

// What a render drew anew: nothing (the page could not be drawn), the whole page, or the part
// of it in part (page pixels; empty when the edit changed no pixel).
struct PageDrawn {
    enum class Extent { Nothing, WholePage, Part };
    Extent extent = Extent::Nothing;
    RegionHolder part;
};

// After an edit of the records of changed (an object, or an anchor cell with its group) that
// changed nothing else of the page: renders the region they covered at the last render and
// the one they cover now. When nothing is known of the page yet (no region render since the
// last whole-page render, or another page, selection, mouse action mode or page size), renders
// the whole page and learns where each record's drawing lies, for the edits that follow. What is
// learnt is kept with the page image; a whole-page render forgets it.
PageDrawn render_page_changes(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text,
                              int page, int selected, std::span<const int> changed);

// Renders the whole page as render_page does and learns where each record's drawing lies, so
// that the next edit is already a region render (a press that may start a drag). False when the
// page could not be drawn.
bool render_page_for_changes(Document& doc, const EditorState& editor, PageImage& image,
                             TextWorkArea& text, int page, int selected);

}  // namespace tivaro
