#pragma once
// The shear and mirror of an object's drawing space.

#include <cairo.h>

namespace tivaro {

// The matrix that mirrors first (mirror_h / mirror_v of 1 turn that axis over; any other value
// leaves it) and then shears: (u, v) -> (sx u + shear_x sy v, shear_y sx u + sy v).
cairo_matrix_t shear_flip_matrix(int mirror_h, int mirror_v, float shear_x, float shear_y);

// Multiplies the context's transformation by the shear and mirror matrix. A singular or
// non-finite matrix would put the context into an error state for good, so it is not applied:
// the result is then false and the caller skips what it meant to draw in that space.
bool apply_shear_flip(cairo_t* cr, int mirror_h, int mirror_v, float shear_x, float shear_y);

// True when cairo can take the matrix as a transformation: finite and invertible.
bool is_usable_matrix(const cairo_matrix_t& matrix);

}  // namespace tivaro
