/*
 * Replaces the start and end marks of a polyline record with filled outline records of their own.
 * page_points reads the line's vertices in page points, which gives each end's tip and direction.
 * mark_record then lays the marker's SVG outline along that direction at the width the style asks.
 * add_odg_line_ends stores each mark in the next free slot of the object table and clears the
 * line's own marker. It then shortens the line with move_end so the line stops inside the mark.
 */
#include "io/odg_markers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_outline.h"
#include "io/odg_polylines.h"
#include "io/odg_styles.h"

namespace tivaro {
namespace {

// The vertices of the record's point list on the page.
std::vector<PlanePoint> page_points(const ObjectRecord& record)
{
    // Each entry maps through the record's box, e.g. x 100, extent_x 10, scale 2 and px 15 give
    // 100 + (15 − 10) × 2 = 110.
    std::vector<PlanePoint> points;
    for (const std::string& entry : cut_text(text_of(record.path), ',')) {
        const std::vector<std::string> parts = cut_text(entry, ' ');
        // Entries without exactly an x and a y part, such as the empty one after a trailing comma,
        // are skipped.
        if (parts.size() != 2) {
            continue;
        }
        const double px = parse_number(parts[0]);
        const double py = parse_number(parts[1]);
        points.push_back(
            {record.x + (px - record.extent_x) * record.scale, record.y + (py - record.extent_y) * record.scale});
    }
    return points;
}

// The mark drawn at tip, pointing away from back: its view box's top middle at the tip, its
// width across the line, length its extent along the line. An outline record of the line's
// colour; false when it has no outline.
bool mark_record(OdgImport& odg, const ObjectRecord& line, const OdgMarker& marker, double width, PlanePoint tip,
                 PlanePoint back, ObjectRecord& record, double& length)
{
    ViewBox view;
    // The negated test also refuses a NaN width.
    if (!parse_view_box(marker.view_box, view) || !(width > 0.0)) {
        return false;
    }
    // Curves are flattened to within 5% of the view box's width, and only the first piece of the
    // path is drawn.
    const std::vector<OutlinePiece> pieces = parse_svg_path(marker.path, 0.05f * view.width);
    if (pieces.empty() || pieces.front().points.size() < 3) {
        return false;
    }
    const double apart = std::hypot(back.x - tip.x, back.y - tip.y);
    if (!(apart > 0.0)) {
        return false;
    }
    const PlanePoint along{(back.x - tip.x) / apart, (back.y - tip.y) / apart};
    const PlanePoint across{-along.y, along.x};
    // With view box 0 0 20 30 and width 10, scale is 0.5 and length 15. The view point (10, 0)
    // lands on the tip, and (0, 30) lands 15 along the line and 5 across it.
    const double scale = width / view.width;
    length = view.height * scale;
    OutlinePiece page;
    page.closed = true;
    // Huge starting values, so the first vertex sets the minimum.
    double left = 1e300;
    double top = 1e300;
    for (const OutlinePoint& p : pieces.front().points) {
        const double mx = (p.x - view.x - view.width / 2.0) * scale;
        const double my = (p.y - view.y) * scale;
        const PlanePoint at{tip.x + my * along.x + mx * across.x, tip.y + my * along.y + mx * across.y};
        page.points.push_back({static_cast<float>(at.x), static_cast<float>(at.y)});
        left = std::min(left, at.x);
        top = std::min(top, at.y);
    }
    record = bare_polyline(line);
    record.fill_kind = 1;
    record.fill_rgb = line.line_rgb;
    record.fill_alpha = line.line_alpha;
    record.stroke_kind = 0;
    record.line_width = 0;
    // Flooring keeps every vertex at or right of and below the record's corner, so its relative
    // coordinates are never negative.
    record.x = static_cast<float>(std::floor(left));
    record.y = static_cast<float>(std::floor(top));
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    double right = left;
    double bottom = top;
    for (OutlinePoint& p : page.points) {
        right = std::max(right, static_cast<double>(p.x));
        bottom = std::max(bottom, static_cast<double>(p.y));
        p.x -= record.x;
        p.y -= record.y;
    }
    record.width = static_cast<float>(right - record.x);
    record.height = static_cast<float>(bottom - record.y);
    if (!write_outline(record, page)) {
        // A thinned mark is still used, and the import's notes record the loss.
        odg.ImportNotes.points_thinned = true;
    }
    return true;
}

// The point list's first (or last) vertex moved by (dx, dy) page points, in the list's whole points.
void move_end(ObjectRecord& record, bool first, double dx, double dy)
{
    const std::string_view path = text_of(record.path);
    std::vector<std::string> entries = cut_text(path, ',');
    if (entries.empty() || !(record.scale > 0.0f)) {
        return;
    }
    std::string& entry = first ? entries.front() : entries.back();
    const std::vector<std::string> parts = cut_text(entry, ' ');
    if (parts.size() != 2) {
        return;
    }
    std::size_t x_used = 0;
    std::size_t y_used = 0;
    // dx and dy are in page points, and dividing by scale turns them into the list's own units
    // before rounding.
    const double x = parse_number(parts[0], &x_used) + dx / record.scale;
    const double y = parse_number(parts[1], &y_used) + dy / record.scale;
    // The marks after each number: the vertex's kind, and for the first the open or closed list.
    entry = std::to_string(static_cast<int>(std::lround(x))) + parts[0].substr(x_used) + " " +
            std::to_string(static_cast<int>(std::lround(y))) + parts[1].substr(y_used);
    // Rebuilds the list, keeping a trailing comma when the old one had it.
    std::string list;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        list += (k > 0 ? "," : "") + entries[k];
    }
    if (!path.empty() && path.back() == ',') {
        list += ',';
    }
    // A list that would not fit leaves the path as it was, so the line keeps its old end.
    if (list.size() < PointListSize) {
        set_text(record.path, list);
    }
}

}  // namespace

