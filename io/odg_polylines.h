#pragma once
// Polylines, polygons and paths of an OpenOffice Draw document ("draw:polyline", "draw:polygon",
// "draw:path"): their points and outlines written as the point lists of polyline records. Custom
// shapes that are no preset of the program end here too.

#include <cstddef>
#include <string_view>
#include <vector>

#include "io/odg_outline.h"
#include "io/odg_state.h"

namespace tivaro {

// The type words a polyline's and a polygon's record carry while their element is read.
inline constexpr const char* PolylineWord = "p_lin_";
inline constexpr const char* PolygonWord = "po_li";

// A point, or a direction, on the page in points.
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// The corners of a point list, in centimetres.
struct PointBounds {
    float min_x = 0.0f;
    float max_x = 0.0f;
    float min_y = 0.0f;
    float max_y = 0.0f;
};

// "draw:points" read into the record's point list in whole points (x as it stands, y from the
// topmost point, each entry closed or open by the kind); returns the points' corners.
PointBounds read_odg_points(OdgImport& odg, ObjectRecord& record, std::string_view value);

// The end step of a polyline or polygon record: its points in the view box that spans the
// shape's box, as LibreOffice writes them; without one, the list read_odg_points wrote, sized by
// its corners.
void finish_odg_point_list(OdgImport& odg, ObjectRecord& record, std::string_view points, std::string_view view_box,
                           const PointBounds& bounds);

// The shape's box as it reads before its end steps: the box of its outline.
struct OutlineBox {
    ViewBox view;
    float width = 0.0f;
    float height = 0.0f;
};

// The groups of pieces as polyline records, a group a record: the first in record, each further
// one in a record of its own after it, alike in all but the outline and without the text.
// Returns how many groups were written: fewer when the table is full.
std::size_t write_outline_records(OdgImport& odg, ObjectRecord& record,
                                  const std::vector<std::vector<OutlinePiece>>& groups, const OutlineBox& box);

// A path as polylines: its first piece in this record, each further piece in a record of its
// own after it, alike in all but the outline and without the text. A path with nothing to draw
// stays a path record.
void finish_odg_path(OdgImport& odg, ObjectRecord& record, std::string_view path, std::string_view view_box);

// A record drawn as a polyline in the shape's box: the piece's points there, the box as its
// size. Closed outlines carry no line ends.
void write_outline_record(OdgImport& odg, ObjectRecord& record, const OutlinePiece& piece, const OutlineBox& box);

// The same for an outline of several pieces in one list (filled by the even-odd rule).
void write_outline_record(OdgImport& odg, ObjectRecord& record, const std::vector<OutlinePiece>& pieces,
                          const OutlineBox& box);

// The pieces of a path as the records that draw them: its closed pieces in one list, as
// LibreOffice fills them (by the even-odd rule: a piece inside another is a hole), where they fit
// one list without thinning; else each outline with the holes inside it. Each open piece is a
// record of its own.
std::vector<std::vector<OutlinePiece>> outline_groups(const std::vector<OutlinePiece>& pieces, const OutlineBox& box);

// Whether the point lies inside the closed piece (by the even-odd rule).
bool encloses(const OutlinePiece& piece, const OutlinePoint& point);

// A record like `like` (its page, unit and colours) made a bare polyline: no text, pictures,
// dash or line ends, upright at its own size. Its point list and paint are the caller's.
ObjectRecord bare_polyline(const ObjectRecord& like);

// Whether the piece has two vertices apart: anything to draw.
bool drawable(const OutlinePiece& piece);

}  // namespace tivaro
