#pragma once
// Corner points of the custom shapes: stars and regular polygons inscribed in a square, and the
// triangles, cross, callout and block arrows of a box, written into a table that the caller
// passes and reads right after.

#include <array>

namespace tivaro {

struct ShapePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Entries 1 to 16 hold the last outline computed (entry 0 is never used); a generator leaves
// the entries past its own outline as they were.
inline constexpr int ShapePointEntries = 20;
using ShapePointTable = std::array<ShapePoint, ShapePointEntries>;

// How many entries the outline of a star_points mode or shape_points kind takes; 0 for a mode
// or kind that has no outline.
int star_point_count(int mode);
int shape_point_count(int kind);

// The star (mode 4, 5, 6, 8: that many points) or regular polygon (mode 1 pentagon, 2 hexagon,
// 3 octagon) inscribed in the square with top-left (x, y) and side size. Stars and the pentagon
// point up. Any other mode writes nothing. Result 0.
int star_points(ShapePointTable& points, int mode, float x, float y, float size);

// The outline of kind 1 right triangle, 2 isosceles triangle, 3 cross, 4 rectangular callout
// (its tail reaching one box height below the box), 5 left arrow, 6 up arrow, 7 left-right
// arrow, for the box with top-left (x, y) and size w x h. Any other kind writes nothing.
// Result 0.
int shape_points(ShapePointTable& points, int kind, float x, float y, float w, float h);

}  // namespace tivaro