void add_odg_line_ends(OdgImport& odg, int record_index, std::string_view graphic_style)
{
    ObjectRecord& line = odg.ObjectTable[record_index];
    // Marks are only placed on polylines that are not turned, sheared or mirrored, since
    // page_points ignores those transforms.
    if (!has_type(line, type_words::Polyline) || (line.start_marker == 0 && line.end_marker == 0) ||
        line.angle != 0.0f || line.shear_x != 0.0f || line.shear_y != 0.0f || line.mirror_h == 1 ||
        line.mirror_v == 1) {
        return;
    }
    const std::vector<PlanePoint> points = page_points(line);
    if (points.size() < 2) {
        return;
    }
    struct End {
        int* marker;
        const char* name_key;
        const char* width_key;
        PlanePoint tip;
        PlanePoint back;
    };
    // The vertex next to each end that lies apart from it: the direction the mark points in.
    const auto apart = [&](bool from_start) {
        const PlanePoint tip = from_start ? points.front() : points.back();
        for (std::size_t k = 1; k < points.size(); ++k) {
            const PlanePoint p = from_start ? points[k] : points[points.size() - 1 - k];
            if (std::hypot(p.x - tip.x, p.y - tip.y) > 0.5) {
                return p;
            }
        }
        // When every vertex lies within 0.5 of the tip, the tip itself is returned, and
        // mark_record then refuses the zero direction.
        return tip;
    };
    End ends[] = {
        {&line.start_marker, "draw:marker-start", "draw:marker-start-width", points.front(), apart(true)},
        {&line.end_marker, "draw:marker-end", "draw:marker-end-width", points.back(), apart(false)},
    };
    for (End& end : ends) {
        if (*end.marker == 0) {
            continue;
        }
        const std::string name = odg_style_property(odg, "graphic", graphic_style, end.name_key);
        const auto marker = odg.styles.markers.find(name);
        const std::string width = odg_style_property(odg, "graphic", graphic_style, end.width_key);
        if (marker == odg.styles.markers.end() || width.empty()) {
            continue;
        }
        ObjectRecord mark;
        double length = 0.0;
        // At least one free slot must remain after the records counted elsewhere, already imported
        // and still ahead.
        const int room = MaxObjects - odg.RecordsElsewhere - odg.ImportObjectIndex - odg.ElementsAhead;
        if (room < 1 || !mark_record(odg, odg.ObjectTable[record_index], marker->second, odg_length(width), end.tip,
                                     end.back, mark, length)) {
            continue;
        }
        *end.marker = 0;
        // The mark takes the slot right after the last imported record. The marker was cleared
        // just above, so the line no longer draws its own small mark.
        odg.ObjectTable[++odg.ImportObjectIndex] = std::move(mark);
        // The line ends inside the mark, where it is wider than the line: not beyond its tip.
        const double distance = std::hypot(end.back.x - end.tip.x, end.back.y - end.tip.y);
        // A mark 15 long on an end 40 from its neighbour pulls the end in by min(7.5, 20) = 7.5.
        // Ends moved by half a point or less are left.
        const double shorter = std::min(length / 2.0, distance / 2.0);
        if (shorter > 0.5) {
            // Comparing with the first entry's address tells whether the start or the end vertex
            // moves.
            move_end(line, &end == &ends[0], (end.back.x - end.tip.x) / distance * shorter,
                     (end.back.y - end.tip.y) / distance * shorter);
        }
    }
}

}  // namespace tivaro
