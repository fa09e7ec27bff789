#pragma once
// Showing the current page after an edit, for the canvas and the application alike: the page
// is rendered into the run's page image and shown (the canvas, the object list). Every edit ends
// here, so what showing a page involves beyond the render pass is written in one place.

#include <span>

namespace tivaro {

// The whole current page, with the handles of record selected (0 = none).
void show_page(int selected);

// Only what an edit of the records of changed drew anew (see render/region_render.h).
void show_page_changes(int selected, std::span<const int> changed);

// The whole current page, learning where each record's drawing lies for the edits that follow
// (a press that may start a drag).
void show_page_for_changes(int selected);

}  // namespace tivaro
