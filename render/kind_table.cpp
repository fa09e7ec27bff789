#include <array>

#include "core/document.h"
#include "core/type_words.h"
#include "render/kinds.h"

namespace tivaro {

namespace {

// The kind words in the order they are tried. The tests are independent: every entry whose
// word occurs in the type word draws.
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

// The fields that the kind routines rewrite before they draw.
struct WorkingSizes {
    float width;
    float height;
    float extent_x;
    float extent_y;
};

WorkingSizes working_sizes_of(const ObjectRecord& r)
{
    return {r.width, r.height, r.extent_x, r.extent_y};
}

void restore_working_sizes(ObjectRecord& r, const WorkingSizes& sizes)
{
    r.width = sizes.width;
    r.height = sizes.height;
    r.extent_x = sizes.extent_x;
    r.extent_y = sizes.extent_y;
}

}  // namespace

void draw_record(cairo_t* cr, int index, const DrawOptions& options)
{
    ObjectRecord& record = ObjectTable[index];
    const WorkingSizes found = working_sizes_of(record);
    for (const KindEntry& entry : KindTable) {
        if (entry.draw != nullptr && has_type(record, entry.word)) {
            entry.draw(cr, index, options);
        }
    }
    // A file is drawn from sizes computed afresh, whatever an earlier page drawing left in the
    // record, and leaves the record as it was.
    if (options.for_export) {
        restore_working_sizes(record, found);
    }
}

}  // namespace tivaro
