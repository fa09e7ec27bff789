/*
 * Builds an object's shear-and-mirror matrix and applies it to a cairo context only when both the
 * matrix and its product with the context's current matrix stay finite and invertible, so a bad
 * shear leaves the context untouched instead of in error.
 */
#include "render/shear_flip.h"

#include <cmath>

namespace tivaro {

cairo_matrix_t shear_flip_matrix(int mirror_h, int mirror_v, float shear_x, float shear_y)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, 1.0, static_cast<double>(shear_y), static_cast<double>(shear_x), 1.0, 0.0, 0.0);
    cairo_matrix_scale(&matrix, mirror_h == 1 ? -1.0 : 1.0, mirror_v == 1 ? -1.0 : 1.0);
    return matrix;
}

bool is_usable_matrix(const cairo_matrix_t& matrix)
{
    const double values[] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    // A shear_x of 2 with a shear_y of 0.5 gives 1 - 1 = 0 here, so that matrix is turned down.
    const double det = matrix.xx * matrix.yy - matrix.xy * matrix.yx;
    return det != 0.0 && std::isfinite(det);
}

bool apply_shear_flip(cairo_t* cr, int mirror_h, int mirror_v, float shear_x, float shear_y)
{
    const cairo_matrix_t matrix = shear_flip_matrix(mirror_h, mirror_v, shear_x, shear_y);
    if (!is_usable_matrix(matrix)) {
        return false;
    }
    cairo_matrix_t combined;
    cairo_get_matrix(cr, &combined);
    // This is the same product cairo_transform would form, checked before the matrix is applied.
    cairo_matrix_multiply(&combined, &matrix, &combined);
    if (!is_usable_matrix(combined)) {
        return false;
    }
    // Most objects are neither sheared nor mirrored; leave their transformation untouched.
    if (matrix.xx != 1.0 || matrix.yx != 0.0 || matrix.xy != 0.0 || matrix.yy != 1.0) {
        cairo_transform(cr, &matrix);
    }
    return true;
}

}  // namespace tivaro
