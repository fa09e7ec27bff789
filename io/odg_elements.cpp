#include "io/odg_elements.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "core/geometry.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "core/units.h"
#include "io/odg_connectors.h"
#include "io/odg_geometry.h"
#include "io/odg_outline.h"
#include "io/odg_state.h"
#include "io/odg_styles.h"
#include "io/odg_text.h"
#include "io/odg_text_layout.h"
#include "render/shape_paths.h"

namespace tivaro {
namespace {

// Words that live only while their element is read; the end steps make each a "poly".
constexpr const char* LineWord = "linie";
constexpr const char* PolylineWord = "p_lin_";
constexpr const char* PolygonWord = "po_li";

struct ElementKind {
    std::string_view tag;
    const char* type_word;   // empty for a frame: its picture or text box decides
    int joined;              // following elements read with it; -1: up to the shape's end tag
    bool defaults;           // the common defaults of a new object
    bool no_path;            // the point list set to "-"
    bool line;
};

constexpr ElementKind ElementKinds[] = {
    {"draw:rect", "rechteck", 1, true, true, false},
    {"draw:circle", "kreis", 1, true, true, false},
    {"draw:ellipse", "elipse", 1, true, true, false},
    {"draw:frame", "", 2, false, false, false},
    {"draw:line", LineWord, 1, true, true, true},
    {"draw:polyline", PolylineWord, 1, true, false, false},
    {"draw:path", "path", 1, true, true, false},
    {"draw:polygon", PolygonWord, 1, true, false, false},
    {"draw:custom-shape", "customshape", -1, true, true, false},
    {"draw:connector", ConnectorWord, 1, true, true, false},
};

// LibreOffice's preset shapes that a custom-shape kind draws, and the mirroring that turns the
// kind into the preset (a right arrow is a left arrow mirrored).
struct PresetKind {
    std::string_view type;
    int kind;
    bool mirror_h;
    bool mirror_v;
};

constexpr PresetKind PresetKinds[] = {
    {"star4", 0, false, false},          {"star5", 1, false, false},
    {"star6", 2, false, false},          {"star8", 3, false, false},
    {"pentagon", 4, false, false},       {"hexagon", 5, false, false},
    {"octagon", 6, false, false},        {"right-triangle", 7, false, false},
    {"isosceles-triangle", 8, false, false}, {"cross", 9, false, false},
    {"rectangular-callout", 10, false, false}, {"left-arrow", 11, false, false},
    {"right-arrow", 11, true, false},    {"up-arrow", 12, false, false},
    {"down-arrow", 12, false, true},     {"left-right-arrow", 13, false, false},
    {"heart", 14, false, false},
};

// The kind of a curved preset, which no outline of straight steps can be held against.
constexpr int HeartKind = 14;


const ElementKind* element_kind(std::string_view element)
{
    for (const ElementKind& kind : ElementKinds) {
        if (element.substr(0, kind.tag.size()) != kind.tag || element.size() == kind.tag.size()) {
            continue;
        }
        const char next = element[kind.tag.size()];
        if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/' ||
            next == '>') {
            return &kind;
        }
    }
    return nullptr;
}

// The element's own text followed by those of its content that the attribute reader needs: the
// first child (a paragraph, a picture or a text box) or, for a custom shape, everything up to its
// end tag with the geometry.
void join_content(OdgImport& odg, int i, const ElementKind& kind)
{
    std::string& element = odg.XmlElements[i];
    if (xml_empty_element(element)) {
        return;
    }
    if (kind.joined < 0) {
        for (int k = i + 1; k < odg.XmlElementCount && !contains(element, "/draw:custom-shape>"); ++k) {
            element += odg.XmlElements[k];
        }
        return;
    }
    for (int k = i + 1; k <= i + kind.joined && k < odg.XmlElementCount; ++k) {
        element += odg.XmlElements[k];
    }
}

void set_common_defaults(const OdgImport& odg, ObjectRecord& record)
{
    set_text(record.unit, "cm");
    record.stroke_kind = 1;
    record.fill_repeat = 1;
    set_text(record.line_picture, "-");
    set_text(record.text_content, "");
    set_text(record.fill_picture, "-");
    record.page = odg.ImportPage;
}

void set_attribute_defaults(ObjectRecord& record)
{
    record.x = 0.0f;
    record.y = 0.0f;
    record.corner_radius = 0;
    record.width = 10.0f;
    record.height = 10.0f;
    record.angle = 0.0f;
    record.scale = 1.0f;
    record.deleted = 0;
    record.all_pages = 0;
    record.text_rgb = {0, 0, 0};
    set_text(record.font_name, "Arial");
    record.font_size = 18;
    record.font_weight = 0;
    record.font_slant = 0;
    record.underline = 0;
    record.text_alpha = 255;
    record.bullet_style = 4;
    record.quote_style = 1;
    record.text_align = 0;
    record.text_valign = 0;
}

// A length cut towards zero to whole points.
int whole_int(std::string_view value)
{
    const auto reach = static_cast<int>(MaxOdgLength);
    return clamped_int(odg_length(value), -reach, reach);
}

float whole_length(std::string_view value)
{
    return static_cast<float>(whole_int(value));
}

// A coordinate of a point list, in points, as a whole number within a length's reach.
int whole_points(float centimetres)
{
    const auto reach = static_cast<int>(MaxOdgLength);
    return clamped_int(unit_to_points("cm", std::clamp(centimetres, -MaxOdgLength, MaxOdgLength)),
                       -reach, reach);
}

// The box that a rotation turns: the size as the kind keeps it.
bool sized_by_width(const ObjectRecord& record)
{
    return has_type(record, type_words::Polyline) || has_type(record, LineWord);
}

void apply_transform(ObjectRecord& record, std::string_view value)
{
    std::string spaced(value);
    std::replace_if(spaced.begin(), spaced.end(),
                    [](char c) { return c == '(' || c == ')' || c == ',' || c == '\t' || c == '\n'; },
                    ' ');
    const std::vector<std::string> parts = cut_text(spaced, ' ');
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (contains(parts[k], "rotate") && k + 1 < parts.size()) {
            // Whole turns change nothing; without them no angle of a file overflows.
            const double turn = 2.0 * 3.14159265358979323846;
            const double radians = std::fmod(static_cast<double>(parse_number(parts[k + 1])), turn);
            record.angle = 360.0f - static_cast<float>(radians) * RadToDeg;
        } else if (contains(parts[k], "translate") && k + 1 < parts.size()) {
            const float tx = odg_length(parts[k + 1]);
            const float ty = k + 2 < parts.size() ? odg_length(parts[k + 2]) : 0.0f;
            const bool by_width = sized_by_width(record);
            const float w = by_width ? record.width : record.extent_x;
            const float h = by_width ? record.height : record.extent_y;
            record.x = tx - rotated_corner_x(w, h, 0.0f, 0.0f, record.angle);
            record.y = ty - rotated_corner_y(w, h, 0.0f, 0.0f, record.angle);
        }
    }
}

