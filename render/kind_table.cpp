#include "core/working_size.h"
#include "render/kinds.h"

namespace tivaro {

namespace {

KindRoutine routine_of(DrawnKind kind)
{
    switch (kind) {
    case DrawnKind::CustomShape:
        return draw_custom_shape;
    case DrawnKind::Polyline:
        return draw_polyline;
    case DrawnKind::Circle:
        return draw_circle;
    case DrawnKind::Ellipse:
        return draw_ellipse;
    case DrawnKind::Rectangle:
        return draw_rectangle;
    case DrawnKind::Svg:
    case DrawnKind::Picture:
        return draw_picture;
    case DrawnKind::Line:
        return draw_line;
    case DrawnKind::Cell:
        return draw_cells;
    case DrawnKind::Text:
        return draw_text_object;
    }
    return nullptr;
}

}  // namespace

void draw_record(const DrawContext& dc, int index)
{
    const ObjectRecord& record = dc.doc.ObjectTable[index];
    for_each_kind(record, [&](DrawnKind kind, const WorkingSize& size) {
        routine_of(kind)(dc, record, index, size);
    });
}

}  // namespace tivaro
