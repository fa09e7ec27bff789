#include "io/odg_hatches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_polylines.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// How far beyond the page the lines turn back, in points: no stroke reaches the page from there.
constexpr float Beyond = 24.0f;
// The most lines a page takes, whatever the document asks (a hatch of a hair's distance).
constexpr int MostLines = 2000;

// Where the line {p : n.p = c} crosses the rectangle [0, w] x [0, h], the crossings ordered along
// the line's direction u; false when it misses it.
bool clip_line(double c, PlanePoint n, PlanePoint u, double w, double h, PlanePoint& from, PlanePoint& to)
{
    // A point on the line, then the stretch of t for which p + t u lies in the rectangle.
    const PlanePoint p{n.x * c, n.y * c};
    double t0 = -1e12;
    double t1 = 1e12;
    const auto limit = [&](double start, double step, double low, double high) {
        if (std::fabs(step) < 1e-12) {
            return start >= low && start <= high;
        }
        double a = (low - start) / step;
        double b = (high - start) / step;
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 < t1;
    };
    if (!limit(p.x, u.x, 0.0, w) || !limit(p.y, u.y, 0.0, h)) {
        return false;
    }
    from = {p.x + t0 * u.x, p.y + t0 * u.y};
    to = {p.x + t1 * u.x, p.y + t1 * u.y};
    return true;
}

// The position of a point on the rectangle's edge, going round it from its top-left corner.
double round_position(PlanePoint p, double w, double h)
{
    const double e = 0.5;
    if (p.y <= e) {
        return p.x;
    }
    if (p.x >= w - e) {
        return w + p.y;
    }
    if (p.y >= h - e) {
        return w + h + (w - p.x);
    }
    return 2.0 * w + h + (h - p.y);
}

// The corners passed going round the rectangle's edge from a to b the shorter way.
std::vector<PlanePoint> corners_between(PlanePoint a, PlanePoint b, double w, double h)
{
    const double perimeter = 2.0 * (w + h);
    const double pa = round_position(a, w, h);
    const double pb = round_position(b, w, h);
    const PlanePoint corners[4] = {{w, 0.0}, {w, h}, {0.0, h}, {0.0, 0.0}};
    const double at[4] = {w, w + h, 2.0 * w + h, perimeter};
    double forward = pb - pa;
    if (forward < 0.0) {
        forward += perimeter;
    }
    const bool ahead = forward <= perimeter / 2.0;
    std::vector<PlanePoint> passed;
    for (int k = 0; k < 4; ++k) {
        double d = at[k] - pa;
        if (d < 0.0) {
            d += perimeter;
        }
        if (d > 0.0 && d < forward) {
            passed.push_back(corners[k]);
        }
    }
    if (!ahead) {
        passed.clear();
        const double backward = perimeter - forward;
        for (int k = 3; k >= 0; --k) {
            double d = pa - at[k];
            if (d < 0.0) {
                d += perimeter;
            }
            if (d > 0.0 && d < backward) {
                passed.push_back(corners[k]);
            }
        }
    }
    return passed;
}

// A polyline record of the hatch with the entries of its point list (whole points, shifted by
// Beyond so that none is negative).
ObjectRecord hatch_record(const ObjectRecord& like, const OdgHatch& hatch, const std::string& path, float width,
                          float height)
{
    ObjectRecord record = bare_polyline(like);
    set_text(record.path, path);
    record.fill_kind = 0;
    record.stroke_kind = 1;
    record.line_rgb = hatch.colour;
    record.line_alpha = 255;
    record.line_width = 1;
    record.x = -Beyond;
    record.y = -Beyond;
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    record.width = width + 2.0f * Beyond;
    record.height = height + 2.0f * Beyond;
    return record;
}

// A shape's box (width x height points) and its outline there, from its top-left corner.
struct ShapeOutline {
    float width = 0.0f;
    float height = 0.0f;
    std::vector<std::vector<PlanePoint>> pieces;
};

