#include "io/odg_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "core/point_list.h"
#include "core/text_field.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// No curve is cut into more steps than this; a finer one would only run past the vertex limit.
constexpr int MaxCurveSteps = 64;

OutlinePoint lerp(const OutlinePoint& a, const OutlinePoint& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float distance(const OutlinePoint& a, const OutlinePoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The steps a curve of that bend needs to stray at most tolerance from it.
int curve_steps(double bend, double tolerance)
{
    const double steps = std::ceil(std::sqrt(0.75 * bend / tolerance));
    if (!(steps >= 1.0)) {
        return 1;
    }
    return steps > MaxCurveSteps ? MaxCurveSteps : static_cast<int>(steps);
}

// An elliptical arc in SVG's form, from the current point to end.
void add_arc(std::vector<OutlinePoint>& points, const OutlinePoint& start, double rx, double ry,
             double rotation_degrees, bool large, bool sweep, const OutlinePoint& end, float tolerance)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0.0 || ry == 0.0 || (start.x == end.x && start.y == end.y) || !std::isfinite(rx) || !std::isfinite(ry)) {
        points.push_back(end);
        return;
    }
    const double phi = rotation_degrees * std::numbers::pi / 180.0;
    const double cos_phi = std::cos(phi);
    const double sin_phi = std::sin(phi);
    const double dx = (start.x - end.x) / 2.0;
    const double dy = (start.y - end.y) / 2.0;
    const double x1 = cos_phi * dx + sin_phi * dy;
    const double y1 = -sin_phi * dx + cos_phi * dy;
    // Radii too small to reach the end point grow until they do.
    const double reach = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (reach > 1.0) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double factor = denominator > 0.0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    if (large == sweep) {
        factor = -factor;
    }
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const double cx = cos_phi * cx1 - sin_phi * cy1 + (start.x + end.x) / 2.0;
    const double cy = sin_phi * cx1 + cos_phi * cy1 + (start.y + end.y) / 2.0;
    const double theta = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta;
    if (sweep && delta < 0.0) {
        delta += 2.0 * std::numbers::pi;
    } else if (!sweep && delta > 0.0) {
        delta -= 2.0 * std::numbers::pi;
    }
    append_arc(points, {cx, cy, rx, ry, theta, delta, phi}, tolerance);
    // The end exactly where the path says, not where rounding puts it.
    points.back() = end;
}

// Reads the numbers and flags of an SVG path one by one.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text_(text) {}

    // The next command letter, when one stands next; 0 otherwise.
    char command()
    {
        skip_separators();
        if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) != 0 && text_[at_] != 'e' &&
            text_[at_] != 'E') {
            return text_[at_++];
        }
        return 0;
    }
    bool at_end()
    {
        skip_separators();
        return at_ >= text_.size();
    }
    bool number(float& value)
    {
        skip_separators();
        std::size_t used = 0;
        value = parse_number(text_.substr(at_), &used);
        at_ += used;
        return used > 0;
    }
    // An arc's flag: one character "0" or "1", which may stand right before the next number.
    bool flag(bool& value)
    {
        skip_separators();
        if (at_ < text_.size() && (text_[at_] == '0' || text_[at_] == '1')) {
            value = text_[at_++] == '1';
            return true;
        }
        return false;
    }
    bool point(OutlinePoint& p) { return number(p.x) && number(p.y); }

private:
    void skip_separators()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The distance of p from the line through a and b.
float straying(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b)
{
    const float length = distance(a, b);
    if (!(length > 0.0f)) {
        return distance(p, a);
    }
    return std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / length;
}

// Douglas-Peucker: the vertices that stray more than limit from the thinned outline stay.
void keep_straying(const std::vector<OutlinePoint>& points, std::size_t first, std::size_t last, float limit,
                   std::vector<bool>& keep)
{
    if (last <= first + 1) {
        return;
    }
    float most = -1.0f;
    std::size_t farthest = first;
    for (std::size_t k = first + 1; k < last; ++k) {
        const float d = straying(points[k], points[first], points[last]);
        if (d > most) {
            most = d;
            farthest = k;
        }
    }
    if (most > limit) {
        keep[farthest] = true;
        keep_straying(points, first, farthest, limit, keep);
        keep_straying(points, farthest, last, limit, keep);
    }
}

