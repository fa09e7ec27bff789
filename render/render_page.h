#pragma once
// The render pass: draws one page of the document into the page image and has the canvas show
// it. Every change to the document ends by calling it.

namespace tivaro {

// Redraws page from a white sheet: the objects of the page in table order, the rulers, then
// the editing marks with the handles of record selected (0 = none); then refreshes the object
// list and the canvas through the render hooks. reserved has no effect. Not re-entrant.
void render_page(int page, int selected, int reserved);

}  // namespace tivaro
