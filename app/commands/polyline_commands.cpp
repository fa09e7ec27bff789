/*
 * Handles the commands of the Polyline window while a polyline is being entered. The polyline
 * being entered is the newest record, at index ObjectCount. Ending the entry fits that record's
 * position and size to the whole-point box of the vertices in EditorState's PolylinePoints, then
 * selects it. Cancelling marks the record deleted while a placement is still pending. Both first
 * return the editor to normal editing through leave_polyline_entry and then redraw the page. The
 * two cycle commands set PolylineCurve and PolygonClosed, where any non-zero active entry means
 * true.
 */
#include "app/commands/polyline_commands.h"

#include <cmath>

#include "app/commands/dispatch.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "canvas/placement.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/object_kind.h"

namespace tivaro {

namespace {

// The polyline being entered: the newest record, when it is one.
ObjectRecord* entered_polyline(Document& doc)
{
    // There is no record to return when the document is empty; records are numbered from 1, so
    // ObjectCount indexes the newest one.
    if (doc.ObjectCount < 1)
        return nullptr;
    ObjectRecord& record = doc.ObjectTable[static_cast<std::size_t>(doc.ObjectCount)];
    return kinds_of(record).has(ObjectKind::Polyline) ? &record : nullptr;
}

// Back from entering vertices to normal editing.
void leave_polyline_entry(Gadgets& g, EditorState& ed)
{
    ed.PlacementPhase = true;
    ed.PendingPlacement = false;
    hide_canvas_bubble(g.main.Canvas);
    g.main.MainWindow->set_pointer(gui::PointerShape::Normal);
    g.polyline.PolylineWindow->close();
}

// The box starts inverted: a first vertex inside 0..4000 sets both its minimum and its maximum.
struct Box {
    float min_x = 4000.0f;
    float min_y = 4000.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;
};

// The whole-point box of the entered vertices.
Box vertex_box(const EditorState& ed)
{
    Box box;
    // Vertices run from index 1 to PolylinePointCount, also bounded by the vector's size so a
    // larger count reads no further.
    for (int i = 1; i <= ed.PolylinePointCount && i < static_cast<int>(ed.PolylinePoints.size()); ++i) {
        const float x = ed.PolylinePoints[static_cast<std::size_t>(i)][0];
        const float y = ed.PolylinePoints[static_cast<std::size_t>(i)][1];
        // Bounds are truncated toward zero: vertices (10.6, 5.2) and (40.9, 25.8) give a minimum
        // of (10, 5) and a maximum of (40, 25).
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

void end_polyline_entry(Program& program)
{
    Document& doc = program.doc;
    leave_polyline_entry(program.gadgets, program.ed);
    ObjectRecord* polyline = entered_polyline(doc);
    if (!polyline) {
        show_page(program.page_view(), doc.SelectedObject);
        return;
    }
    const Box box = vertex_box(program.ed);
    // Width and height are stored in units of the record's scale, with 0 treated as 1: a box 30
    // wide at scale 2 gives width 15.
    const float scale = polyline->scale != 0.0f ? polyline->scale : 1.0f;
    // Position and extent both take the box's top-left corner.
    polyline->x = polyline->extent_x = box.min_x;
    polyline->y = polyline->extent_y = box.min_y;
    polyline->width = (box.max_x - box.min_x) / scale;
    polyline->height = (box.max_y - box.min_y) / scale;
    polyline->fill_kind = 0;
    polyline->stroke_kind = 1;
    polyline->gradient_angle = 0;
    // The polyline is selected and its properties shown before the redraw.
    doc.SelectedObject = doc.ObjectCount;
    show_object_properties(program.gadgets, doc, program.panel, doc.SelectedObject);
    show_page(program.page_view(), doc.SelectedObject);
}

void cancel_polyline_entry(Program& program)
{
    // This must run before leave_polyline_entry, which clears PendingPlacement; after that call
    // the check would never delete anything.
    if (ObjectRecord* polyline = entered_polyline(program.doc); polyline && program.ed.PendingPlacement)
        polyline->deleted = 1;
    leave_polyline_entry(program.gadgets, program.ed);
    // The page is redrawn with nothing selected.
    show_page(program.page_view(), 0);
}

}  // namespace

// The handlers capture program, ed and g by reference, so the program must outlive the dispatch
// that holds them.
void plug_polyline_commands(Program& program)
{
    EditorState& ed = program.ed;
    Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::EndPolylineEntry, [&program] { end_polyline_entry(program); });
    program.commands.plug(CommandId::CancelPolylineEntry, [&program] { cancel_polyline_entry(program); });
    program.commands.plug(CommandId::ChoosePolylinePath,
                          [&ed, &g] { ed.PolylineCurve = g.polyline.PolylinePathCycle->active() != 0; });
    program.commands.plug(CommandId::ChoosePolygonClose,
                          [&ed, &g] { ed.PolygonClosed = g.polyline.PolygonCloseCycle->active() != 0; });
}

}  // namespace tivaro
