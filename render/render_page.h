#pragma once
// The render pass: draws one page of the document into the page image. Every change to the
// document ends by calling it (through the canvas's show_page, which shows what it drew).

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/page_image.h"

namespace tivaro {

// Redraws page into image from a white sheet: the objects of the page in table order, setting
// their text in text, the rulers, then the editing marks with the handles of record selected
// (0 = none) and those the editing state asks for; the records drawn keep the working sizes they
// were drawn with. False when the page could not be drawn (no image of the page's size). Not
// re-entrant.
bool render_page(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page,
                 int selected);

}  // namespace tivaro
