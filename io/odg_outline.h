#pragma once
// Outlines of the drawing's paths, polygons and custom shapes: read from their own coordinates,
// curves flattened into straight steps, and written as the point list of a polyline record.

#include <string_view>
#include <vector>

#include "core/object_record.h"

namespace tivaro {

struct OutlinePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One connected piece of an outline: its vertices in order, and whether it closes.
struct OutlinePiece {
    std::vector<OutlinePoint> points;
    bool closed = false;
};

// A cubic curve from p0 to p3 appended to points as straight steps (p0 itself not), straying at
// most tolerance from it.
void append_cubic(std::vector<OutlinePoint>& points, const OutlinePoint& p0, const OutlinePoint& p1,
                  const OutlinePoint& p2, const OutlinePoint& p3, float tolerance);

// A stretch of an ellipse: centre, radii, the turn of its axes, and the angles (radians, of the
// ellipse's own parameter, growing clockwise on the page) where it starts and how far it runs.
struct EllipseArc {
    double cx = 0.0;
    double cy = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    double rotation = 0.0;
};

// The arc appended to points as straight steps straying at most tolerance from it, from the
// first step after its start to its end.
void append_arc(std::vector<OutlinePoint>& points, const EllipseArc& arc, float tolerance);

// The pieces of an SVG path ("svg:d": M, L, H, V, C, S, Q, T, A and Z, absolute and relative),
// in the path's own coordinates. Curves and arcs become straight steps that stray from the curve
// by at most tolerance. Reading stops at the first thing that is no path: what was read stands.
std::vector<OutlinePiece> parse_svg_path(std::string_view path, float tolerance);

// Where an outline's own coordinates lie: the rectangle that "svg:viewBox" maps onto the shape's
// box.
struct ViewBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// "svg:viewBox" as four numbers; false when it is not one (no size in either direction).
bool parse_view_box(std::string_view text, ViewBox& box);

// The piece moved from the view box onto a box of box_width x box_height points whose top-left
// corner is (0, 0).
OutlinePiece fit_to_box(const OutlinePiece& piece, const ViewBox& view, float box_width, float box_height);

// Writes the piece (in points, relative to the record's box) as the record's point list in whole
// points: closed or open by the piece. A piece with more vertices than a polyline draws, or whose
// list would not fit the field, is thinned first: the vertices that stray least from the outline
// go. False when it had to be thinned.
bool write_outline(ObjectRecord& record, const OutlinePiece& piece);

// The same for an outline of several pieces in one list, each after the first beginning a piece
// of its own, closed or open by the first piece: filled by the even-odd rule, a piece inside
// another is a hole in it. Every piece is thinned alike.
bool write_outline(ObjectRecord& record, const std::vector<OutlinePiece>& pieces);

}  // namespace tivaro