std::vector<OutlinePoint> thinned(const std::vector<OutlinePoint>& points, float limit)
{
    if (points.size() <= 2 || limit <= 0.0f) {
        return points;
    }
    std::vector<bool> keep(points.size(), false);
    keep.front() = true;
    keep.back() = true;
    keep_straying(points, 0, points.size() - 1, limit, keep);
    std::vector<OutlinePoint> result;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (keep[k]) {
            result.push_back(points[k]);
        }
    }
    return result;
}

// Whole points cut towards zero, as every point list of the import is written.
int whole_points(float value)
{
    const auto reach = static_cast<int>(MaxOdgLength);
    return clamped_int(value, -reach, reach);
}

// The point list of the vertices in whole points; consecutive vertices that fall on one point
// are one vertex. The first entry begins a further piece when later_piece is set. count receives
// the number of entries.
std::string point_list_text(const std::vector<OutlinePoint>& points, bool closed, bool later_piece, int& count)
{
    std::string text;
    count = 0;
    int last_x = 0;
    int last_y = 0;
    for (const OutlinePoint& p : points) {
        const int x = whole_points(p.x);
        const int y = whole_points(p.y);
        if (count > 0 && x == last_x && y == last_y) {
            continue;
        }
        const char letter = count == 0 && later_piece ? 'M' : 'L';
        char entry[64];
        std::snprintf(entry, sizeof entry, closed ? "%d%c %d-," : "%d%c %d_,", x, letter, y);
        text += entry;
        last_x = x;
        last_y = y;
        ++count;
    }
    return text;
}

// Follows an SVG path command by command, collecting its pieces: the state that one command
// hands to the next (where the pen is, where its piece began, the last curve's control point).
class PathWalk {
public:
    PathWalk(std::string_view path, float tolerance) : reader_(path), tolerance_(tolerance) {}

    std::vector<OutlinePiece> walk()
    {
        while (!reader_.at_end()) {
            const char next = reader_.command();
            if (next != 0) {
                command_ = next;
            } else if (command_ == 0) {
                break;  // numbers before any command
            }
            const bool relative = std::islower(static_cast<unsigned char>(command_)) != 0;
            origin_ = relative ? current_ : OutlinePoint{};
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command_)));
            if (!step(upper, relative)) {
                break;
            }
            last_ = upper;
        }
        return std::move(pieces_);
    }

