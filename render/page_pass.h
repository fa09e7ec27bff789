#pragma once
// One pass of the page rendering, shared by the whole-page render and the region render: the
// white sheet, the objects of the page in table order, the rulers, the editing marks record by
// record, then the ruler marks, drawn through a drawing context of its own on an image of the
// page's size. A region render leaves out the records whose drawing lies wholly outside its
// region and clips the rest to the region's rows, across the page's full width: the pixels inside
// the region must come out exactly as a whole-page render makes them, and cairo shades a shape
// that a clip cuts at its sides a little differently along the scan lines the cut crosses; cut
// only above and below, each scan line inside is shaded as before. A pattern (a gradient, a
// picture) is placed by the middle of what it paints, so a record painted with one is not clipped.

#include <cairo.h>

#include <functional>

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/draw_context.h"
#include "render/label_extents.h"
#include "render/text_layout.h"

namespace tivaro {

struct PassLimits {
    // Where the pass must come out right: only there is the white sheet laid down first, and the
    // drawing is clipped to the rows the region spans (what the pass draws elsewhere is not
    // used). Null: the whole page, unclipped.
    const cairo_region_t* region = nullptr;
    // Which records of the page are drawn (with their editing marks): all when empty.
    std::function<bool(int index)> wanted;
    // Which of them are drawn unclipped (those painted with a pattern): none when empty.
    std::function<bool(int index)> unclipped;
    // Whether the rulers are drawn.
    bool rulers = true;
};

// Draws the pass into target (the page image, or an image of its size), keeping the layouts of
// its texts in layouts and the extents of its ruler labels in labels. False, drawing nothing, when
// no drawing context can be had.
bool draw_page_pass(Document& doc, const EditorState& editor, TextWorkArea& text, TextLayouts& layouts,
                    LabelExtents& labels, cairo_surface_t* target, int page, int selected, const PassLimits& limits);

// The editing marks of one record of the page: its selection or rotation handles, a selected
// cell's handles, a magnet line with its handles. Each mark is drawn through the drawing context
// that context() gives at that moment (the pass gives a fresh one after a mark that left its
// cairo context in an error state).
void draw_record_marks(const std::function<DrawContext()>& context, int index);

// Once the page image has drawn a record with its editing marks, the record keeps the working
// sizes it was drawn with (working_size_of): saved files store them as they stand, and the next
// drawing starts from them. Drawing for a file keeps nothing.
void keep_drawn_sizes(Document& doc, int index);

}  // namespace tivaro
