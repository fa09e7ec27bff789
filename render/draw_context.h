#pragma once
// What every drawing of a record is given: the context it draws into, the document whose records
// it reads (and writes nothing into), the options of the drawing, the text work area where its
// text is set and the text layouts and label extents it may keep.

#include <cairo.h>

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/draw_options.h"

namespace tivaro {

class LabelExtents;
class TextLayouts;

struct DrawContext {
    cairo_t* cr;
    const Document& doc;
    DrawOptions options;
    TextWorkArea& text;
    // Where the texts drawn keep their layouts from one drawing to the next (the page image's);
    // null: each text is laid out as it is drawn (the file output).
    TextLayouts* layouts = nullptr;
    // Where the labels drawn keep their measured extents (the page image's); null: each label is
    // measured as it is drawn.
    LabelExtents* labels = nullptr;
};

// The options of the page image: the selection of record selected and the editing marks that
// the editing state asks for.
DrawOptions page_drawing(const Document& doc, const EditorState& editor, int selected);

}  // namespace tivaro
