#include "canvas/handle_scale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/hit_test.h"
#include "core/object_kind.h"

namespace tivaro {

namespace {

// Page vectors and points in double precision: the records hold floats, but the steps between
// them should not lose what the pointer's whole pixels give.
struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a)
{
    return {k * a.x, k * a.y};
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}
double length(Vec a)
{
    return std::hypot(a.x, a.y);
}
Vec vec(PagePoint p)
{
    return {p.x, p.y};
}

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// A vector of the object's frame turned by angle degrees, as the drawing turns it (clockwise on
// the page, y growing downwards).
Vec turned(Vec v, double angle)
{
    const double a = angle / DegreesPerRadian;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// The scale and angle the object is drawn with: a cell's box keeps its size and stays upright.
double drawn_scale(const HandleGrab& g)
{
    return g.drawn_to_scale ? g.scale : 1.0;
}
double drawn_angle(const HandleGrab& g)
{
    return g.drawn_to_scale ? g.angle : 0.0;
}

Vec centre_of(const HandleGrab& g)
{
    const double s = drawn_scale(g);
    return {g.x + g.box_width * s / 2.0, g.y + g.box_height * s / 2.0};
}

// A point of the object's frame (from the box centre, before scale and turn) on the page, the
// object as the press found it.
Vec on_page(const HandleGrab& g, PagePoint in_box)
{
    return centre_of(g) + drawn_scale(g) * turned(vec(in_box), drawn_angle(g));
}

// The object with drawn scale s and the given angle whose centre is centre; its record's scale is
// the one the press found, times the factor the drawn scale changed by.
std::optional<HandlePlace> placed(const HandleGrab& g, Vec centre, double s, double angle)
{
    HandlePlace place;
    const double factor = s / drawn_scale(g);
    place.scale = static_cast<float>(g.scale * factor);
    place.angle = static_cast<float>(angle);
    if (g.drawn_to_scale) {
        place.x = static_cast<float>(centre.x - g.box_width * s / 2.0);
        place.y = static_cast<float>(centre.y - g.box_height * s / 2.0);
    } else {
        place.x = g.x;
        place.y = g.y;
    }
    if (!std::isfinite(place.x) || !std::isfinite(place.y) || !std::isfinite(place.scale) ||
        !std::isfinite(place.angle)) {
        return std::nullopt;
    }
    return place;
}

// Where the pointer wants the handle: the pointer kept its offset from the handle since the press.
Vec wanted_handle(const HandleGrab& g, PagePoint pointer)
{
    return vec(pointer) - vec(g.pointer_offset);
}

}  // namespace

HandleGrab grab_handle(const ObjectRecord& record, int corner, float margin, PagePoint pointer)
{
    // The corners as the hit test numbers them: lower right, upper right, upper left, lower left.
    constexpr float SignX[] = {1.0f, 1.0f, -1.0f, -1.0f};
    constexpr float SignY[] = {1.0f, -1.0f, -1.0f, 1.0f};
    const int c = std::clamp(corner, 0, 3);
    const PressBox box = press_box(record);
    HandleGrab g;
    g.box_width = box.width;
    g.box_height = box.height;
    g.x = record.x;
    g.y = record.y;
    g.scale = record.scale;
    g.angle = record.angle;
    g.drawn_to_scale = !kinds_of(record).has(ObjectKind::Cell);
    g.anchor = {-SignX[c] * box.width / 2.0f, -SignY[c] * box.height / 2.0f};
    g.handle = {SignX[c] * (box.width + margin) / 2.0f, SignY[c] * (box.height + margin) / 2.0f};
    const Vec offset = vec(pointer) - on_page(g, g.handle);
    g.pointer_offset = {static_cast<float>(offset.x), static_cast<float>(offset.y)};
    return g;
}

std::optional<HandlePlace> scale_by_handle(const HandleGrab& g, PagePoint pointer)
{
    const Vec anchor = on_page(g, g.anchor);
    const Vec reach = on_page(g, g.handle) - anchor;
    const double reach_squared = dot(reach, reach);
    if (!(reach_squared > 0.0) || !std::isfinite(reach_squared)) {
        return std::nullopt;
    }
    // The handle can only run along the line from the anchor through it: to the point of that
    // line nearest to where the pointer wants it.
    const double factor = std::max(0.0, dot(wanted_handle(g, pointer) - anchor, reach) / reach_squared);
    const double s = drawn_scale(g) * factor;
    const Vec centre = anchor - s * turned(vec(g.anchor), drawn_angle(g));
    return placed(g, centre, s, g.angle);
}

std::optional<HandlePlace> scale_and_turn_by_handle(const HandleGrab& g, PagePoint pointer)
{
    if (!g.drawn_to_scale) {
        return scale_by_handle(g, pointer);
    }
    // Scaled by s about the anchor, the object's centre lies at anchor + s * to_centre; turned
    // about that centre, the handle at centre + s * (the handle turned). For the handle to be at
    // the pointer, anchor + s * (to_centre + handle turned) = wanted: the handle turned lies on
    // the circle of its length about -to_centre, in the direction of wanted - anchor. The handle
    // lies beyond the box corner, so the anchor is inside that circle and there is one answer.
    const Vec anchor = on_page(g, g.anchor);
    const Vec wanted = wanted_handle(g, pointer) - anchor;
    const double distance = length(wanted);
    if (!(distance > 0.0) || !std::isfinite(distance)) {
        return std::nullopt;
    }
    const Vec direction = (1.0 / distance) * wanted;
    const Vec to_centre = turned(Vec{} - vec(g.anchor), g.angle);
    const double handle_length = length(vec(g.handle));
    const double along = dot(direction, to_centre);
    const double rest = along * along - dot(to_centre, to_centre) + handle_length * handle_length;
    if (rest < 0.0) {
        return std::nullopt;
    }
    const double reach = along + std::sqrt(rest);
    if (!(reach > 0.0)) {
        return std::nullopt;
    }
    const double s = distance / reach;
    const Vec handle_turned = reach * direction - to_centre;
    const double handle_direction = std::atan2(handle_turned.y, handle_turned.x) * DegreesPerRadian;
    const double unturned_direction = std::atan2(g.handle.y, g.handle.x) * DegreesPerRadian;
    // The turn the drag made, the short way round, added to the angle the object had.
    const double turn = std::remainder(handle_direction - unturned_direction - g.angle, 360.0);
    return placed(g, anchor + s * to_centre, s, g.angle + turn);
}

}  // namespace tivaro
