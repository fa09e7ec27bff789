/*
 * Maps each object kind to its drawing routine and draws one record by every kind its type word
 * holds.
 */
#include "core/working_size.h"
#include "render/kinds.h"

namespace tivaro {

namespace {

KindRoutine routine_of(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::CustomShape: return draw_custom_shape;
    case ObjectKind::Polyline: return draw_polyline;
    case ObjectKind::Circle: return draw_circle;
    case ObjectKind::Ellipse: return draw_ellipse;
    case ObjectKind::Rectangle: return draw_rectangle;
    case ObjectKind::Svg:
    case ObjectKind::Picture: return draw_picture;
    case ObjectKind::Line: return draw_line;
    case ObjectKind::Cell: return draw_cells;
    case ObjectKind::Text: return draw_text_object;
    case ObjectKind::MagnetV:  // not in the drawing order: drawn with the editing marks
    case ObjectKind::MagnetH:
    case ObjectKind::Path:
    case ObjectKind::CellAnchor: break;
    }
    // Kinds without a routine give null, and draw_record calls the result without a test, so only
    // kinds that have a routine may be passed to it.
    return nullptr;
}

}  // namespace

void draw_record(const DrawContext& dc, int index)
{
    const ObjectRecord& record = dc.doc.ObjectTable[index];
    for_each_kind(record, [&](ObjectKind kind, const WorkingSize& size) { routine_of(kind)(dc, record, index, size); });
}

}  // namespace tivaro
