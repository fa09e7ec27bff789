#include <array>

#include "core/document.h"
#include "core/type_words.h"
#include "render/kinds.h"

namespace tivaro {

namespace {

// The kind words in the order they are tried. The tests are independent: every entry whose
// word occurs in the type word draws. An entry without a routine draws nothing yet.
const std::array<KindEntry, 10> KindTable = {{
    // custom shapes
    {type_words::CustomShape, draw_custom_shape},
    // polylines and polygons
    {type_words::Polyline, draw_polyline},
    // circles
    {type_words::Circle, draw_circle},
    // ellipses
    {type_words::Ellipse, draw_ellipse},
    // rectangles
    {type_words::Rectangle, draw_rectangle},
    // pictures made from SVG files
    {type_words::Svg, draw_picture},
    // straight lines
    {type_words::Line, draw_line},
    // table cells and text blocks
    {type_words::Cell, draw_cells},
    // pictures
    {type_words::Picture, draw_picture},
    // text objects
    {type_words::Text, draw_text_object},
}};

}  // namespace

void draw_record(cairo_t* cr, int index, const DrawOptions& options)
{
    const ObjectRecord& record = ObjectTable[index];
    for (const KindEntry& entry : KindTable) {
        if (entry.draw != nullptr && has_type(record, entry.word)) {
            entry.draw(cr, index, options);
        }
    }
}

}  // namespace tivaro
