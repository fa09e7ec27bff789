#include "app/commands/polyline_commands.h"

#include <cmath>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/panel/attribute_panel.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "canvas/placement.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

// The polyline being entered: the newest record, when it is one.
ObjectRecord* entered_polyline()
{
    if (ObjectCount < 1)
        return nullptr;
    ObjectRecord& record = ObjectTable[static_cast<std::size_t>(ObjectCount)];
    return has_type(record, type_words::Polyline) ? &record : nullptr;
}

// Back from entering vertices to normal editing.
void leave_polyline_entry()
{
    PlacementPhase = 1;
    PendingPlacement = 0;
    hide_canvas_bubble();
    MainWindow->set_pointer(gui::PointerShape::Normal);
    PolylineWindow->close();
}

struct Box {
    float min_x = 4000.0f;
    float min_y = 4000.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;
};

// The whole-point box of the entered vertices.
Box vertex_box()
{
    Box box;
    for (int i = 1; i <= PolylinePointCount && i < static_cast<int>(PolylinePoints.size()); ++i) {
        const float x = PolylinePoints[static_cast<std::size_t>(i)][0];
        const float y = PolylinePoints[static_cast<std::size_t>(i)][1];
        if (x <= box.min_x)
            box.min_x = std::trunc(x);
        if (x >= box.max_x)
            box.max_x = std::trunc(x);
        if (y <= box.min_y)
            box.min_y = std::trunc(y);
        if (y >= box.max_y)
            box.max_y = std::trunc(y);
    }
    return box;
}

void end_polyline_entry()
{
    leave_polyline_entry();
    ObjectRecord* polyline = entered_polyline();
    if (!polyline) {
        render_current_page();
        return;
    }
    const Box box = vertex_box();
    const float scale = polyline->scale != 0.0f ? polyline->scale : 1.0f;
    polyline->x = polyline->extent_x = box.min_x;
    polyline->y = polyline->extent_y = box.min_y;
    polyline->width = (box.max_x - box.min_x) / scale;
    polyline->height = (box.max_y - box.min_y) / scale;
    polyline->fill_kind = 0;
    polyline->stroke_kind = 1;
    polyline->gradient_angle = 0;
    SelectedObject = ObjectCount;
    show_object_properties(SelectedObject);
    render_current_page();
}

void cancel_polyline_entry()
{
    if (ObjectRecord* polyline = entered_polyline(); polyline && PendingPlacement == 1)
        polyline->deleted = 1;
    leave_polyline_entry();
    show_page(0);
}

}  // namespace

void plug_polyline_commands()
{
    plug_handler(CommandId::EndPolylineEntry, end_polyline_entry);
    plug_handler(CommandId::CancelPolylineEntry, cancel_polyline_entry);
    plug_handler(CommandId::ChoosePolylinePath, [] { PolylineCurve = PolylinePathCycle->active(); });
    plug_handler(CommandId::ChoosePolygonClose, [] { PolygonClosed = PolygonCloseCycle->active(); });
}

}  // namespace tivaro