// The corners of a point list, in centimetres.
struct PointBounds {
    float min_x = 0.0f;
    float max_x = 0.0f;
    float min_y = 0.0f;
    float max_y = 0.0f;
};

// Points count in hundredths of a millimetre; the list is written in whole points, x as it
// stands and y from the topmost point, each entry closed or open by the kind.
PointBounds read_points(OdgImport& odg, ObjectRecord& record, std::string_view value)
{
    odg.ImportMode = 2;
    std::string spaced(value);
    std::replace_if(spaced.begin(), spaced.end(),
                    [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    std::vector<std::pair<float, float>> points;
    for (const std::string& point : cut_text(spaced, ' ')) {
        const std::vector<std::string> xy = cut_text(point, ',');
        const float px = xy.empty() ? 0.0f : parse_number(xy[0]) / 1000.0f;
        const float py = xy.size() < 2 ? 0.0f : parse_number(xy[1]) / 1000.0f;
        points.emplace_back(px, py);
    }
    PointBounds bounds;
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
        std::snprintf(entry, sizeof entry, form, whole_points(px), whole_points(py - bounds.min_y));
        // The list ends with the last whole entry that fits the field.
        if (!append_point_list_entry(record, entry)) {
            odg.ImportNotes.points_cut = true;
            break;
        }
    }
    return bounds;
}

// The pictures of the frame that starts at element i, in document order: its first picture and
// the replacements that follow it (LibreOffice writes a PNG beside an SVG, EMF or WMF picture).
std::vector<std::string> frame_pictures(const OdgImport& odg, int i)
{
    std::vector<std::string> references;
    for (int k = i + 1; k < odg.XmlElementCount && !contains(odg.XmlElements[k], "/draw:frame>"); ++k) {
        const std::string_view element = odg.XmlElements[k];
        if (xml_tag_name(element) != "draw:image") {
            continue;
        }
        const std::vector<std::string> pieces = cut_text(element.substr(0, xml_tag_end(element)), '"');
        for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
            if (contains(pieces[t], "xlink:href=")) {
                references.push_back(decode_xml_entities(pieces[t + 1]));
            }
        }
    }
    return references;
}

