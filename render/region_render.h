#pragma once
// Rendering only what an edit changed. While the selected object is dragged, scaled, turned or
// nudged, the page image is drawn anew only where the changed records were and where they are
// now, with their editing marks and the ruler marks; objects whose drawing lies wholly outside
// that region are left out, and the canvas shows only that region again. The page image comes
// out as a whole-page render would make it. Everything else renders the whole page.

#include <span>

namespace tivaro {

// After an edit of the records of changed (an object, or an anchor cell with its group) that
// changed nothing else of the page: renders the region they covered at the last render and
// the one they cover now. When nothing is known of the page yet (no region render since the
// last whole-page render, or another page, selection, mouse action mode or page size), renders
// the whole page and learns where each record's drawing lies, for the edits that follow.
void render_page_changes(int page, int selected, std::span<const int> changed);

// Renders the whole page as render_page does and learns where each record's drawing lies, so
// that the next edit is already a region render (a press that may start a drag).
void render_page_for_changes(int page, int selected);

// Forgets what was learnt of the page (every whole-page render does: anything may have changed).
void forget_page_ink();

}  // namespace tivaro
