#pragma once
// Rendering only what an edit changed. While the selected object is dragged, scaled, turned or
// nudged, and when a press selects it, the page image is drawn anew only where the changed
// records were and where they are now, with their editing marks and the ruler marks; objects
// whose drawing lies wholly outside that region are left out, and only that region needs
// showing again. The page image comes out as a whole-page render would make it.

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

// After edits of records that changed nothing else of the page: renders the region where the
// records that changed since the page image last drew them were, and where they are now, with
// the editing marks of record selected (0 = none). A record counts as changed when anything its
// drawing reads changed (its fields, whether it is selected, typed or entered): nobody needs to
// say which. When the page image shows another page, mouse action mode, ruler switch, document
// unit or page size, renders the whole page.
PageDrawn render_page_changes(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page,
                              int selected);

// Before the whole page is drawn into the page image: keeps where each record's drawing will lie,
// measuring again only the records that changed since they were last measured, so that the next
// edit is a region render. The whole-page render calls it; the records are measured as they
// stand before the render leaves them the sizes it drew with (a record whose sizes that changes
// counts as changed at the next render, and is drawn anew there).
void keep_page_ink(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page,
                   int selected);

}  // namespace tivaro