bool is_svg_name(std::string_view name)
{
    if (name.size() < 4) {
        return false;
    }
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".svg";
}

// The first of the frame's pictures that can be read; an SVG picture that nothing replaces goes
// through the SVG import. A picture that cannot be read at all leaves a picture object without
// pixels, named after the frame's first picture.
void read_frame_picture(OdgImport& odg, ObjectRecord& record, std::string_view reference, int element_index)
{
    std::vector<std::string> references = frame_pictures(odg, element_index);
    const std::string first = decode_xml_entities(reference);
    if (std::find(references.begin(), references.end(), first) == references.end()) {
        references.insert(references.begin(), first);
    }
    std::vector<std::filesystem::path> files;
    for (const std::string& name : references) {
        if (const auto file = path_inside(odg.OdgFolder, name)) {
            files.push_back(*file);
        } else {
            odg.ImportNotes.picture_refused = true;
        }
    }
    record.fill_kind = 4;
    record.stroke_kind = 1;
    record.gradient_angle = 0;
    record.fill_repeat = 1;
    set_text(record.line_picture, "-");
    set_text(record.path, "-");
    set_text(record.text_content, "");
    set_text(record.unit, "cm");
    set_text(record.type_word, type_words::Picture);
    record.page = odg.ImportPage;
    ++odg.PictureCount;
    const std::filesystem::path* chosen = files.empty() ? nullptr : &files.front();
    bool read = false;
    for (const std::filesystem::path& file : files) {
        if (odg.read_picture(file.string(), record) == 0) {
            chosen = &file;
            read = true;
            break;
        }
    }
    if (!read && !odg.tools[ExternalTool::Svg2png].empty()) {
        for (const std::filesystem::path& file : files) {
            if (is_svg_name(file.string()) && odg.read_svg(file.string(), record) == 0) {
                chosen = &file;
                break;
            }
        }
    }
    set_text(record.fill_picture, "-");
    if (chosen != nullptr && !set_text(record.fill_picture, chosen->string())) {
        odg.ImportNotes.text_cut = true;
    }
}

void set_text_box(const OdgImport& odg, ObjectRecord& record)
{
    record.stroke_kind = 1;
    record.fill_repeat = 1;
    set_text(record.line_picture, "-");
    set_text(record.fill_picture, "-");
    set_text(record.unit, "cm");
    set_text(record.path, "-");
    set_text(record.type_word, type_words::Rectangle);
    record.page = odg.ImportPage;
}

void finish_point_list(ObjectRecord& record, const PointBounds& bounds)
{
    record.width = unit_to_points("cm", bounds.max_x - bounds.min_x);
    record.height = unit_to_points("cm", bounds.max_y - bounds.min_y);
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    set_text(record.type_word, type_words::Polyline);
}

