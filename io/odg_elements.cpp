#include "io/odg_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/geometry.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_connectors.h"
#include "io/odg_custom_shapes.h"
#include "io/odg_frames.h"
#include "io/odg_geometry.h"
#include "io/odg_hatches.h"
#include "io/odg_markers.h"
#include "io/odg_polylines.h"
#include "io/odg_state.h"
#include "io/odg_styles.h"
#include "io/odg_tables.h"
#include "io/odg_text.h"
#include "io/odg_text_layout.h"

namespace tivaro {
namespace {

// A word that lives only while its element is read; the end steps make it a "poly", as they
// make the polyline's, the polygon's and the connector's.
constexpr const char* LineWord = "linie";

struct ElementKind {
    std::string_view tag;
    const char* type_word;  // empty for a frame: its picture or text box decides
    int joined;             // following elements read with it; -1: up to the shape's end tag
    bool defaults;          // the common defaults of a new object
    bool no_path;           // the point list set to "-"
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

const ElementKind* element_kind(std::string_view element)
{
    for (const ElementKind& kind : ElementKinds) {
        if (element.substr(0, kind.tag.size()) != kind.tag || element.size() == kind.tag.size()) {
            continue;
        }
        const char next = element[kind.tag.size()];
        if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/' || next == '>') {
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
    set_odg_record_defaults(odg, record);
    set_text(record.text_content, "");
}

}  // namespace

void set_odg_attribute_defaults(ObjectRecord& record)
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
    set_odg_text_fallback(record);
    record.bullet_style = 4;
    record.quote_style = 1;
    record.text_valign = 0;
}

namespace {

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

// The box that a rotation turns: the size as the kind keeps it.
bool sized_by_width(const ObjectRecord& record)
{
    return has_type(record, type_words::Polyline) || has_type(record, LineWord);
}

void apply_transform(ObjectRecord& record, std::string_view value)
{
    std::string spaced(value);
    std::replace_if(
        spaced.begin(), spaced.end(), [](char c) { return c == '(' || c == ')' || c == ',' || c == '\t' || c == '\n'; },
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

// What the attributes of a shape's element say beyond the record's own fields, kept for the end
// steps that need the whole element read.
struct ShapeAttributes {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    PointBounds bounds;
    std::string_view points;
    std::string_view path;
    std::string_view view_box;
    std::string_view transform;
    bool text_box = false;
    std::string_view graphic_style;
    std::string_view text_style;
    std::string_view presentation_style;
    ConnectorCourse course;
    OdgTextStyles text_styles;
    EnhancedGeometry geometry;
};

// An attribute of the shape's place and outline (key as the element's text cut at quotes has
// it, "svg:x=" ...), with its value.
void read_outline_attribute(OdgImport& odg, ObjectRecord& record, std::string_view key, std::string_view v,
                            ShapeAttributes& shape)
{
    const bool by_width = sized_by_width(record);
    if (contains(key, "svg:x=")) {
        record.x = whole_length(v);
    }
    if (contains(key, "svg:y=")) {
        record.y = whole_length(v);
    }
    if (contains(key, "svg:width=")) {
        (by_width ? record.width : record.extent_x) = odg_length(v);
    }
    if (contains(key, "svg:height=")) {
        (by_width ? record.height : record.extent_y) = odg_length(v);
    }
    // A line's and a connector's ends.
    const std::pair<std::string_view, std::pair<int*, std::string_view*>> ends[] = {
        {"svg:x1=", {&shape.x1, &shape.course.x1}},
        {"svg:y1=", {&shape.y1, &shape.course.y1}},
        {"svg:x2=", {&shape.x2, &shape.course.x2}},
        {"svg:y2=", {&shape.y2, &shape.course.y2}},
    };
    for (const auto& [end_key, end] : ends) {
        if (contains(key, end_key)) {
            *end.first = whole_int(v);
            *end.second = v;
        }
    }
    if (contains(key, "draw:corner-radius=")) {
        record.corner_radius = whole_int(v);
    }
    if (contains(key, "draw:transform=")) {
        shape.transform = v;
    }
    if (contains(key, "draw:points=")) {
        shape.bounds = read_odg_points(odg, record, v);
        shape.points = v;
    }
    if (contains(key, "svg:d=")) {
        shape.path = v;
    }
    if (contains(key, "svg:viewBox=")) {
        shape.view_box = v;
    }
    read_geometry_attribute(key, v, shape.geometry);
}

// The element's attributes and content, piece by piece: keys end their piece and the value is
// the next one; the last piece has none. Its picture, text and styles are read where they stand.
void read_shape_attributes(OdgImport& odg, ObjectRecord& record, int element_index,
                           const std::vector<std::string>& pieces, ShapeAttributes& shape)
{
    bool in_image = false;
    bool text_read = false;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        const std::string_view piece = pieces[t];
        const bool valued = t + 1 < pieces.size();
        const std::string_view v = valued ? std::string_view(pieces[t + 1]) : std::string_view();
        if (valued) {
            read_outline_attribute(odg, record, piece, v, shape);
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
            shape.text_box = true;
            set_text(record.text_content, "");
            import_odg_text(odg, element_index, &shape.text_styles);
            text_read = true;
            set_text_box(odg, record);
        }
        // The whole text of the shape is read at its first paragraph.
        if (contains(piece, "text:p") && !text_read) {
            import_odg_text(odg, element_index, &shape.text_styles);
            text_read = true;
        }
        if (valued && contains(piece, "draw:style-name")) {
            apply_odg_graphic_style(odg, v);
            shape.graphic_style = v;
        }
        if (valued && contains(piece, "draw:text-style-name")) {
            shape.text_style = v;
        }
        if (valued && contains(piece, "presentation:style-name")) {
            shape.presentation_style = v;
        }
    }
}

// The end steps of the shape's kind, once the whole element is read: placed where its transform
// says, its outline or course written, its kind made the one that draws it.
void finish_shape(OdgImport& odg, ObjectRecord& record, ShapeAttributes& shape)
{
    // Placed once the size is known, wherever the attribute stands.
    if (!shape.transform.empty()) {
        apply_transform(record, shape.transform);
    }
    if (has_type(record, PolylineWord) || has_type(record, PolygonWord)) {
        finish_odg_point_list(odg, record, shape.points, shape.view_box, shape.bounds);
    }
    if (has_type(record, type_words::Path) && !shape.path.empty()) {
        finish_odg_path(odg, record, shape.path, shape.view_box);
    }
    if (has_type(record, type_words::CustomShape)) {
        size_view_to_shape(shape.geometry, record.extent_x, record.extent_y);
        finish_odg_custom_shape(odg, record, shape.geometry);
        keep_gradient_unmirrored(record);
    }
    if (has_type(record, LineWord) && odg.ImportMode == 1) {
        finish_line(record, shape.x1, shape.y1, shape.x2, shape.y2);
    }
    if (has_type(record, ConnectorWord)) {
        shape.course.kind = shape.geometry.type;
        shape.course.path = shape.path;
        const int connector = odg.ImportObjectIndex;
        finish_odg_connector(odg, shape.course);
        // Its text is a frame of its own.
        shape.text_box = odg.ImportObjectIndex > connector;
    }
}

// A hatched shape's lines: records right after the shape's own, over its fill and beneath the
// records that follow it (its text set apart, its line ends).
void add_shape_hatch(OdgImport& odg, int shape_record, std::string_view graphic_style)
{
    OdgHatch hatch;
    bool over_colour = false;
    if (graphic_style.empty() || !odg_page_hatch(odg, graphic_style, hatch, over_colour, "graphic")) {
        return;
    }
    std::vector<ObjectRecord> lines = odg_shape_hatch_records(hatch, odg.ObjectTable[shape_record]);
    const int room = MaxObjects - odg.ImportObjectIndex;
    if (static_cast<int>(lines.size()) > room) {
        odg.ImportNotes.too_many_objects = true;
        lines.resize(static_cast<std::size_t>(std::max(room, 0)));
    }
    if (lines.empty()) {
        return;
    }
    std::vector<ObjectRecord> after;
    for (int k = shape_record + 1; k <= odg.ImportObjectIndex; ++k) {
        after.push_back(std::move(odg.ObjectTable[k]));
    }
    int next = shape_record;
    for (ObjectRecord& line : lines) {
        odg.ObjectTable[++next] = std::move(line);
    }
    for (ObjectRecord& record : after) {
        odg.ObjectTable[++next] = std::move(record);
    }
    odg.ImportObjectIndex = next;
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
    set_odg_attribute_defaults(record);

    ShapeAttributes shape;
    read_shape_attributes(odg, record, element_index, pieces, shape);
    // A presentation object's line and fill are those of its presentation style.
    if (shape.graphic_style.empty() && !shape.presentation_style.empty()) {
        apply_odg_graphic_style(odg, shape.presentation_style, "presentation");
    }
    // The text in every style that reaches it, once its paragraphs and spans are known.
    apply_odg_text_styles(odg, shape.graphic_style, shape.text_style, shape.text_styles.paragraph,
                          shape.text_styles.span, shape.presentation_style);
    const int first_record = odg.ImportObjectIndex;
    finish_shape(odg, record, shape);
    const ShapeBox box = odg_shape_box(record);
    if (!shape.graphic_style.empty()) {
        place_odg_fill_tiles(odg, record, "graphic", shape.graphic_style, box.width, box.height);
    } else if (!shape.presentation_style.empty()) {
        place_odg_fill_tiles(odg, record, "presentation", shape.presentation_style, box.width, box.height);
    }
    OdgTextFrame frame;
    frame.element = xml_tag_name(pieces.empty() ? std::string_view() : std::string_view(pieces.front()));
    frame.graphic_style = shape.graphic_style;
    frame.text_style = shape.text_style;
    frame.presentation_style = shape.presentation_style;
    frame.text_box = shape.text_box;
    frame.text = &shape.text_styles;
    frame.geometry = has_type(record, type_words::CustomShape) || !shape.geometry.text_areas.empty() ||
                             frame.element == "draw:custom-shape"
                         ? &shape.geometry
                         : nullptr;
    if (frame.element == "draw:custom-shape") {
        frame.record = first_record;
    }
    set_odg_text(odg, frame);
    // A line's ends at the width its style gives them.
    if (!shape.graphic_style.empty()) {
        add_odg_line_ends(odg, first_record, shape.graphic_style);
        add_shape_hatch(odg, first_record, shape.graphic_style);
    }
    // Objects that show a field are made anew for every page they stand on.
    if (shape.text_styles.page_field) {
        for (int r = first_record; r <= odg.ImportObjectIndex; ++r) {
            odg.FieldRecords.push_back(r);
        }
    }
    // A frame that holds a table is drawn as its cells, from its record on.
    if (record.type_word[0] == '\0' && read_odg_table(odg, element_index)) {
        return 0;
    }
    // A frame that holds neither a picture, a text box nor a table (an embedded object) is
    // nothing the program can draw: its record is given back.
    if (record.type_word[0] == '\0') {
        clear_record(record);
        --odg.ImportObjectIndex;
    }
    return 0;
}

bool is_odg_drawing_element(std::string_view element)
{
    return element_kind(element) != nullptr;
}

void read_odg_element(OdgImport& odg, int element_index)
{
    // What stands on a layer that is not displayed is neither shown nor printed.
    if (element_index >= 0 && element_index < odg.XmlElementCount && !odg.styles.hidden_layers.empty() &&
        is_odg_drawing_element(odg.XmlElements[element_index]) &&
        odg.styles.hidden_layers.contains(xml_attribute(odg.XmlElements[element_index], "draw:layer"))) {
        return;
    }
    // The record it starts; the text set in frames of its own may follow it.
    int shape = odg.ImportObjectIndex;
    if (create_odg_object(odg, element_index) == element_index) {
        shape = odg.ImportObjectIndex;
        parse_odg_shape_attributes(odg, element_index);
    }
    // A custom shape is drawn in its box: the box is its size.
    if (shape >= 1 && shape <= odg.ImportObjectIndex) {
        ObjectRecord& record = odg.ObjectTable[shape];
        if (has_type(record, type_words::CustomShape)) {
            record.width = record.extent_x;
            record.height = record.extent_y;
        }
    }
}

}  // namespace tivaro
