#include <cmath>

#include "core/document.h"
#include "core/point_list.h"
#include "render/kinds.h"
#include "render/line_marker.h"
#include "render/object_frame.h"
#include "render/smooth_curve.h"

namespace tivaro {
namespace {

// The smoothing works in whole points; vertices are within a page's reach (the point list
// skips the rest), so the cut cannot overflow.
int whole(float v)
{
    return static_cast<int>(v);
}

// The vertices as an outline: straight steps to straight vertices; a smoothed vertex pulls a
// curve from the vertex before it to the vertex after it, which the walk then skips. A vertex
// that begins a further piece ends the piece before it (closed when the list is) and moves there.
void trace_vertices(cairo_t* cr, const PolylineVertices& v, int n, bool closed)
{
    cairo_move_to(cr, v[0].x, v[0].y);
    int i = 1;
    while (i < n) {
        if (v[i].starts_piece) {
            if (closed) {
                cairo_close_path(cr);
            }
            cairo_move_to(cr, v[i].x, v[i].y);
            i += 1;
        } else if (v[i].smoothed) {
            // The last vertex of a piece has no successor: its step does not use one, so none is
            // read.
            const PolylineVertex& next = i + 1 < n && !v[i + 1].starts_piece ? v[i + 1] : v[i];
            smooth_curve_segment(cr, whole(v[i - 1].x), whole(v[i - 1].y), whole(v[i].x), whole(v[i].y), whole(next.x),
                                 whole(next.y), i, n);
            i += &next == &v[i] ? 1 : 2;
        } else {
            cairo_line_to(cr, v[i].x, v[i].y);
            i += 1;
        }
    }
}

// A list of several pieces leaves its holes open: it is filled by the even-odd rule.
bool has_pieces(const PolylineVertices& v, int n)
{
    for (int i = 1; i < n; ++i) {
        if (v[i].starts_piece) {
            return true;
        }
    }
    return false;
}

// While the newest polyline is being entered on the canvas, its outline runs on to the pointer.
bool shows_rubber_band(int index, const DrawOptions& options)
{
    return !options.for_export && index == options.polyline_entry;
}

// The pointer's page position in the object frame, as if it were a point of the list.
void trace_rubber_band(cairo_t* cr, const ObjectRecord& r, const WorkingSize& size, const DrawOptions& options)
{
    const float x = ((options.pointer_x - size.extent_x) - size.width / 2.0f) * r.scale;
    const float y = ((options.pointer_y - size.extent_y) - size.height / 2.0f) * r.scale;
    if (std::isfinite(x) && std::isfinite(y)) {
        cairo_line_to(cr, x, y);
    }
}

}  // namespace

void draw_polyline(const DrawContext& dc, const ObjectRecord& r, int index, const WorkingSize& size)
{
    PolylineVertices vertices;
    const int n = parse_point_list(r, size, vertices);

    ObjectFrame frame;
    frame.placement = {r.x + size.width * r.scale / 2.0f, r.y + size.height * r.scale / 2.0f};
    const bool closed = n > 0 && vertices[0].closed;
    const DrawOptions& options = dc.options;
    const bool rubber_band = shows_rubber_band(index, options);
    frame.build_path = [&](cairo_t* c) {
        if (n == 0) {
            return;
        }
        if (has_pieces(vertices, n)) {
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        }
        trace_vertices(c, vertices, n, closed);
        if (rubber_band) {
            trace_rubber_band(c, r, size, options);
        }
        if (closed) {
            cairo_close_path(c);
        }
    };
    // An open list is never filled. One of the two forms keeps the default (mitre) joins,
    // which one the options say.
    frame.filled = closed;
    frame.round_join = closed != options.round_open_polylines;
    frame.draws_text = false;
    if (!draw_object_frame(dc, r, size, frame)) {
        return;
    }
    // The markers follow the first and the last straight segment; one vertex has no direction.
    if (n >= 2) {
        const PolylineVertex& first = vertices[0];
        const PolylineVertex& second = vertices[1];
        const PolylineVertex& last = vertices[n - 1];
        const PolylineVertex& before_last = vertices[n - 2];
        draw_record_marker(dc.cr, r, frame.placement, first.x, first.y,
                           line_angle(first.x, first.y, second.x, second.y), r.start_marker, LineEnd::Start);
        draw_record_marker(dc.cr, r, frame.placement, last.x, last.y,
                           line_angle(before_last.x, before_last.y, last.x, last.y) + 180.0f, r.end_marker,
                           LineEnd::End);
    }
    draw_record_text(dc, r, size.width, size.height);
}

}  // namespace tivaro