ShapeOutline shape_outline(const ObjectRecord& shape)
{
    ShapeOutline outline;
    const ShapeBox box = odg_shape_box(shape);
    outline.width = box.width;
    outline.height = box.height;
    if (has_type(shape, type_words::Polyline)) {
        const WorkingSize size = stored_working_size(shape);
        PolylineVertices vertices;
        const int n = parse_point_list(shape, size, vertices);
        for (int k = 0; k < n; ++k) {
            if (k == 0 || vertices[k].starts_piece) {
                outline.pieces.emplace_back();
            }
            outline.pieces.back().push_back(
                {vertices[k].x + outline.width / 2.0, vertices[k].y + outline.height / 2.0});
        }
        return outline;
    }
    const double w = outline.width;
    const double h = outline.height;
    std::vector<PlanePoint> piece;
    if (has_type(shape, type_words::Circle)) {
        constexpr int Steps = 72;
        for (int k = 0; k < Steps; ++k) {
            const double a = 2.0 * 3.14159265358979323846 * k / Steps;
            piece.push_back({w / 2.0 + w / 2.0 * std::cos(a), h / 2.0 + h / 2.0 * std::sin(a)});
        }
    } else if (has_type(shape, type_words::Ellipse)) {
        // The ellipse as the records draw it: four curves whose control points lie half way
        // along each half-axis, a little inside a true ellipse.
        const double a = w / 2.0;
        const double b = h / 2.0;
        const PlanePoint quarters[4][4] = {{{-a, 0}, {-a, -b / 2}, {-a / 2, -b}, {0, -b}},
                                           {{0, -b}, {a / 2, -b}, {a, -b / 2}, {a, 0}},
                                           {{a, 0}, {a, b / 2}, {a / 2, b}, {0, b}},
                                           {{0, b}, {-a / 2, b}, {-a, b / 2}, {-a, 0}}};
        constexpr int Steps = 18;
        for (const auto& q : quarters) {
            for (int k = 0; k < Steps; ++k) {
                const double t = static_cast<double>(k) / Steps;
                const double u = 1.0 - t;
                const double b0 = u * u * u;
                const double b1 = 3.0 * u * u * t;
                const double b2 = 3.0 * u * t * t;
                const double b3 = t * t * t;
                piece.push_back({a + b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x,
                                 b + b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y});
            }
        }
    } else {
        piece = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    }
    outline.pieces.push_back(std::move(piece));
    return outline;
}

// Where the line {p : n.p = c} runs inside the outline (by the even-odd rule), as positions
// along its direction u, in pairs.
std::vector<double> crossings(const ShapeOutline& outline, PlanePoint n, PlanePoint u, double c)
{
    std::vector<double> along;
    for (const std::vector<PlanePoint>& piece : outline.pieces) {
        for (std::size_t i = 0, j = piece.size() - 1; i < piece.size(); j = i++) {
            const PlanePoint a = piece[j];
            const PlanePoint b = piece[i];
            const double da = n.x * a.x + n.y * a.y - c;
            const double db = n.x * b.x + n.y * b.y - c;
            if ((da > 0.0) == (db > 0.0)) {
                continue;
            }
            const double t = da / (da - db);
            along.push_back(u.x * (a.x + (b.x - a.x) * t) + u.y * (a.y + (b.y - a.y) * t));
        }
    }
    std::sort(along.begin(), along.end());
    if (along.size() % 2 != 0) {
        along.pop_back();
    }
    return along;
}

}  // namespace

ShapeBox odg_shape_box(const ObjectRecord& shape)
{
    const float s = shape.scale;
    if (has_type(shape, type_words::Polyline)) {
        const WorkingSize size = stored_working_size(shape);
        return {size.width * s, size.height * s};
    }
    return {shape.extent_x * s, (has_type(shape, type_words::Circle) ? shape.extent_x : shape.extent_y) * s};
}

std::vector<ObjectRecord> odg_shape_hatch_records(const OdgHatch& hatch, const ObjectRecord& shape)
{
    std::vector<ObjectRecord> records;
    const ShapeOutline outline = shape_outline(shape);
    if (!(hatch.distance >= 0.5f) || !(outline.width > 0.0f) || !(outline.height > 0.0f) || outline.pieces.empty()) {
        return records;
    }
    ObjectRecord like = bare_polyline(shape);
    like.fill_kind = 0;
    like.stroke_kind = 1;
    like.line_rgb = hatch.colour;
    like.line_alpha = 255;
    like.line_width = 1;
    like.angle = shape.angle;
    like.extent_x = 0.0f;
    like.extent_y = 0.0f;
    like.width = outline.width;
    like.height = outline.height;
    const double w = outline.width;
    const double h = outline.height;
    std::vector<int> angles{hatch.rotation_tenths};
    if (hatch.style == "double" || hatch.style == "triple") {
        angles.push_back(hatch.rotation_tenths + 900);
    }
    if (hatch.style == "triple") {
        angles.push_back(hatch.rotation_tenths + 450);
    }
    const auto entry = [](double x, double y, bool starts) {
        // Tenths of a point: close enough to the line, short enough for many of them.
        return format_point_list_entry(static_cast<float>(std::round(x * 10.0) / 10.0),
                                       static_cast<float>(std::round(y * 10.0) / 10.0), false, false, starts);
    };
    std::string path;
    int entries = 0;
    const auto flush = [&] {
        ObjectRecord record = like;
        set_text(record.path, path);
        records.push_back(std::move(record));
        path.clear();
        entries = 0;
    };
    for (const int tenths : angles) {
        // ODF turns the lines counter-clockwise on the page, whichever way the shape is turned
        // (the record turns clockwise); the page's y runs down. As LibreOffice draws them, they
        // pass through the box's top-left corner and every distance from there.
        const double a = (tenths / 10.0 + shape.angle) * 3.14159265358979323846 / 180.0;
        const PlanePoint u{std::cos(a), -std::sin(a)};
        const PlanePoint n{std::sin(a), std::cos(a)};
        double low = 0.0;
        double high = 0.0;
        for (const PlanePoint corner : {PlanePoint{w, 0}, PlanePoint{0, h}, PlanePoint{w, h}}) {
            low = std::min(low, n.x * corner.x + n.y * corner.y);
            high = std::max(high, n.x * corner.x + n.y * corner.y);
        }
        const auto first = static_cast<long>(std::ceil(low / hatch.distance));
        const auto last = static_cast<long>(std::floor(high / hatch.distance));
        if (last - first > MostLines) {
            continue;
        }
        for (long k = first; k <= last; ++k) {
            const double c = static_cast<double>(k) * hatch.distance;
            const std::vector<double> along = crossings(outline, n, u, c);
            for (std::size_t i = 0; i + 1 < along.size(); i += 2) {
                const auto point = [&](double t) { return PlanePoint{n.x * c + u.x * t, n.y * c + u.y * t}; };
                const PlanePoint from = point(along[i]);
                const PlanePoint to = point(along[i + 1]);
                std::string step = entry(from.x, from.y, !path.empty()) + entry(to.x, to.y, false);
                if (path.size() + step.size() >= PointListSize - 1 || entries + 2 > MaxPolylineVertices) {
                    flush();
                    step = entry(from.x, from.y, false) + entry(to.x, to.y, false);
                }
                path += step;
                entries += 2;
            }
        }
    }
    if (!path.empty()) {
        flush();
    }
    return records;
}

