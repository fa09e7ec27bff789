#include "core/geometry.h"

#include <cmath>

#include "core/document.h"

namespace tivaro {
namespace {

constexpr float DegToRadF = static_cast<float>(DegToRad);

struct CornerPolar {
    float radius = 0.0f;  // distance of the corner from the centre
    float angle = 0.0f;   // radians, anticlockwise with y pointing up, after the turn
};

// The corner as seen from the box centre, by the stored factors (not the exact pi), so that
// positions agree with every other routine that turns by degrees.
CornerPolar turned_corner(float w, float h, float angle)
{
    CornerPolar corner;
    corner.radius = std::sqrt((w / 2.0f) * (w / 2.0f) + (h / 2.0f) * (h / 2.0f));
    const float b = std::asin((h / 2.0f) / corner.radius);
    const float c = ((90.0f - RadToDeg * b) + 90.0f) * DegToRadF;
    corner.angle = c - angle * DegToRadF;
    return corner;
}

// A box of no size (or one whose size is no number) has no corner to turn: 0 / 0 would follow.
bool has_corner(float w, float h)
{
    const float r2 = w * w + h * h;
    return std::isfinite(r2) && r2 > 0.0f;
}

}  // namespace

float rotated_corner_x(float w, float h, float x, float y, float angle)
{
    (void)y;
    if (!has_corner(w, h)) {
        return x;
    }
    const CornerPolar corner = turned_corner(w, h, angle);
    return (w / 2.0f + x) + corner.radius * std::cos(corner.angle);
}

float rotated_corner_y(float w, float h, float x, float y, float angle)
{
    (void)x;
    if (!has_corner(w, h)) {
        return y;
    }
    const CornerPolar corner = turned_corner(w, h, angle);
    return (h / 2.0f + y) - corner.radius * std::sin(corner.angle);
}

}  // namespace tivaro
