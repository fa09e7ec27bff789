#pragma once
// The render pass: draws one page of the document into the page image and has the canvas show
// it. Every change to the document ends by calling it.

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/page_image.h"

namespace tivaro {

// Redraws page into image from a white sheet: the objects of the page in table order, setting
// their text in text, the rulers, then the editing marks with the handles of record selected
// (0 = none) and those the editing state asks for; the records drawn keep the working sizes they
// were drawn with. Then refreshes the object list and the canvas through the render hooks. Not
// re-entrant.
void render_page(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text,
                 int page, int selected);

// The same for the run's document, editing state, page image and text work area. reserved has
// no effect.
void render_page(int page, int selected, int reserved);

}  // namespace tivaro
