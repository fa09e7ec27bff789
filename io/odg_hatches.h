#pragma once
// Hatches of an OpenOffice Draw document ("draw:hatch"): a page background of parallel lines,
// drawn as polylines that run along the lines and turn back outside the page.

#include <string>
#include <vector>

#include "core/object_record.h"

namespace tivaro {

// One "draw:hatch": its lines' colour, their distance and direction, and how many directions
// cross ("single" one, "double" two at right angles, "triple" a third at 45 degrees).
struct OdgHatch {
    std::string style = "single";
    Rgb colour = {};
    float distance = 0.0f;  // points
    int rotation_tenths = 0;
};

// Reads a "draw:hatch" element's attributes.
OdgHatch read_odg_hatch(std::string_view element);

// The least distance between a hatch's lines that a page draws, in points: closer lines would
// be a solid colour of thousands of records.
inline constexpr float LeastHatchDistance = 0.5f;

// Records like `like` (its page and unit) that draw the hatch over a page of width x height
// points: polylines of the hatch's colour, each running along several lines and turning back
// beyond the page's edge, where nothing shows. None for a hatch without a distance.
std::vector<ObjectRecord> odg_hatch_records(const OdgHatch& hatch, float width, float height, const ObjectRecord& like);

// The box a shape record is drawn in, in points: its polyline's box, a circle's square, the
// box of every other kind.
struct ShapeBox {
    float width = 0.0f;
    float height = 0.0f;
};
ShapeBox odg_shape_box(const ObjectRecord& shape);

// Records that draw the hatch inside a shape (a rectangle, circle, ellipse or closed polyline
// record; other kinds by their box): polylines of the hatch's colour, each piece of their point
// lists a line's stretch inside the outline, placed and turned as the shape is. None for a hatch
// without a distance or a shape without a size.
std::vector<ObjectRecord> odg_shape_hatch_records(const OdgHatch& hatch, const ObjectRecord& shape);

}  // namespace tivaro