OdgHatch read_odg_hatch(std::string_view element)
{
    OdgHatch hatch;
    const std::string style = xml_attribute(element, "draw:style");
    if (!style.empty()) {
        hatch.style = style;
    }
    parse_odg_colour(xml_attribute(element, "draw:color"), hatch.colour);
    hatch.distance = odg_length(xml_attribute(element, "draw:distance"));
    hatch.rotation_tenths = odg_angle_tenths(xml_attribute(element, "draw:rotation"));
    return hatch;
}

std::vector<ObjectRecord> odg_hatch_records(const OdgHatch& hatch, float width, float height, const ObjectRecord& like)
{
    std::vector<ObjectRecord> records;
    if (!(hatch.distance >= LeastHatchDistance) || !(width > 0.0f) || !(height > 0.0f)) {
        return records;
    }
    // The lines run over a rectangle Beyond larger than the page on every side: where they turn
    // back, on its edge, nothing is on the page.
    const double w = width + 2.0 * Beyond;
    const double h = height + 2.0 * Beyond;
    std::vector<int> angles{hatch.rotation_tenths};
    if (hatch.style == "double" || hatch.style == "triple") {
        angles.push_back(hatch.rotation_tenths + 900);
    }
    if (hatch.style == "triple") {
        angles.push_back(hatch.rotation_tenths + 450);
    }
    for (const int tenths : angles) {
        // ODF turns the lines counter-clockwise; the page's y runs down.
        const double a = tenths / 10.0 * 3.14159265358979323846 / 180.0;
        const PlanePoint u{std::cos(a), -std::sin(a)};
        const PlanePoint n{std::sin(a), std::cos(a)};
        // The lines pass through the page's top-left corner and every distance from there.
        const double origin = n.x * Beyond + n.y * Beyond;
        double low = 1e300;
        double high = -1e300;
        for (const PlanePoint corner : {PlanePoint{0, 0}, PlanePoint{w, 0}, PlanePoint{0, h}, PlanePoint{w, h}}) {
            low = std::min(low, n.x * corner.x + n.y * corner.y);
            high = std::max(high, n.x * corner.x + n.y * corner.y);
        }
        const auto first = static_cast<long>(std::ceil((low - origin) / hatch.distance));
        const auto last = static_cast<long>(std::floor((high - origin) / hatch.distance));
        if (last - first > MostLines) {
            continue;
        }
        std::string path;
        PlanePoint end{};
        bool reversed = false;
        bool open = false;
        const auto entry = [](PlanePoint p) {
            char text[48];
            std::snprintf(text, sizeof text, "%dL %d_,", static_cast<int>(std::lround(p.x)),
                          static_cast<int>(std::lround(p.y)));
            return std::string(text);
        };
        for (long k = first; k <= last; ++k) {
            PlanePoint from;
            PlanePoint to;
            if (!clip_line(origin + static_cast<double>(k) * hatch.distance, n, u, w, h, from, to)) {
                continue;
            }
            if (reversed) {
                std::swap(from, to);
            }
            reversed = !reversed;
            std::string step;
            if (open) {
                for (const PlanePoint corner : corners_between(end, from, w, h)) {
                    step += entry(corner);
                }
            }
            step += entry(from) + entry(to);
            if (path.size() + step.size() >= PointListSize - 1) {
                records.push_back(hatch_record(like, hatch, path, width, height));
                path = entry(from) + entry(to);
            } else {
                path += step;
            }
            end = to;
            open = true;
        }
        if (!path.empty()) {
            records.push_back(hatch_record(like, hatch, path, width, height));
        }
    }
    return records;
}

}  // namespace tivaro
