/*
 * Turns ODF point lists and SVG paths of polylines, polygons and path shapes into polyline
 * records. read_odg_points takes draw:points into centimetre bounds and writes a point-list path.
 * finish_odg_point_list then either fits the points into the shape's box through its view box or
 * keeps that list. Paths are flattened and split by outline_groups into groups that each fit one
 * record. write_outline_records writes the first group into the given record and each further
 * group into a new table record copied from it.
 */
#include "io/odg_polylines.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "core/units.h"

namespace tivaro {
namespace {

// A coordinate of a point list, in points, as a whole number within a length's reach.
int whole_points_of_cm(float centimetres)
{
    const auto reach = static_cast<int>(MaxOdgLength);
    // The value is clamped to plus or minus MaxOdgLength before conversion, and to plus or minus
    // reach as an int after it.
    return clamped_int(unit_to_points("cm", std::clamp(centimetres, -MaxOdgLength, MaxOdgLength)), -reach, reach);
}

// The "x,y" pairs of "draw:points" as they stand.
std::vector<OutlinePoint> point_values(std::string_view value)
{
    std::string spaced(value);
    // Tabs and line breaks become spaces so they separate pairs too. Example: "0,0 100,50" gives
    // (0,0) and (100,50); a lone "5" gives (5,0).
    std::replace_if(
        spaced.begin(), spaced.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    std::vector<OutlinePoint> points;
    for (const std::string& point : cut_text(spaced, ' ')) {
        const std::vector<std::string> xy = cut_text(point, ',');
        points.push_back({xy.empty() ? 0.0f : parse_number(xy[0]), xy.size() < 2 ? 0.0f : parse_number(xy[1])});
    }
    return points;
}

// The points of "draw:points" as one piece, in the element's own coordinates.
OutlinePiece points_piece(std::string_view value, bool closed)
{
    return {point_values(value), closed};
}

void finish_point_list(ObjectRecord& record, const PointBounds& bounds)
{
    record.width = unit_to_points("cm", bounds.max_x - bounds.min_x);
    record.height = unit_to_points("cm", bounds.max_y - bounds.min_y);
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    set_text(record.type_word, type_words::Polyline);
}

// The view box that the outline's coordinates are given in; without one, they count in
// hundredths of a millimetre from the box's corner.
bool outline_box(const ObjectRecord& record, std::string_view view_box, OutlineBox& box)
{
    box.width = record.extent_x;
    box.height = record.extent_y;
    // The negated tests also reject NaN sizes; without a positive box nothing can be fitted.
    if (!(box.width > 0.0f) || !(box.height > 0.0f)) {
        return false;
    }
    if (!parse_view_box(view_box, box.view)) {
        // Example: a 72 by 36 point box gets a view of 2540 by 1270.
        constexpr float HundredthsOfMillimetrePerPoint = 2540.0f / 72.0f;
        box.view = {0.0f, 0.0f, box.width * HundredthsOfMillimetrePerPoint,
                    box.height * HundredthsOfMillimetrePerPoint};
    }
    return true;
}

// The pieces moved from the view box onto the shape's box.
std::vector<OutlinePiece> fitted_to_box(const std::vector<OutlinePiece>& pieces, const OutlineBox& box)
{
    std::vector<OutlinePiece> fitted;
    fitted.reserve(pieces.size());
    for (const OutlinePiece& piece : pieces) {
        fitted.push_back(fit_to_box(piece, box.view, box.width, box.height));
    }
    return fitted;
}

}  // namespace

// Points count in hundredths of a millimetre.
PointBounds read_odg_points(OdgImport& odg, ObjectRecord& record, std::string_view value)
{
    odg.ImportMode = 2;
    std::vector<std::pair<float, float>> points;
    for (const OutlinePoint& p : point_values(value)) {
        // Hundredths of a millimetre divided by 1000 give centimetres, so 2540 becomes 2.54.
        points.emplace_back(p.x / 1000.0f, p.y / 1000.0f);
    }
    PointBounds bounds;
    // With no points the default bounds return before the path is cleared, so record.path keeps
    // what it held.
    if (points.empty()) {
        return bounds;
    }
    bounds.min_x = bounds.max_x = points.front().first;
    bounds.min_y = bounds.max_y = points.front().second;
    for (const auto& [px, py] : points) {
        bounds.min_x = std::min(bounds.min_x, px);
        bounds.max_x = std::max(bounds.max_x, px);
        bounds.min_y = std::min(bounds.min_y, py);
        bounds.max_y = std::max(bounds.max_y, py);
    }
    // Only polylines and polygons get entries; a record of any other type ends with an empty path.
    const char* form = nullptr;
    if (has_type(record, PolylineWord)) {
        form = "%dL %d_,";
    } else if (has_type(record, PolygonWord)) {
        form = "%dL %d-,";
    }
    set_text(record.path, "");
    for (const auto& [px, py] : points) {
        if (form == nullptr) {
            break;
        }
        char entry[64];
        // x is written as it stands, but y counts from bounds.min_y.
        std::snprintf(entry, sizeof entry, form, whole_points_of_cm(px), whole_points_of_cm(py - bounds.min_y));
        // The list ends with the last whole entry that fits the field.
        if (!append_point_list_entry(record, entry)) {
            odg.ImportNotes.points_cut = true;
            break;
        }
    }
    return bounds;
}

void finish_odg_point_list(OdgImport& odg, ObjectRecord& record, std::string_view points, std::string_view view_box,
                           const PointBounds& bounds)
{
    OutlineBox box;
    // The fitted outline needs points, a view box and a positive box; otherwise the size comes
    // from the bounds.
    if (!points.empty() && !view_box.empty() && outline_box(record, view_box, box)) {
        write_outline_record(odg, record, points_piece(points, has_type(record, PolygonWord)), box);
    } else {
        finish_point_list(record, bounds);
    }
}

void write_outline_record(OdgImport& odg, ObjectRecord& record, const OutlinePiece& piece, const OutlineBox& box)
{
    write_outline_record(odg, record, std::vector<OutlinePiece>{piece}, box);
}

void write_outline_record(OdgImport& odg, ObjectRecord& record, const std::vector<OutlinePiece>& pieces,
                          const OutlineBox& box)
{
    // When write_outline returns false this is noted as points thinned, and the record is finished
    // anyway.
    if (!write_outline(record, fitted_to_box(pieces, box))) {
        odg.ImportNotes.points_thinned = true;
    }
    record.width = box.width;
    record.height = box.height;
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    // Only the first piece decides: if it is closed, both markers are cleared.
    if (!pieces.empty() && pieces.front().closed) {
        record.start_marker = 0;
        record.end_marker = 0;
    }
    set_text(record.type_word, type_words::Polyline);
}

std::vector<std::vector<OutlinePiece>> outline_groups(const std::vector<OutlinePiece>& pieces, const OutlineBox& box)
{
    std::vector<std::vector<OutlinePiece>> groups;
    std::vector<OutlinePiece> closed;
    for (const OutlinePiece& piece : pieces) {
        if (piece.closed) {
            closed.push_back(piece);
        } else {
            // Each open piece forms a group of its own, placed after the closed groups.
            groups.push_back({piece});
        }
    }
    if (closed.empty()) {
        return groups;
    }
    ObjectRecord trial;
    // A single closed outline forms one group. So do all closed ones together when a trial record
    // accepts them.
    if (closed.size() == 1 || write_outline(trial, fitted_to_box(closed, box))) {
        groups.insert(groups.begin(), closed);
        return groups;
    }
    // Too much for one list: each outline that lies in none of the others, or in a hole of one,
    // with the outlines that are holes in it.
    const auto depth_of = [&](std::size_t k) {
        int depth = 0;
        for (std::size_t j = 0; j < closed.size(); ++j) {
            depth += j != k && encloses(closed[j], closed[k].points.front()) ? 1 : 0;
        }
        return depth;
    };
    std::vector<int> depth(closed.size());
    for (std::size_t k = 0; k < closed.size(); ++k) {
        depth[k] = depth_of(k);
    }
    std::vector<int> group_of(closed.size(), -1);
    std::vector<std::vector<OutlinePiece>> outer;
    for (std::size_t k = 0; k < closed.size(); ++k) {
        if (depth[k] % 2 == 0) {
            group_of[k] = static_cast<int>(outer.size());
            outer.push_back({closed[k]});
        }
    }
    for (std::size_t k = 0; k < closed.size(); ++k) {
        if (depth[k] % 2 == 0) {
            continue;
        }
        int holder = -1;
        for (std::size_t j = 0; j < closed.size() && holder < 0; ++j) {
            // A hole joins the first outline one level shallower that contains its first point;
            // with no such outline it stands alone.
            if (depth[j] == depth[k] - 1 && encloses(closed[j], closed[k].points.front())) {
                holder = group_of[j];
            }
        }
        if (holder >= 0) {
            outer[static_cast<std::size_t>(holder)].push_back(closed[k]);
        } else {
            outer.push_back({closed[k]});
        }
    }
    groups.insert(groups.begin(), outer.begin(), outer.end());
    return groups;
}

bool encloses(const OutlinePiece& piece, const OutlinePoint& point)
{
    bool inside = false;
    const std::vector<OutlinePoint>& p = piece.points;
    if (p.empty()) {
        return false;
    }
    // Even-odd ray cast. Each edge crossed by the horizontal line through the point, right of it,
    // flips inside. j starts at the last point, so the closing edge counts. The strict y test
    // skips horizontal edges, so the division never has a zero denominator.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > point.y) != (p[j].y > point.y) &&
            point.x < (p[j].x - p[i].x) * (point.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

ObjectRecord bare_polyline(const ObjectRecord& like)
{
    // Keeps like's position and other fields, but strips fills, pictures, dashes, markers, text
    // and transforms.
    ObjectRecord record = like;
    record.fill_pixels = {};
    record.line_pixels = {};
    set_text(record.type_word, type_words::Polyline);
    set_text(record.text_content, "");
    set_text(record.fill_picture, "-");
    set_text(record.line_picture, "-");
    record.dash_style = 0;
    record.start_marker = record.end_marker = 0;
    record.scale = 1.0f;
    record.angle = 0.0f;
    record.shear_x = record.shear_y = 0.0f;
    record.mirror_h = record.mirror_v = 0;
    return record;
}

bool drawable(const OutlinePiece& piece)
{
    // True when any point differs from the first; an empty piece, or one whose points all lie on
    // one spot, gives false.
    return std::any_of(piece.points.begin(), piece.points.end(), [&](const OutlinePoint& p) {
        return p.x != piece.points.front().x || p.y != piece.points.front().y;
    });
}

void finish_odg_path(OdgImport& odg, ObjectRecord& record, std::string_view path, std::string_view view_box)
{
    OutlineBox box;
    if (!outline_box(record, view_box, box)) {
        return;
    }
    // Curves stray from their flattened steps by a quarter point at most.
    const float tolerance = 0.25f * box.view.width / box.width;
    std::vector<OutlinePiece> pieces = parse_svg_path(path, tolerance);
    pieces.erase(
        std::remove_if(pieces.begin(), pieces.end(), [](const OutlinePiece& piece) { return !drawable(piece); }),
        pieces.end());
    // With no drawable piece the record is left as it was.
    if (pieces.empty()) {
        return;
    }
    write_outline_records(odg, record, outline_groups(pieces, box), box);
}

std::size_t write_outline_records(OdgImport& odg, ObjectRecord& record,
                                  const std::vector<std::vector<OutlinePiece>>& groups, const OutlineBox& box)
{
    if (groups.empty()) {
        return 0;
    }
    // base is copied before the first group is written, so extra records take the original fields;
    // their text is cleared, so only the first keeps it.
    const ObjectRecord base = record;
    write_outline_record(odg, record, groups.front(), box);
    for (std::size_t k = 1; k < groups.size(); ++k) {
        if (odg.ImportObjectIndex >= MaxObjects) {
            odg.ImportNotes.too_many_objects = true;
            // Returns how many groups were written when the table fills, all of them otherwise,
            // and 0 with the record untouched when there are none.
            return k;
        }
        ++odg.ImportObjectIndex;
        ObjectRecord& more = odg.ObjectTable[odg.ImportObjectIndex];
        more = base;
        set_text(more.text_content, "");
        write_outline_record(odg, more, groups[k], box);
    }
    return groups.size();
}

}  // namespace tivaro
