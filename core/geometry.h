#pragma once
// Geometry of boxes turned about their centre, shared by the picture drawing and the importers
// (an imported rotated position is turned back into an unrotated one with them).

namespace tivaro {

// The x of a w x h box's top-left corner (x, y) after the box has been turned by angle degrees
// (clockwise on the page) about its centre. With x = y = 0: the corner's offset.
// A box without size has its corner where it is.
float rotated_corner_x(float w, float h, float x, float y, float angle);

// The y of the same turned corner.
float rotated_corner_y(float w, float h, float x, float y, float angle);

}  // namespace tivaro