private:
    // One command's numbers read and drawn; false when they are not there.
    bool step(char upper, bool relative)
    {
        switch (upper) {
        case 'M': return move(relative);
        case 'L':
        case 'H':
        case 'V': return line(upper);
        case 'C':
        case 'S': return cubic(upper);
        case 'Q':
        case 'T': return quadratic(upper);
        case 'A': return arc();
        case 'Z': close(); return true;
        default: return false;
        }
    }

    bool move(bool relative)
    {
        OutlinePoint p;
        if (!reader_.point(p)) {
            return false;
        }
        current_ = start_ = moved(p);
        pieces_.push_back({{current_}, false});
        // Further pairs after a move are lines.
        command_ = relative ? 'l' : 'L';
        return true;
    }

    // A straight step: to a point (L), or along one axis (H, V).
    bool line(char upper)
    {
        OutlinePoint p;
        if (upper == 'L') {
            if (!reader_.point(p)) {
                return false;
            }
            current_ = moved(p);
        } else if (upper == 'H') {
            if (!reader_.number(p.x)) {
                return false;
            }
            current_.x = p.x + origin_.x;
        } else {
            if (!reader_.number(p.y)) {
                return false;
            }
            current_.y = p.y + origin_.y;
        }
        piece().points.push_back(current_);
        return true;
    }

    bool cubic(char upper)
    {
        OutlinePoint c1;
        OutlinePoint c2;
        OutlinePoint p;
        bool read = false;
        if (upper == 'C') {
            read = reader_.point(c1) && reader_.point(c2) && reader_.point(p);
            c1 = moved(c1);
        } else {
            read = reader_.point(c2) && reader_.point(p);
            c1 = last_ == 'C' || last_ == 'S' ? reflected_control() : current_;
        }
        if (read) {
            c2 = moved(c2);
            p = moved(p);
            append_cubic(piece().points, current_, c1, c2, p, tolerance_);
            control_ = c2;
            current_ = p;
        }
        return read;
    }

    bool quadratic(char upper)
    {
        OutlinePoint q;
        OutlinePoint p;
        bool read = false;
        if (upper == 'Q') {
            read = reader_.point(q) && reader_.point(p);
            q = moved(q);
        } else {
            read = reader_.point(p);
            q = last_ == 'Q' || last_ == 'T' ? reflected_control() : current_;
        }
        if (read) {
            p = moved(p);
            // The same curve as a cubic one.
            const OutlinePoint c1 = lerp(current_, q, 2.0f / 3.0f);
            const OutlinePoint c2 = lerp(p, q, 2.0f / 3.0f);
            append_cubic(piece().points, current_, c1, c2, p, tolerance_);
            control_ = q;
            current_ = p;
        }
        return read;
    }

    bool arc()
    {
        float rx = 0.0f;
        float ry = 0.0f;
        float rotation = 0.0f;
        bool large = false;
        bool sweep = false;
        OutlinePoint p;
        if (!(reader_.number(rx) && reader_.number(ry) && reader_.number(rotation) && reader_.flag(large) &&
              reader_.flag(sweep) && reader_.point(p))) {
            return false;
        }
        p = moved(p);
        add_arc(piece().points, current_, rx, ry, rotation, large, sweep, p, tolerance_);
        current_ = p;
        return true;
    }

    void close()
    {
        if (!pieces_.empty() && !pieces_.back().closed) {
            pieces_.back().closed = true;
        }
        current_ = start_;
        // A close takes no numbers: numbers after it without a command are an error that ends
        // the path, as they would otherwise be read as a close again and again.
        command_ = 0;
    }

    // The piece that a drawing command continues: a new one after a close.
    OutlinePiece& piece()
    {
        if (pieces_.empty() || pieces_.back().closed) {
            pieces_.push_back({{current_}, false});
        }
        return pieces_.back();
    }

    OutlinePoint moved(OutlinePoint p) const { return {p.x + origin_.x, p.y + origin_.y}; }

    // The smooth curves' (S, T) first control point: the last one mirrored at the pen.
    OutlinePoint reflected_control() const { return {2 * current_.x - control_.x, 2 * current_.y - control_.y}; }

    PathReader reader_;
    float tolerance_;
    std::vector<OutlinePiece> pieces_;
    OutlinePoint current_;
    OutlinePoint start_;
    OutlinePoint origin_;   // what the numbers of a relative command count from
    OutlinePoint control_;  // the last curve's second control point, for S and T
    char last_ = 0;
    char command_ = 0;
};

}  // namespace

void append_cubic(std::vector<OutlinePoint>& points, const OutlinePoint& p0, const OutlinePoint& p1,
                  const OutlinePoint& p2, const OutlinePoint& p3, float tolerance)
{
    const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                 std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int steps = curve_steps(bend, tolerance);
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const OutlinePoint a = lerp(p0, p1, t);
        const OutlinePoint b = lerp(p1, p2, t);
        const OutlinePoint c = lerp(p2, p3, t);
        points.push_back(lerp(lerp(a, b, t), lerp(b, c, t), t));
    }
}

