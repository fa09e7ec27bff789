#include "io/odg_custom_shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_polylines.h"
#include "io/odg_text.h"
#include "render/shape_paths.h"

namespace tivaro {
namespace {

// LibreOffice's preset shapes that a custom-shape kind draws, and the mirroring that turns the
// kind into the preset (a right arrow is a left arrow mirrored).
struct PresetKind {
    std::string_view type;
    int kind;
    bool mirror_h;
    bool mirror_v;
};

constexpr PresetKind PresetKinds[] = {
    {"star4", 0, false, false},
    {"star5", 1, false, false},
    {"star6", 2, false, false},
    {"star8", 3, false, false},
    {"pentagon", 4, false, false},
    {"hexagon", 5, false, false},
    {"octagon", 6, false, false},
    {"right-triangle", 7, false, false},
    {"isosceles-triangle", 8, false, false},
    {"cross", 9, false, false},
    {"rectangular-callout", 10, false, false},
    {"left-arrow", 11, false, false},
    {"right-arrow", 11, true, false},
    {"up-arrow", 12, false, false},
    {"down-arrow", 12, false, true},
    {"left-right-arrow", 13, false, false},
    {"heart", 14, false, false},
};

// The kind of a curved preset, which no outline of straight steps can be held against.
constexpr int HeartKind = 14;

// The vertices of kind's outline in a w x h box centred on the origin, mirrored as asked.
std::vector<OutlinePoint> kind_vertices(const PresetKind& preset, float w, float h)
{
    std::vector<OutlinePoint> vertices;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    custom_shape_path(cr, preset.kind, w, h);
    cairo_path_t* path = cairo_copy_path(cr);
    for (int k = 0; k < path->num_data; k += path->data[k].header.length) {
        const cairo_path_data_t& data = path->data[k];
        if (data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO) {
            const float x = static_cast<float>(path->data[k + 1].point.x);
            const float y = static_cast<float>(path->data[k + 1].point.y);
            vertices.push_back({preset.mirror_h ? -x : x, preset.mirror_v ? -y : y});
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return vertices;
}

// How far the vertices of a lie from those of b at most, each from the nearest of the other.
float vertex_distance(const std::vector<OutlinePoint>& a, const std::vector<OutlinePoint>& b)
{
    float farthest = 0.0f;
    for (const OutlinePoint& p : a) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const OutlinePoint& q : b) {
            nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// True when the kind draws the outline in the box as a person sees it: no vertex of either lies
// further than an eighth of the box from one of the other (the program's stars and polygons are
// regular; LibreOffice's fill their box). A preset in a box of other proportions
// than the kind's, or with its handles moved, is drawn from its own outline instead.
bool kind_draws(const PresetKind& preset, const OutlinePiece& outline, float w, float h)
{
    std::vector<OutlinePoint> centred;
    for (const OutlinePoint& p : outline.points) {
        centred.push_back({p.x - w / 2.0f, p.y - h / 2.0f});
    }
    const std::vector<OutlinePoint> kind = kind_vertices(preset, w, h);
    if (kind.empty() || centred.empty()) {
        return false;
    }
    const float limit = 0.125f * std::max(w, h);
    return vertex_distance(kind, centred) <= limit && vertex_distance(centred, kind) <= limit;
}

const PresetKind* preset_kind(std::string_view type)
{
    for (const PresetKind& preset : PresetKinds) {
        if (preset.type == type) {
            return &preset;
        }
    }
    return nullptr;
}

// The outline's pieces as polyline records from record on. Pieces painted alike go together as
// LibreOffice fills them (even-odd: a hole stays open); pieces painted apart each take a record
// of their own, a piece without fill (or a hole, which such a record cannot leave open) only
// stroked, a piece without stroke only filled.
void write_enhanced_outline(OdgImport& odg, ObjectRecord& record, const std::vector<EnhancedPiece>& pieces,
                            const OutlineBox& box)
{
    // An open piece stays open: what LibreOffice fills of it lies inside the shape's body, and
    // closing it would draw a line that is not there.
    std::vector<OutlinePiece> outlines;
    outlines.reserve(pieces.size());
    for (const EnhancedPiece& piece : pieces) {
        outlines.push_back(piece.outline);
    }
    const bool painted_alike = std::all_of(pieces.begin(), pieces.end(), [&](const EnhancedPiece& piece) {
        return piece.filled == pieces.front().filled && piece.stroked == pieces.front().stroked;
    });
    std::vector<std::vector<OutlinePiece>> groups;
    if (painted_alike) {
        groups = outline_groups(outlines, box);
    } else {
        for (const OutlinePiece& outline : outlines) {
            groups.push_back({outline});
        }
    }
    const int first = odg.ImportObjectIndex;
    const std::size_t written = write_outline_records(odg, record, groups, box);
    for (std::size_t k = 0; k < written; ++k) {
        ObjectRecord& made = k == 0 ? record : odg.ObjectTable[first + static_cast<int>(k)];
        const EnhancedPiece& paint = painted_alike ? pieces.front() : pieces[k];
        const bool lone_hole = !painted_alike && paint.hole;
        if (!paint.filled || lone_hole) {
            made.fill_kind = 0;
        }
        if (!paint.stroked) {
            made.stroke_kind = 0;
        }
        odg.ImportNotes.shape_holes_filled |= lone_hole;
    }
}

// A box that shows its text and nothing else.
void show_only_text(ObjectRecord& record)
{
    set_text(record.type_word, type_words::Rectangle);
    record.fill_kind = 0;
    record.stroke_kind = 0;
}

}  // namespace

void finish_odg_custom_shape(OdgImport& odg, ObjectRecord& record, const EnhancedGeometry& geometry)
{
    const float w = record.extent_x;
    const float h = record.extent_y;
    record.mirror_h = geometry.mirror_horizontal ? 1 : 0;
    record.mirror_v = geometry.mirror_vertical ? 1 : 0;
    const std::string& type = geometry.type;
    if (type == "ellipse" || type == "circle") {
        // A circle only where the box is square: the ellipse draws a little inside a true one.
        const bool round = std::fabs(w - h) < 0.5f;
        set_text(record.type_word, round ? type_words::Circle : type_words::Ellipse);
        return;
    }
    if (type == "round-rectangle" || type == "round-quadrat") {
        // The corners keep their roundness whatever the box: the first handle's share of the
        // shorter side (a sixth unless the handle says otherwise).
        const double handle = geometry.modifiers.empty() ? 3600.0 : geometry.modifiers.front();
        const double radius = handle / geometry.view.width * std::min(w, h);
        record.corner_radius = clamped_int(radius, 0, static_cast<int>(std::min(w, h) / 2.0f));
        set_text(record.type_word, type_words::Rectangle);
        return;
    }
    if (type == "rectangle" || type == "quadrat") {
        set_text(record.type_word, type_words::Rectangle);
        return;
    }
    // Fontwork is nothing but its text: LibreOffice stretches the letters along the path, which
    // it does not draw; here they stand in one line at their size.
    if (geometry.text_path) {
        show_only_text(record);
        return;
    }
    const OutlineBox box{geometry.view, w, h};
    // Curves stray from their straight steps by a quarter point at most.
    const float tolerance = w > 0.0f ? 0.25f * geometry.view.width / w : 1.0f;
    EnhancedOutline outline = enhanced_outline(geometry, w, h, tolerance);
    std::erase_if(outline.pieces, [](const EnhancedPiece& piece) { return !drawable(piece.outline); });
    const bool straight = !outline.pieces.empty() && !outline.curved;
    const PresetKind* preset = preset_kind(type);
    if (preset != nullptr &&
        (geometry.path.empty() || preset->kind == HeartKind ||
         (straight && outline.pieces.size() == 1 &&
          kind_draws(*preset, fit_to_box(outline.pieces.front().outline, box.view, w, h), w, h)))) {
        record.shape_kind = preset->kind;
        record.mirror_h ^= preset->mirror_h ? 1 : 0;
        record.mirror_v ^= preset->mirror_v ? 1 : 0;
        return;
    }
    if (!outline.pieces.empty() && w > 0.0f && h > 0.0f) {
        write_enhanced_outline(odg, record, outline.pieces, box);
        return;
    }
    // A shape of no type and no path is nothing but its text, as LibreOffice draws it.
    if (type == "non-primitive" && geometry.path.empty()) {
        show_only_text(record);
        return;
    }
    // Nothing of its outline is known: its box stands for it, and the user is told.
    set_text(record.type_word, type_words::Rectangle);
    odg.ImportNotes.shapes_as_boxes = true;
}

void read_geometry_attribute(std::string_view key, std::string_view value, EnhancedGeometry& geometry)
{
    if (contains(key, "draw:type=")) {
        geometry.type = value;
    } else if (contains(key, "svg:viewBox=")) {
        geometry.view_of_shape = !parse_view_box(value, geometry.view);
    } else if (contains(key, "draw:modifiers=")) {
        geometry.modifiers.clear();
        for (const std::string& modifier : cut_text(value, ' ')) {
            geometry.modifiers.push_back(parse_number(modifier));
        }
    } else if (contains(key, "draw:enhanced-path=")) {
        geometry.path = decode_xml_entities(value);
    } else if (contains(key, "draw:text-areas=")) {
        geometry.text_areas = decode_xml_entities(value);
    } else if (contains(key, "draw:text-path=")) {
        geometry.text_path = value == "true";
    } else if (contains(key, "draw:mirror-horizontal=")) {
        geometry.mirror_horizontal = value == "true";
    } else if (contains(key, "draw:mirror-vertical=")) {
        geometry.mirror_vertical = value == "true";
    } else if (contains(key, "draw:name=")) {
        geometry.equations.emplace_back(std::string(value), std::string());
    } else if (contains(key, "draw:formula=") && !geometry.equations.empty()) {
        geometry.equations.back().second = decode_xml_entities(value);
    }
}

}  // namespace tivaro