// The points of "draw:points" as one piece, in the element's own coordinates.
OutlinePiece points_piece(std::string_view value, bool closed)
{
    OutlinePiece piece;
    piece.closed = closed;
    std::string spaced(value);
    std::replace_if(spaced.begin(), spaced.end(),
                    [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    for (const std::string& point : cut_text(spaced, ' ')) {
        const std::vector<std::string> xy = cut_text(point, ',');
        piece.points.push_back({xy.empty() ? 0.0f : parse_number(xy[0]),
                                xy.size() < 2 ? 0.0f : parse_number(xy[1])});
    }
    return piece;
}

// The shape's box as it reads before its end steps: the box of its outline.
struct OutlineBox {
    ViewBox view;
    float width = 0.0f;
    float height = 0.0f;
};

// The view box that the outline's coordinates are given in; without one, they count in
// hundredths of a millimetre from the box's corner.
bool outline_box(const ObjectRecord& record, std::string_view view_box, OutlineBox& box)
{
    box.width = record.extent_x;
    box.height = record.extent_y;
    if (!(box.width > 0.0f) || !(box.height > 0.0f)) {
        return false;
    }
    if (!parse_view_box(view_box, box.view)) {
        constexpr float HundredthsOfMillimetrePerPoint = 2540.0f / 72.0f;
        box.view = {0.0f, 0.0f, box.width * HundredthsOfMillimetrePerPoint,
                    box.height * HundredthsOfMillimetrePerPoint};
    }
    return true;
}

// A record drawn as a polyline in the shape's box: the pieces' points there, the box as its
// size. Closed outlines carry no line ends.
void write_outline_record(OdgImport& odg, ObjectRecord& record, const OutlinePiece& piece, const OutlineBox& box)
{
    if (!write_outline(record, fit_to_box(piece, box.view, box.width, box.height))) {
        odg.ImportNotes.points_thinned = true;
    }
    record.width = box.width;
    record.height = box.height;
    record.extent_x = 0.0f;
    record.extent_y = 0.0f;
    if (piece.closed) {
        record.start_marker = 0;
        record.end_marker = 0;
    }
    set_text(record.type_word, type_words::Polyline);
}

bool drawable(const OutlinePiece& piece)
{
    for (const OutlinePoint& p : piece.points) {
        if (p.x != piece.points.front().x || p.y != piece.points.front().y) {
            return true;
        }
    }
    return false;
}

// A path as polylines: its first piece in this record, each further piece in a record of its
// own after it, alike in all but the outline and without the text. A path with nothing to draw
// stays a path record.
void finish_path(OdgImport& odg, ObjectRecord& record, std::string_view path, std::string_view view_box)
{
    OutlineBox box;
    if (!outline_box(record, view_box, box)) {
        return;
    }
    // Curves stray from their flattened steps by a quarter point at most.
    const float tolerance = 0.25f * box.view.width / box.width;
    std::vector<OutlinePiece> pieces = parse_svg_path(path, tolerance);
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [](const OutlinePiece& piece) { return !drawable(piece); }),
                 pieces.end());
    if (pieces.empty()) {
        return;
    }
    const ObjectRecord base = record;
    write_outline_record(odg, record, pieces.front(), box);
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        if (odg.ImportObjectIndex >= MaxObjects) {
            odg.ImportNotes.too_many_objects = true;
            return;
        }
        ++odg.ImportObjectIndex;
        ObjectRecord& more = odg.ObjectTable[odg.ImportObjectIndex];
        more = base;
        set_text(more.text_content, "");
        write_outline_record(odg, more, pieces[k], box);
    }
}

// An attribute of a custom shape's geometry, with its value.
void read_geometry_attribute(std::string_view key, std::string_view value, EnhancedGeometry& geometry)
{
    if (contains(key, "draw:type=")) {
        geometry.type = value;
    } else if (contains(key, "svg:viewBox=")) {
        parse_view_box(value, geometry.view);
    } else if (contains(key, "draw:modifiers=")) {
        geometry.modifiers.clear();
        for (const std::string& modifier : cut_text(value, ' ')) {
            geometry.modifiers.push_back(parse_number(modifier));
        }
    } else if (contains(key, "draw:enhanced-path=")) {
        geometry.path = decode_xml_entities(value);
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

// A custom shape as the record kind that draws it: a rectangle, rounded rectangle, ellipse or
// circle; one of the program's custom shapes where it draws the preset; else a closed polyline
// of its outline where that is made of straight steps; else its bounding rectangle.
void finish_custom_shape(OdgImport& odg, ObjectRecord& record, const EnhancedGeometry& geometry)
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
    std::vector<OutlinePiece> pieces;
    const bool straight = straight_outline(geometry, w, h, pieces) && drawable(pieces.front());
    const PresetKind* preset = preset_kind(type);
    OutlineBox box{geometry.view, w, h};
    if (preset != nullptr &&
        (geometry.path.empty() || preset->kind == HeartKind ||
         (straight && kind_draws(*preset, fit_to_box(pieces.front(), box.view, w, h), w, h)))) {
        record.shape_kind = preset->kind;
        record.mirror_h ^= preset->mirror_h ? 1 : 0;
        record.mirror_v ^= preset->mirror_v ? 1 : 0;
        return;
    }
    if (straight && w > 0.0f && h > 0.0f) {
        OutlinePiece outline = pieces.front();
        outline.closed = true;
        write_outline_record(odg, record, outline, box);
        return;
    }
    set_text(record.type_word, type_words::Rectangle);
}

void finish_line(ObjectRecord& record, int x1, int y1, int x2, int y2)
{
    char list[128];
    std::snprintf(list, sizeof list, "%dL %d_,%dL %d_", x1, y1, x2, y2);
    set_text(record.path, list);
    const int xmin = std::min(x1, x2);
    const int ymin = std::min(y1, y2);
    record.extent_x = static_cast<float>(xmin);
    record.extent_y = static_cast<float>(ymin);
    record.x = static_cast<float>(xmin);
    record.y = static_cast<float>(ymin);
    record.width = static_cast<float>(std::max(x1, x2) - xmin);
    record.height = static_cast<float>(std::max(y1, y2) - ymin);
    set_text(record.type_word, type_words::Polyline);
}

}  // namespace