void append_arc(std::vector<OutlinePoint>& points, const EllipseArc& arc, float tolerance)
{
    const double radius = std::max(std::fabs(arc.rx), std::fabs(arc.ry));
    const double step_angle = tolerance < radius ? 2.0 * std::acos(1.0 - tolerance / radius) : std::numbers::pi / 2.0;
    double steps = std::ceil(std::fabs(arc.sweep) / step_angle);
    steps = std::clamp(std::isfinite(steps) ? steps : 1.0, 1.0, static_cast<double>(MaxCurveSteps));
    const int count = static_cast<int>(steps);
    const double cos_phi = std::cos(arc.rotation);
    const double sin_phi = std::sin(arc.rotation);
    for (int k = 1; k <= count; ++k) {
        const double angle = arc.start + arc.sweep * k / count;
        const double ex = arc.rx * std::cos(angle);
        const double ey = arc.ry * std::sin(angle);
        const double x = cos_phi * ex - sin_phi * ey + arc.cx;
        const double y = sin_phi * ex + cos_phi * ey + arc.cy;
        points.push_back(
            {static_cast<float>(std::isfinite(x) ? x : 0.0), static_cast<float>(std::isfinite(y) ? y : 0.0)});
    }
}

std::vector<OutlinePiece> parse_svg_path(std::string_view path, float tolerance)
{
    if (!(tolerance > 0.0f)) {
        tolerance = 1.0f;
    }
    return PathWalk(path, tolerance).walk();
}

bool parse_view_box(std::string_view text, ViewBox& box)
{
    PathReader reader(text);
    ViewBox read;
    if (!reader.number(read.x) || !reader.number(read.y) || !reader.number(read.width) || !reader.number(read.height) ||
        !(read.width > 0.0f) || !(read.height > 0.0f)) {
        return false;
    }
    box = read;
    return true;
}

OutlinePiece fit_to_box(const OutlinePiece& piece, const ViewBox& view, float box_width, float box_height)
{
    OutlinePiece fitted;
    fitted.closed = piece.closed;
    const double sx = static_cast<double>(box_width) / view.width;
    const double sy = static_cast<double>(box_height) / view.height;
    for (const OutlinePoint& p : piece.points) {
        const double x = (p.x - view.x) * sx;
        const double y = (p.y - view.y) * sy;
        fitted.points.push_back({static_cast<float>(std::clamp(std::isfinite(x) ? x : 0.0, -1.0e6, 1.0e6)),
                                 static_cast<float>(std::clamp(std::isfinite(y) ? y : 0.0, -1.0e6, 1.0e6))});
    }
    return fitted;
}

bool write_outline(ObjectRecord& record, const OutlinePiece& piece)
{
    return write_outline(record, std::vector<OutlinePiece>{piece});
}

bool write_outline(ObjectRecord& record, const std::vector<OutlinePiece>& pieces)
{
    std::vector<std::vector<OutlinePoint>> outlines;
    for (const OutlinePiece& piece : pieces) {
        std::vector<OutlinePoint> points = piece.points;
        // A closed piece that ends where it began needs that vertex once.
        if (piece.closed && points.size() > 1 && whole_points(points.front().x) == whole_points(points.back().x) &&
            whole_points(points.front().y) == whole_points(points.back().y)) {
            points.pop_back();
        }
        outlines.push_back(std::move(points));
    }
    const bool closed = !pieces.empty() && pieces.front().closed;
    float limit = 0.0f;
    for (;;) {
        std::string text;
        int count = 0;
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            int piece_count = 0;
            text += point_list_text(thinned(outlines[k], limit), closed, k > 0, piece_count);
            count += piece_count;
        }
        if (count <= MaxPolylineVertices && text.size() < PointListSize) {
            set_text(record.path, text);
            return limit == 0.0f;
        }
        limit = limit == 0.0f ? 0.5f : limit * 1.5f;
        // Pieces too many to fit even as their bare ends: the last ones go.
        if (limit > MaxOdgLength && outlines.size() > 1) {
            outlines.pop_back();
            limit = 0.5f;
        }
    }
}

}  // namespace tivaro
