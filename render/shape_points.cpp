/*
 * Writes the corners of a custom shape into the caller's table from entry 1 on, one entry per
 * corner row of the chosen outline, in that row's order. Stars and regular polygons are looked up
 * by mode in StarModes and set on a circle of radius size / 2 about the square's centre. Box
 * shapes are looked up by kind in BoxShapes and set as fractions of the box. The count functions
 * use the same lookups, so each count equals the number of entries the matching generator writes.
 */
#include "render/shape_points.h"

#include <cmath>
#include <span>

#include "core/document.h"

namespace tivaro {
namespace {

// One corner of a star or polygon: its direction from the centre in degrees (sine gives x and
// cosine y, so 0 points down and 180 up) and whether it is an inner notch of a star.
struct StarCorner {
    float degrees;
    bool inner;
};

struct StarMode {
    int mode;
    // Applies only to corners marked inner; the polygons have no inner corners, so all of their
    // corners sit on the outer circle.
    double inner_divisor;  // notch radius = outer radius / divisor
    std::span<const StarCorner> corners;
};

constexpr StarCorner Star4[] = {{90, false},  {135, true}, {180, false}, {225, true},
                                {270, false}, {315, true}, {360, false}, {45, true}};
constexpr StarCorner Star5[] = {{108, false}, {144, true},  {180, false}, {216, true}, {252, false},
                                {288, true},  {324, false}, {360, true},  {36, false}, {72, true}};
constexpr StarCorner Star6[] = {{60, false},  {90, true},  {120, false}, {150, true}, {180, false}, {210, true},
                                {240, false}, {270, true}, {300, false}, {330, true}, {360, false}, {30, true}};
constexpr StarCorner Star8[] = {{45, false},  {67.5f, true},  {90, false},  {112.5f, true},
                                {135, false}, {157.5f, true}, {180, false}, {202.5f, true},
                                {225, false}, {247.5f, true}, {270, false}, {292.5f, true},
                                {315, false}, {337.5f, true}, {360, false}, {22.5f, true}};
constexpr StarCorner Pentagon[] = {{108, false}, {180, false}, {252, false}, {324, false}, {36, false}};
constexpr StarCorner Hexagon[] = {{30, false}, {90, false}, {150, false}, {210, false}, {270, false}, {330, false}};
constexpr StarCorner Octagon[] = {{22.5f, false},  {67.5f, false},  {112.5f, false}, {157.5f, false},
                                  {202.5f, false}, {247.5f, false}, {292.5f, false}, {337.5f, false}};

// Star8 has the most corners of any star, polygon or box outline here, 16, so no outline writes
// past entry 16 of the table's 20.
const StarMode StarModes[] = {
    {4, 4.0, Star4},    {5, 3.0, Star5},   {6, 2.0, Star6},   {8, 1.4, Star8},
    {1, 1.0, Pentagon}, {2, 1.0, Hexagon}, {3, 1.0, Octagon},
};

// One corner of a box outline: x + fx * w, y + fy * h.
struct BoxCorner {
    float fx;
    float fy;
};

constexpr float Q = 0.25f;  // arms and arrow heads take a quarter of the box
constexpr float Q3 = 0.75f;

constexpr BoxCorner RightTriangle[] = {{0, 0}, {0, 1}, {1, 1}};
constexpr BoxCorner IsoscelesTriangle[] = {{0.5f, 0}, {0, 1}, {1, 1}};
constexpr BoxCorner Cross[] = {{Q, 0},  {Q, Q},   {0, Q},  {0, Q3}, {Q, Q3}, {Q, 1},
                               {Q3, 1}, {Q3, Q3}, {1, Q3}, {1, Q},  {Q3, Q}, {Q3, 0}};
// An fy of 2 puts the tail tip one box height below the box: for x 10, y 20, w 60 and h 30 it
// lands at (17.5, 80).
constexpr BoxCorner Callout[] = {{0, 0}, {0, 1}, {1.0f / 6.0f, 1}, {0.125f, 2}, {1.0f / 3.0f, 1}, {1, 1}, {1, 0}};
constexpr BoxCorner LeftArrow[] = {{Q, 0}, {0, 0.5f}, {Q, 1}, {Q, Q3}, {1, Q3}, {1, Q}, {Q, Q}};
constexpr BoxCorner UpArrow[] = {{0.5f, 0}, {0, Q}, {Q, Q}, {Q, 1}, {Q3, 1}, {Q3, Q}, {1, Q}};
constexpr BoxCorner LeftRightArrow[] = {{Q, 0},  {0, 0.5f}, {Q, 1},  {Q, Q3}, {Q3, Q3},
                                        {Q3, 1}, {1, 0.5f}, {Q3, 0}, {Q3, Q}, {Q, Q}};

// Indexed by kind; kind 0 has no outline.
const std::span<const BoxCorner> BoxShapes[] = {
    {}, RightTriangle, IsoscelesTriangle, Cross, Callout, LeftArrow, UpArrow, LeftRightArrow,
};

const StarMode* find_star_mode(int mode)
{
    for (const StarMode& m : StarModes) {
        if (m.mode == mode) {
            return &m;
        }
    }
    return nullptr;
}

std::span<const BoxCorner> find_box_shape(int kind)
{
    // Kind 0 and out-of-range kinds both give an empty span, so nothing is written and the count
    // is 0; the test also keeps the index inside BoxShapes.
    if (kind < 1 || kind >= static_cast<int>(std::size(BoxShapes))) {
        return {};
    }
    return BoxShapes[kind];
}

}  // namespace

int star_point_count(int mode)
{
    const StarMode* m = find_star_mode(mode);
    return m != nullptr ? static_cast<int>(m->corners.size()) : 0;
}

int shape_point_count(int kind)
{
    return static_cast<int>(find_box_shape(kind).size());
}

int star_points(ShapePointTable& points, int mode, float x, float y, float size)
{
    const StarMode* m = find_star_mode(mode);
    if (m == nullptr) {
        // An unknown mode returns the same 0 as a drawn one; only star_point_count tells the two
        // apart.
        return 0;
    }
    const float r = size / 2.0f;
    const double cx = static_cast<double>(x) + r;
    const double cy = static_cast<double>(y) + r;
    int entry = 1;
    for (const StarCorner& corner : m->corners) {
        // For mode 5 at (0, 0) with size 100, r is 50 and the centre is (50, 50). The 108-degree
        // outer corner lands near (97.55, 34.55), and the inner notches lie 50 / 3, about 16.7,
        // from the centre.
        const double q = corner.inner ? r / m->inner_divisor : r;
        const double t = corner.degrees * DegToRad;
        points[entry].x = static_cast<float>(cx + q * std::sin(t));
        points[entry].y = static_cast<float>(cy + q * std::cos(t));
        ++entry;
    }
    return 0;
}

int shape_points(ShapePointTable& points, int kind, float x, float y, float w, float h)
{
    int entry = 1;
    for (const BoxCorner& corner : find_box_shape(kind)) {
        points[entry].x = x + corner.fx * w;
        points[entry].y = y + corner.fy * h;
        ++entry;
    }
    return 0;
}

}  // namespace tivaro