int create_odg_object(OdgImport& odg, int element_index)
{
    if (element_index < 0 || element_index >= odg.XmlElementCount) {
        return -1;
    }
    std::string& element = odg.XmlElements[element_index];
    if (contains(element, "/draw:page>")) {
        ++odg.ImportPage;
    }
    const ElementKind* kind = element_kind(element);
    if (kind == nullptr) {
        return -1;
    }
    if (odg.ImportObjectIndex >= MaxObjects) {
        odg.ImportNotes.too_many_objects = true;
        return -1;
    }
    ++odg.ImportObjectIndex;
    ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
    clear_record(record);
    join_content(odg, element_index, *kind);
    set_text(record.type_word, kind->type_word);
    if (kind->defaults) {
        set_common_defaults(odg, record);
    }
    if (kind->no_path) {
        set_text(record.path, "-");
    }
    if (kind->line) {
        odg.ImportMode = 1;
    }
    return element_index;
}

int parse_odg_shape_attributes(OdgImport& odg, int element_index)
{
    if (element_index < 0 || element_index >= odg.XmlElementCount || odg.ImportObjectIndex < 1) {
        return 0;
    }
    ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
    const std::vector<std::string> pieces = cut_text(odg.XmlElements[element_index], '"');
    odg.XmlElements[element_index] = pieces.empty() ? std::string() : pieces.front();
    set_attribute_defaults(record);

    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    PointBounds bounds;
    std::string_view points;
    std::string_view path;
    std::string_view view_box;
    std::string_view transform;
    bool in_image = false;
    bool text_read = false;
    bool text_box = false;
    std::string_view graphic_style;
    std::string_view text_style;
    std::string_view presentation_style;
    ConnectorCourse course;
    OdgTextStyles text_styles;
    EnhancedGeometry geometry;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        const std::string_view piece = pieces[t];
        // Keys end their piece and the value is the next one; the last piece has none.
        const bool valued = t + 1 < pieces.size();
        const std::string_view v = valued ? std::string_view(pieces[t + 1]) : std::string_view();
        const bool by_width = sized_by_width(record);
        if (valued && contains(piece, "svg:x=")) {
            record.x = whole_length(v);
        }
        if (valued && contains(piece, "svg:y=")) {
            record.y = whole_length(v);
        }
        if (valued && contains(piece, "svg:width=")) {
            (by_width ? record.width : record.extent_x) = odg_length(v);
        }
        if (valued && contains(piece, "svg:height=")) {
            (by_width ? record.height : record.extent_y) = odg_length(v);
        }
        if (valued && contains(piece, "svg:x1=")) {
            x1 = whole_int(v);
            course.x1 = v;
        }
        if (valued && contains(piece, "svg:y1=")) {
            y1 = whole_int(v);
            course.y1 = v;
        }
        if (valued && contains(piece, "svg:x2=")) {
            x2 = whole_int(v);
            course.x2 = v;
        }
        if (valued && contains(piece, "svg:y2=")) {
            y2 = whole_int(v);
            course.y2 = v;
        }
        if (valued && contains(piece, "draw:corner-radius=")) {
            record.corner_radius = whole_int(v);
        }
        if (valued && contains(piece, "draw:transform=")) {
            transform = v;
        }
        if (valued && contains(piece, "draw:points=")) {
            bounds = read_points(odg, record, v);
            points = v;
        }
        if (valued && contains(piece, "svg:d=")) {
            path = v;
        }
        if (valued && contains(piece, "svg:viewBox=")) {
            view_box = v;
        }
        if (valued) {
            read_geometry_attribute(piece, v, geometry);
        }
        if (contains(piece, "draw:image")) {
            in_image = true;
        }
        if (valued && in_image && contains(piece, "xlink:href=")) {
            // The frame's first picture, or a replacement of it: the rest are not pictures of
            // their own.
            if (!has_type(record, type_words::Picture)) {
                read_frame_picture(odg, record, v, element_index);
            }
            in_image = false;
        }
        if (contains(piece, "draw:text-box")) {
            text_box = true;
            set_text(record.text_content, "");
            import_odg_text(odg, element_index, &text_styles);
            text_read = true;
            set_text_box(odg, record);
        }
        // The whole text of the shape is read at its first paragraph.
        if (contains(piece, "text:p") && !text_read) {
            import_odg_text(odg, element_index, &text_styles);
            text_read = true;
        }
        if (valued && contains(piece, "draw:style-name")) {
            apply_odg_graphic_style(odg, v);
            graphic_style = v;
        }
        if (valued && contains(piece, "draw:text-style-name")) {
            text_style = v;
        }
        if (valued && contains(piece, "presentation:style-name")) {
            presentation_style = v;
        }
    }
    // A presentation object's line and fill are those of its presentation style.
    if (graphic_style.empty() && !presentation_style.empty()) {
        apply_odg_graphic_style(odg, presentation_style, "presentation");
    }
    // The text in every style that reaches it, once its paragraphs and spans are known.
    apply_odg_text_styles(odg, graphic_style, text_style, text_styles.paragraph, text_styles.span,
                          presentation_style);

    // Placed once the size is known, wherever the attribute stands.
    if (!transform.empty()) {
        apply_transform(record, transform);
    }
    const bool polygon = has_type(record, PolygonWord);
    if (has_type(record, PolylineWord) || polygon) {
        OutlineBox box;
        // Points in a view box that spans the shape's box, as LibreOffice writes them; without
        // one, hundredths of a millimetre from the topmost point.
        if (!points.empty() && !view_box.empty() && outline_box(record, view_box, box)) {
            write_outline_record(odg, record, points_piece(points, polygon), box);
        } else {
            finish_point_list(record, bounds);
        }
    }
    if (has_type(record, type_words::Path) && !path.empty()) {
        finish_path(odg, record, path, view_box);
    }
    if (has_type(record, type_words::CustomShape)) {
        finish_custom_shape(odg, record, geometry);
    }
    if (has_type(record, LineWord) && odg.ImportMode == 1) {
        finish_line(record, x1, y1, x2, y2);
    }
    if (has_type(record, ConnectorWord)) {
        course.kind = geometry.type;
        course.path = path;
        const int connector = odg.ImportObjectIndex;
        finish_odg_connector(odg, course);
        // Its text is a frame of its own.
        text_box = odg.ImportObjectIndex > connector;
    }
    set_odg_text(odg, graphic_style, text_box);
    // A frame that holds neither a picture nor a text box (an embedded object) is nothing the
    // program can draw: its record is given back.
    if (record.type_word[0] == '\0') {
        clear_record(record);
        --odg.ImportObjectIndex;
    }
    return 0;
}

void read_odg_element(OdgImport& odg, int element_index)
{
    if (create_odg_object(odg, element_index) == element_index) {
        parse_odg_shape_attributes(odg, element_index);
    }
    // A custom shape is drawn in its box: the box is its size.
    if (odg.ImportObjectIndex >= 1) {
        ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
        if (has_type(record, type_words::CustomShape)) {
            record.width = record.extent_x;
            record.height = record.extent_y;
        }
    }
}

}  // namespace tivaro
