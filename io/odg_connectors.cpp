#include "io/odg_connectors.h"

#include <algorithm>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "core/units.h"
#include "io/odg_outline.h"

namespace tivaro {
namespace {

// LibreOffice writes a connector's path in hundredths of a millimetre of the page.
constexpr float PointsPerHundredthMillimetre = 72.0f / 2540.0f;

// The course from the ends alone: a standard connector runs across, then along, then across
// again; the others go straight.
OutlinePiece course_from_ends(const ConnectorCourse& course)
{
    const OutlinePoint start{odg_length(course.x1), odg_length(course.y1)};
    const OutlinePoint end{odg_length(course.x2), odg_length(course.y2)};
    OutlinePiece piece;
    piece.points.push_back(start);
    if (course.kind.empty() || course.kind == "standard") {
        const float middle = (start.x + end.x) / 2.0f;
        piece.points.push_back({middle, start.y});
        piece.points.push_back({middle, end.y});
    }
    piece.points.push_back(end);
    return piece;
}

OutlinePiece course_of(const ConnectorCourse& course)
{
    if (!course.path.empty()) {
        // Curves stray from their steps by a quarter point at most.
        std::vector<OutlinePiece> pieces = parse_svg_path(course.path, 0.25f / PointsPerHundredthMillimetre);
        if (!pieces.empty() && pieces.front().points.size() >= 2) {
            OutlinePiece piece = std::move(pieces.front());
            for (OutlinePoint& p : piece.points) {
                p.x = std::clamp(p.x * PointsPerHundredthMillimetre, -MaxOdgLength, MaxOdgLength);
                p.y = std::clamp(p.y * PointsPerHundredthMillimetre, -MaxOdgLength, MaxOdgLength);
            }
            piece.closed = false;
            return piece;
        }
    }
    return course_from_ends(course);
}

// A frame over the connector's box that shows its text, as LibreOffice shows it: from the box's
// top-left corner, no fill and no line.
void add_label(OdgImport& odg, const ObjectRecord& connector, float x, float y, float w, float h)
{
    if (odg.ImportObjectIndex >= MaxObjects) {
        odg.ImportNotes.too_many_objects = true;
        return;
    }
    ObjectRecord& label = odg.ObjectTable[++odg.ImportObjectIndex];
    label = connector;
    set_text(label.type_word, type_words::Rectangle);
    set_text(label.path, "-");
    label.x = x;
    label.y = y;
    // A flat connector still leaves its text a line to stand in.
    label.extent_x = std::max(w, static_cast<float>(connector.font_size) * 4.0f);
    label.extent_y = std::max(h, static_cast<float>(connector.font_size) * 1.5f);
    label.width = label.extent_x;
    label.height = label.extent_y;
    label.fill_kind = 0;
    label.line_width = 0;
    label.stroke_kind = 0;
    label.start_marker = 0;
    label.end_marker = 0;
    label.angle = 0.0f;
}

}  // namespace

void finish_odg_connector(OdgImport& odg, const ConnectorCourse& course)
{
    const int index = odg.ImportObjectIndex;
    OutlinePiece piece = course_of(course);
    float min_x = piece.points.front().x;
    float min_y = piece.points.front().y;
    float max_x = min_x;
    float max_y = min_y;
    for (const OutlinePoint& p : piece.points) {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
        max_x = std::max(max_x, p.x);
        max_y = std::max(max_y, p.y);
    }
    for (OutlinePoint& p : piece.points) {
        p.x -= min_x;
        p.y -= min_y;
    }
    ObjectRecord& record = odg.ObjectTable[index];
    if (!write_outline(record, piece)) {
        odg.ImportNotes.points_thinned = true;
    }
    set_text(record.type_word, type_words::Polyline);
    record.x = min_x;
    record.y = min_y;
    record.width = max_x - min_x;
    record.height = max_y - min_y;
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    record.angle = 0.0f;
    if (record.text_content[0] != '\0') {
        const ObjectRecord connector = record;
        set_text(record.text_content, "");
        add_label(odg, connector, min_x, min_y, max_x - min_x, max_y - min_y);
    }
}

}  // namespace tivaro
