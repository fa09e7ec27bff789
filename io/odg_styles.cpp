#include "io/odg_styles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>

#include "core/text_field.h"
#include "core/value_ranges.h"
#include "io/odg_fill_tiles.h"
#include "io/odg_state.h"
#include "io/odg_text.h"
#include "io/text_search.h"
#include "render/font_match.h"

namespace tivaro {
namespace {

std::string style_key(std::string_view family, std::string_view name)
{
    std::string key(family);
    key += '\n';
    key += name;
    return key;
}

bool is_xml_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The attributes of the element's tag, in order, their values with entities decoded.
std::vector<StyleProperty> attributes_of(std::string_view element, bool& empty_element)
{
    std::vector<StyleProperty> attributes;
    empty_element = false;
    std::size_t i = xml_tag_name(element).size();
    while (i < element.size()) {
        while (i < element.size() && is_xml_space(element[i])) {
            ++i;
        }
        if (i >= element.size() || element[i] == '>' || element[i] == '/') {
            empty_element = i < element.size() && element[i] == '/';
            break;
        }
        const std::size_t equals = element.find('=', i);
        if (equals == std::string_view::npos || equals + 1 >= element.size()) {
            break;
        }
        const char quote = element[equals + 1];
        if (quote != '"' && quote != '\'') {
            break;
        }
        const std::size_t close = element.find(quote, equals + 2);
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view key = element.substr(i, equals - i);
        while (!key.empty() && is_xml_space(key.back())) {
            key.remove_suffix(1);
        }
        attributes.push_back({std::string(key), decode_xml_entities(element.substr(equals + 2, close - equals - 2))});
        i = close + 1;
    }
    return attributes;
}

std::string_view value_of(const std::vector<StyleProperty>& attributes, std::string_view key)
{
    for (const StyleProperty& attribute : attributes) {
        if (attribute.key == key) {
            return attribute.value;
        }
    }
    return {};
}

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The attributes of a property element that a style passes on. An automatic text colour (the
// window's) carries no opacity of its own: LibreOffice writes 0% beside it.
void add_properties(OdgStyle& style, std::vector<StyleProperty> attributes)
{
    const bool window_colour = value_of(attributes, "style:use-window-font-color") == "true";
    for (StyleProperty& attribute : attributes) {
        if (window_colour && attribute.key == "loext:opacity") {
            continue;
        }
        style.properties.push_back(std::move(attribute));
    }
}

void read_opacity(OdgStyleSheet& styles, const std::vector<StyleProperty>& attributes)
{
    OpacityGradient opacity;
    opacity.style = value_of(attributes, "draw:style");
    const std::string_view start = value_of(attributes, "draw:start");
    const std::string_view end = value_of(attributes, "draw:end");
    if (!start.empty()) {
        opacity.start = clamped_int(parse_number(start), 0, 100);
    }
    if (!end.empty()) {
        opacity.end = clamped_int(parse_number(end), 0, 100);
    }
    opacity.angle_tenths = odg_angle_tenths(value_of(attributes, "draw:angle"));
    styles.opacities[std::string(value_of(attributes, "draw:name"))] = opacity;
}

// A style's levels, the furthest ancestor first and the style itself last, with the default
// style of the family before them all; empty when no style has the name.
std::vector<const OdgStyle*> style_levels(const OdgStyleSheet& styles, std::string_view family, std::string_view name)
{
    std::vector<const OdgStyle*> levels;
    if (name.empty()) {
        return levels;
    }
    const std::string first_key = style_key(family, name);
    auto found = styles.automatic.find(first_key);
    if (found == styles.automatic.end()) {
        found = styles.common.find(first_key);
        if (found == styles.common.end()) {
            found = styles.master_automatic.find(first_key);
            if (found == styles.master_automatic.end()) {
                return levels;
            }
        }
    }
    // A chain that loops, or runs longer than any real document's, ends there.
    constexpr std::size_t MaxDepth = 32;
    const OdgStyle* style = &found->second;
    while (style != nullptr && levels.size() < MaxDepth &&
           std::find(levels.begin(), levels.end(), style) == levels.end()) {
        levels.push_back(style);
        if (style->parent.empty()) {
            break;
        }
        const auto parent = styles.common.find(style_key(family, style->parent));
        style = parent != styles.common.end() ? &parent->second : nullptr;
    }
    const auto fallback = styles.defaults.find(std::string(family));
    if (fallback != styles.defaults.end()) {
        levels.push_back(&fallback->second);
    }
    std::reverse(levels.begin(), levels.end());
    return levels;
}

// Each property as the nearest level that states it says.
using ResolvedProperties = std::map<std::string, std::string, std::less<>>;

ResolvedProperties resolve(const std::vector<const OdgStyle*>& levels)
{
    ResolvedProperties resolved;
    for (const OdgStyle* level : levels) {
        for (const StyleProperty& property : level->properties) {
            resolved[property.key] = property.value;
        }
    }
    return resolved;
}

std::string_view value_of(const ResolvedProperties& properties, std::string_view key)
{
    const auto found = properties.find(key);
    return found != properties.end() ? std::string_view(found->second) : std::string_view();
}

struct NamedValue {
    std::string_view name;
    int value;
};

// Independent tests in this order: a later match wins.
constexpr NamedValue DashNames[] = {
    {"Ultrafine_20_Dotted_20__28_var_29_", 1},    {"Fine_20_Dashed", 2},
    {"Fine_20_Dashed_20__28_var_29_", 3},         {"Ultrafine_20_Dashed", 4},
    {"Ultrafine_20_2_20_Dots_20_3_20_Dashes", 5}, {"Line_20_Style_20_9", 6},
};

constexpr NamedValue MarkerNames[] = {
    {"Circle", 1},
    {"Square", 2},
    {"Arrow", 3},
    {"Dimension_20_Lines", 4},
};

constexpr std::string_view FontFamilies[] = {
    "Andale Mono", "Arial",    "Courier New",   "Georgia", "Times New Roman",
    "Verdana",     "Webdings", "Comic Sans MS", "Impact",  "Trebuchet MS",
};

// Families that documents name and the program's family that draws with the same font (the
// program's font configuration maps each of its families to one of these). The PostScript
// families and their URW fonts ("Helvetica", "Nimbus Sans L", "Times", "URW Palladio L" ...) are
// not among them: the system's font configuration draws them with the installed URW fonts, as
// LibreOffice does, and so does the program.
constexpr struct {
    std::string_view family;
    std::string_view program_family;
} FontAliases[] = {
    {"Liberation Sans", "Arial"},
    {"Arimo", "Arial"},
    {"Liberation Serif", "Times New Roman"},
    {"Tinos", "Times New Roman"},
    {"Liberation Mono", "Courier New"},
    {"Cousine", "Courier New"},
    {"DejaVu Sans Mono", "Courier New"},
    {"DejaVu Sans Condensed", "Impact"},
    {"DejaVu Sans", "Verdana"},
    {"DejaVu Serif", "Georgia"},
};

void match_names(std::string_view value, const NamedValue* names, std::size_t count, int& field)
{
    for (std::size_t k = 0; k < count; ++k) {
        if (contains(value, names[k].name)) {
            field = names[k].value;
        }
    }
}

std::string_view trimmed_family(std::string_view family)
{
    while (!family.empty() && (is_xml_space(family.front()) || family.front() == '\'' || family.front() == '"')) {
        family.remove_prefix(1);
    }
    while (!family.empty() && (is_xml_space(family.back()) || family.back() == '\'' || family.back() == '"')) {
        family.remove_suffix(1);
    }
    return family;
}

// The program's family that draws family with its own font or a metric twin; empty when none.
std::string_view known_family(std::string_view family)
{
    for (const auto& alias : FontAliases) {
        if (same_letters(family, alias.family)) {
            return alias.program_family;
        }
    }
    std::string_view found;
    for (std::string_view known : FontFamilies) {
        if (contains(family, known)) {
            found = known;
        }
    }
    return found;
}

// The program's family for a family list such as "'Liberation Sans', sans-serif": the first
// family that the program draws; else the family that the system's font configuration draws for
// the first one, as LibreOffice resolves it (a family that is not installed becomes its
// substitute or the system's default face): one of the program's, or else the installed family
// itself, which the program's font configuration finds as it is. Empty when none of them is.
std::string program_family(std::string_view families)
{
    const std::vector<std::string> listed = cut_text(families, ',');
    for (const std::string& family : listed) {
        const std::string_view found = known_family(trimmed_family(family));
        if (!found.empty()) {
            return std::string(found);
        }
    }
    if (listed.empty() || trimmed_family(listed.front()).empty()) {
        return {};
    }
    std::string installed = system_font_family(trimmed_family(listed.front()));
    const std::string_view found = known_family(installed);
    if (!found.empty()) {
        return std::string(found);
    }
    return installed.size() < FontNameSize ? installed : std::string();
}

void apply_gradient(OdgImport& odg, ObjectRecord& record, std::string_view name)
{
    for (const GradientRecord& gradient : odg.GradientTable) {
        if (gradient.name != name) {
            continue;
        }
        record.gradient_rgb1 = gradient.rgb1;
        record.gradient_rgb2 = gradient.rgb2;
        record.stop1_alpha = percent_to_alpha(gradient.start_intensity);
        record.stop2_alpha = percent_to_alpha(gradient.end_intensity);
        record.gradient_angle = gradient.angle_tenths / 10 - 90;
        if (const GradientKind* kind = gradient_kind(gradient.style)) {
            record.fill_kind = kind->fill_kind;
            odg.ImportNotes.gradients_nearest |= kind->nearest;
        }
    }
}

int scaled_alpha(int alpha, int percent)
{
    return clamped_int(static_cast<double>(alpha) * percent / 100.0, 0, 255);
}

// A transparency gradient over the fill, where the fill's fields can carry it: a colour fill
// becomes a gradient of its own colour between the two opacities; a gradient of the same style
// takes them into its stops. Other styles (axial, ellipsoid, square, rectangular) and other
// fills have no field for it and keep the fill as it is.
void apply_transparency(const OdgStyleSheet& styles, ObjectRecord& record, std::string_view name)
{
    const auto found = styles.opacities.find(std::string(name));
    if (found == styles.opacities.end()) {
        return;
    }
    const OpacityGradient& opacity = found->second;
    const bool linear = contains(opacity.style, "linear");
    const bool radial = contains(opacity.style, "radial");
    if (!linear && !radial) {
        return;
    }
    // A radial gradient keeps its end (the middle) in the first stop, like the colour gradients.
    const int first = radial ? opacity.end : opacity.start;
    const int second = radial ? opacity.start : opacity.end;
    if (record.fill_kind == 1) {
        record.fill_kind = radial ? 3 : 2;
        record.gradient_rgb1 = record.fill_rgb;
        record.gradient_rgb2 = record.fill_rgb;
        record.stop1_alpha = scaled_alpha(record.fill_alpha, first);
        record.stop2_alpha = scaled_alpha(record.fill_alpha, second);
        record.gradient_angle = opacity.angle_tenths / 10 - 90;
    } else if (record.fill_kind == (radial ? 3 : 2)) {
        record.stop1_alpha = scaled_alpha(record.stop1_alpha, first);
        record.stop2_alpha = scaled_alpha(record.stop2_alpha, second);
    }
}

void set_graphic_defaults(ObjectRecord& record)
{
    record.line_alpha = 255;
    record.fill_alpha = 255;
    record.dash_style = 0;
    record.fill_kind = 1;
    record.line_rgb = {0, 0, 0};
    record.fill_rgb = {0x90909090u, 0xC0C0C0C0u, 0xE9E9E9E9u};
    record.start_marker = 0;
    record.end_marker = 0;
    record.stop1_alpha = 255;
    record.stop2_alpha = 255;
    record.line_width = 1;
}

// A bitmap fill ("draw:fill-image-name") as the record's fill picture: tiled at the size the style
// gives its tiles where it repeats the picture (place_odg_fill_tiles), else stretched over the box
// (LibreOffice's own default, and the nearest the record holds to one copy at its own size).
// False, the fill left as it was, when the document has no such picture or it cannot be read.
bool apply_fill_image(OdgImport& odg, ObjectRecord& record, const ResolvedProperties& style)
{
    const auto image = odg.styles.fill_images.find(std::string(value_of(style, "draw:fill-image-name")));
    if (image == odg.styles.fill_images.end()) {
        return false;
    }
    const auto file = path_inside(odg.OdgFolder, image->second);
    if (!file) {
        odg.ImportNotes.picture_refused = true;
        return false;
    }
    ObjectRecord filled = record;
    if (!set_text(filled.fill_picture, file->string())) {
        odg.ImportNotes.text_cut = true;
        return false;
    }
    filled.fill_kind = 4;
    filled.fill_alpha = 255;
    filled.fill_repeat = value_of(style, "style:repeat") == "repeat" ? 1 : 0;
    const Status read = odg.read_picture(file->string(), filled);
    if (!read) {
        note_unread_picture(odg, read.message);
        return false;
    }
    record = std::move(filled);
    return true;
}

// The tiles of a repeated fill picture as the style lays them over a box of width x height
// points: their size (the style's own, else the picture's at 96 pixels an inch, as LibreOffice
// sizes a picture that names no resolution), and where the picture starts in the records' tile,
// whose corner lies at the box's centre, so that a tile lies at the style's reference point
// ("draw:fill-image-ref-point", the centre unless it names another).
TileSize fill_tiles(const ResolvedProperties& style, const DecodedPicture& picture, float width, float height)
{
    const auto side = [&](std::string_view key, int pixels) {
        const std::string_view value = value_of(style, key);
        const float given = value.empty() || contains(value, "%") ? 0.0f : odg_length(value);
        const double points = given > 0.0f ? given : pixels * 72.0 / 96.0;
        return clamped_int(std::round(points), 1, 1 << 20);
    };
    TileSize tile{side("draw:fill-image-width", picture.width()), side("draw:fill-image-height", picture.height())};
    const std::string_view point = value_of(style, "draw:fill-image-ref-point");
    const auto corner = [&](double box, int size, bool low, bool high) {
        // Where the style's tile begins, from the box's low edge; then the shift of the picture
        // in the records' tile, whose corner is at the box's centre.
        const double begins = low ? 0.0 : (high ? box - size : (box - size) / 2.0);
        const double shift = std::fmod(box / 2.0 - begins, static_cast<double>(size));
        return clamped_int(std::round(shift < 0.0 ? shift + size : shift), 0, size);
    };
    tile.shift_x = corner(width, tile.width, contains(point, "left"), contains(point, "right"));
    tile.shift_y = corner(height, tile.height, contains(point, "top"), contains(point, "bottom"));
    return tile;
}

void apply_graphic(OdgImport& odg, ObjectRecord& record, const ResolvedProperties& style)
{
    set_graphic_defaults(record);
    const std::string_view valign = value_of(style, "draw:textarea-vertical-align");
    if (contains(valign, "middle")) {
        record.text_valign = 1;
    } else if (contains(valign, "bottom")) {
        record.text_valign = 2;
    }
    const std::string_view stroke = value_of(style, "draw:stroke");
    // A dash that the style keeps for later is drawn only while the line is dashed.
    if (stroke.empty() || stroke == "dash") {
        match_names(value_of(style, "draw:stroke-dash"), DashNames, std::size(DashNames), record.dash_style);
    }
    parse_odg_colour(value_of(style, "svg:stroke-color"), record.line_rgb);
    parse_odg_colour(value_of(style, "draw:fill-color"), record.fill_rgb);
    const std::string_view fill = value_of(style, "draw:fill");
    const std::string_view gradient = value_of(style, "draw:fill-gradient-name");
    if (contains(fill, "none")) {
        record.fill_kind = 0;
    } else if (contains(fill, "gradient")) {
        record.fill_kind = 2;
        apply_gradient(odg, record, gradient);
    } else if (fill.empty() && !gradient.empty()) {
        apply_gradient(odg, record, gradient);
    } else if (fill == "bitmap") {
        apply_fill_image(odg, record, style);
    } else if (fill == "hatch") {
        // The hatch's lines are records of their own; beneath them the colour, where the style
        // keeps one.
        record.fill_kind = value_of(style, "draw:fill-hatch-solid") == "true" ? 1 : 0;
    }
    const auto width = style.find("svg:stroke-width");
    if (width != style.end()) {
        // A line thinner than a point is drawn one point wide, and so is ODF's hairline, the
        // width 0 of a line that is drawn.
        const float points = odg_length(width->second);
        record.line_width = points < 1.0f ? 1 : clamped_int(points, 1, static_cast<int>(MaxOdgLength));
    }
    match_names(value_of(style, "draw:marker-start"), MarkerNames, std::size(MarkerNames), record.start_marker);
    match_names(value_of(style, "draw:marker-end"), MarkerNames, std::size(MarkerNames), record.end_marker);
    const auto line_opacity = style.find("svg:stroke-opacity");
    if (line_opacity != style.end()) {
        record.line_alpha = percent_to_alpha(parse_number(line_opacity->second));
    }
    const auto fill_opacity = style.find("draw:opacity");
    if (fill_opacity != style.end()) {
        record.fill_alpha = percent_to_alpha(parse_number(fill_opacity->second));
        // A gradient is drawn from its stops alone: the opacity of the whole fill goes there.
        if (record.fill_kind == 2 || record.fill_kind == 3) {
            record.stop1_alpha = clamped_int(record.stop1_alpha * record.fill_alpha / 255.0, 0, 255);
            record.stop2_alpha = clamped_int(record.stop2_alpha * record.fill_alpha / 255.0, 0, 255);
        }
    }
    apply_transparency(odg.styles, record, value_of(style, "draw:opacity-name"));
    if (stroke == "none") {
        record.line_width = 0;
    }
}

// The font family of one level: its font face (through the document's font declarations)
// before a family it names itself.
void apply_font_family(const OdgStyleSheet& styles, ObjectRecord& record, const OdgStyle& level)
{
    std::string_view families;
    const std::string_view face = value_of(level.properties, "style:font-name");
    if (!face.empty()) {
        const auto declared = styles.font_faces.find(std::string(face));
        families = declared != styles.font_faces.end() ? std::string_view(declared->second) : face;
    }
    std::string family = program_family(families);
    if (family.empty()) {
        family = program_family(value_of(level.properties, "fo:font-family"));
    }
    if (!family.empty()) {
        set_text(record.font_name, family);
    }
}

void apply_text_level(const OdgStyleSheet& styles, ObjectRecord& record, const OdgStyle& level)
{
    apply_font_family(styles, record, level);
    for (const StyleProperty& property : level.properties) {
        const std::string_view key = property.key;
        const std::string_view value = property.value;
        if (key == "fo:color") {
            parse_odg_colour(value, record.text_rgb);
        } else if (key == "loext:opacity") {
            record.text_alpha = percent_to_alpha(parse_number(value));
        } else if (key == "fo:font-size") {
            std::size_t used = 0;
            const float number = parse_number(value, &used);
            if (used > 0 && contains(value, "%")) {
                // A size relative to the one it inherits.
                record.font_size =
                    clamped_int(std::round(static_cast<double>(record.font_size) * number / 100.0), 1, MaxFontSize);
            } else if (used > 0) {
                // LibreOffice sets 9.9 points nearer to 10 than to 9.
                record.font_size = clamped_int(std::round(odg_length(value, "pt")), 1, MaxFontSize);
            }
        } else if (key == "fo:text-align") {
            if (value == "start" || value == "left") {
                record.text_align = 0;
            } else if (value == "end" || value == "right") {
                record.text_align = 1;
            } else if (value == "center") {
                record.text_align = 2;
            }
        } else if (key == "fo:font-weight") {
            record.font_weight = contains(value, "bold") ? 1 : 0;
        } else if (key == "fo:font-style") {
            record.font_slant = contains(value, "italic") ? 1 : 0;
        } else if (key == "style:text-underline-style") {
            record.underline = contains(value, "solid") ? 1 : 0;
        } else if (key == "style:text-underline-type") {
            // "single" keeps the line that the underline style gave.
            if (contains(value, "double")) {
                record.underline = 2;
            } else if (contains(value, "none")) {
                record.underline = 0;
            }
        }
    }
}

void apply_text_levels(const OdgStyleSheet& styles, ObjectRecord& record, std::string_view family,
                       std::string_view name, bool with_default)
{
    const std::vector<const OdgStyle*> levels = style_levels(styles, family, name);
    const auto fallback = styles.defaults.find(std::string(family));
    for (const OdgStyle* level : levels) {
        const bool is_default = fallback != styles.defaults.end() && level == &fallback->second;
        if (with_default || !is_default) {
            apply_text_level(styles, record, *level);
        }
    }
}

}  // namespace

void read_odg_styles(OdgImport& odg, const std::vector<std::string>& elements, StyleOrigin origin)
{
    OdgStyleSheet& styles = odg.styles;
    auto* named = origin == StyleOrigin::Common ? &styles.common : &styles.automatic;
    OdgStyle current;
    std::string current_key;  // empty while no style is open
    bool current_default = false;
    int nested_lists = 0;
    // Styles of "styles.xml" are read in its common styles and its automatic styles (those of
    // its master pages' objects and backgrounds), not among its master pages.
    bool in_common = origin == StyleOrigin::Automatic;
    const auto store = [&] {
        if (current_key.empty()) {
            return;
        }
        (current_default ? styles.defaults : *named)[current_key] = std::move(current);
        current = OdgStyle{};
        current_key.clear();
    };
    for (const std::string& element : elements) {
        if (origin == StyleOrigin::Automatic &&
            (contains(element, "/office:automatic-styles>") || contains(element, "office:body"))) {
            break;
        }
        const std::string_view name = xml_tag_name(element);
        if (name == "office:styles" || (origin == StyleOrigin::Common && name == "office:automatic-styles")) {
            in_common = true;
            named = name == "office:styles" ? &styles.common : &styles.master_automatic;
        } else if (name == "/office:styles" || name == "/office:automatic-styles") {
            in_common = false;
        }
        bool empty = false;
        if (name == "style:style" || name == "style:default-style") {
            store();
            if (!in_common) {
                continue;
            }
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            current_default = name == "style:default-style";
            const std::string_view family = value_of(attributes, "style:family");
            current_key = current_default ? std::string(family) : style_key(family, value_of(attributes, "style:name"));
            current.parent = value_of(attributes, "style:parent-style-name");
            nested_lists = 0;
            if (empty) {
                store();
            }
        } else if (name == "/style:style" || name == "/style:default-style") {
            store();
        } else if (name == "style:font-face") {
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            styles.font_faces[std::string(value_of(attributes, "style:name"))] =
                value_of(attributes, "svg:font-family");
        } else if (name == "draw:layer") {
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            if (value_of(attributes, "draw:display") == "none") {
                styles.hidden_layers.insert(std::string(value_of(attributes, "draw:name")));
            }
        } else if (name == "draw:opacity") {
            read_opacity(styles, attributes_of(element, empty));
        } else if (name == "draw:marker") {
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            styles.markers[std::string(value_of(attributes, "draw:name"))] = {
                std::string(value_of(attributes, "svg:viewBox")), std::string(value_of(attributes, "svg:d"))};
        } else if (name == "draw:hatch") {
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            styles.hatches[std::string(value_of(attributes, "draw:name"))] = read_odg_hatch(element);
        } else if (name == "draw:fill-image") {
            const std::vector<StyleProperty> attributes = attributes_of(element, empty);
            styles.fill_images[std::string(value_of(attributes, "draw:name"))] = value_of(attributes, "xlink:href");
        } else if (!current_key.empty()) {
            // A list style inside a style speaks of its bullets, not of the shape.
            if (name == "text:list-style") {
                attributes_of(element, empty);
                nested_lists += empty ? 0 : 1;
            } else if (name == "/text:list-style") {
                nested_lists -= nested_lists > 0 ? 1 : 0;
            } else if (nested_lists == 0 && ends_with(name, "-properties")) {
                add_properties(current, attributes_of(element, empty));
            }
        }
    }
    store();
}

void apply_odg_graphic_style(OdgImport& odg, std::string_view name, std::string_view family)
{
    const std::vector<const OdgStyle*> levels = style_levels(odg.styles, family, name);
    if (!levels.empty()) {
        apply_graphic(odg, odg.ObjectTable[odg.ImportObjectIndex], resolve(levels));
    }
}

bool apply_odg_page_fill(OdgImport& odg, ObjectRecord& record, std::string_view page_style)
{
    const std::vector<const OdgStyle*> levels = style_levels(odg.styles, "drawing-page", page_style);
    if (levels.empty()) {
        return false;
    }
    const ResolvedProperties style = resolve(levels);
    const std::string_view fill = value_of(style, "draw:fill");
    if (fill == "solid" || fill == "gradient") {
        apply_graphic(odg, record, style);
        return record.fill_kind != 0;
    }
    if (fill == "hatch" && value_of(style, "draw:fill-hatch-solid") == "true") {
        // The colour beneath the hatch; its lines are records of their own.
        apply_graphic(odg, record, style);
        record.fill_kind = 1;
        return true;
    }
    if (fill != "bitmap") {
        return false;  // none, and a hatch's lines, which no fill of a record draws
    }
    return apply_fill_image(odg, record, style);
}

bool odg_page_hatch(const OdgImport& odg, std::string_view page_style, OdgHatch& hatch, bool& over_colour,
                    std::string_view family)
{
    const std::vector<const OdgStyle*> levels = style_levels(odg.styles, family, page_style);
    if (levels.empty()) {
        return false;
    }
    const ResolvedProperties style = resolve(levels);
    if (value_of(style, "draw:fill") != "hatch") {
        return false;
    }
    const auto found = odg.styles.hatches.find(std::string(value_of(style, "draw:fill-hatch-name")));
    if (found == odg.styles.hatches.end()) {
        return false;
    }
    hatch = found->second;
    over_colour = value_of(style, "draw:fill-hatch-solid") == "true";
    return true;
}

void keep_gradient_unmirrored(ObjectRecord& record)
{
    if (record.fill_kind != 2) {
        return;
    }
    int angle = record.gradient_angle;
    if (record.mirror_h != 0) {
        angle = 180 - angle;
    }
    if (record.mirror_v != 0) {
        angle = -angle;
    }
    record.gradient_angle = angle % 360;
}

void place_odg_fill_tiles(OdgImport& odg, ObjectRecord& record, std::string_view family, std::string_view name,
                          float width, float height)
{
    if (record.fill_kind != 4 || record.fill_repeat != 1 || record.fill_pixels == nullptr) {
        return;
    }
    const ResolvedProperties style = resolve(style_levels(odg.styles, family, name));
    const auto image = odg.styles.fill_images.find(std::string(value_of(style, "draw:fill-image-name")));
    const auto file = image != odg.styles.fill_images.end() ? path_inside(odg.OdgFolder, image->second) : std::nullopt;
    if (!file || *file != std::filesystem::path(text_of(record.fill_picture))) {
        return;
    }
    // Where no picture of the tiles can be made, they stay at the picture's own size.
    const auto tiles =
        tile_picture_file(*file, *record.fill_pixels, fill_tiles(style, *record.fill_pixels, width, height));
    if (!tiles || *tiles == *file || !set_text(record.fill_picture, tiles->string())) {
        return;
    }
    if (!odg.read_picture(tiles->string(), record)) {
        set_text(record.fill_picture, file->string());
        odg.read_picture(file->string(), record);
    }
}

std::string odg_style_property(const OdgImport& odg, std::string_view family, std::string_view name,
                               std::string_view key)
{
    return std::string(value_of(resolve(style_levels(odg.styles, family, name)), key));
}

void apply_odg_text_styles(OdgImport& odg, std::string_view graphic_style, std::string_view text_style,
                           std::string_view paragraph_style, std::string_view span_style,
                           std::string_view presentation_style)
{
    apply_odg_text_styles_to(odg, odg.ObjectTable[odg.ImportObjectIndex], graphic_style, text_style, paragraph_style,
                             span_style, presentation_style);
}

void set_odg_text_fallback(ObjectRecord& record)
{
    record.text_rgb = {0, 0, 0};
    set_text(record.font_name, "Arial");
    record.font_size = 18;
    record.font_weight = 0;
    record.font_slant = 0;
    record.underline = 0;
    record.text_alpha = 255;
    record.text_align = 0;
}

void apply_odg_text_styles_to(const OdgImport& odg, ObjectRecord& record, std::string_view graphic_style,
                              std::string_view text_style, std::string_view paragraph_style,
                              std::string_view span_style, std::string_view presentation_style)
{
    const OdgStyleSheet& styles = odg.styles;
    set_odg_text_fallback(record);
    // The graphic chain brings the default style along; the text styles build on what it gave.
    apply_text_levels(styles, record, "graphic", graphic_style, true);
    apply_text_levels(styles, record, "presentation", presentation_style, false);
    apply_text_levels(styles, record, "paragraph", text_style, true);
    if (paragraph_style != text_style) {
        apply_text_levels(styles, record, "paragraph", paragraph_style, false);
    }
    apply_text_levels(styles, record, "text", span_style, false);
}

std::string odg_paragraph_property(const OdgImport& odg, const OdgTextStyleNames& names, std::string_view key)
{
    const std::pair<std::string_view, std::string_view> chains[] = {
        {"paragraph", names.paragraph},
        {"paragraph", names.text},
        {"presentation", names.presentation},
        {"graphic", names.graphic},
    };
    for (const auto& [family, name] : chains) {
        if (name.empty() && family != std::string_view("graphic")) {
            continue;
        }
        std::string value = odg_style_property(odg, family, name, key);
        if (!value.empty()) {
            return value;
        }
    }
    return {};
}

}  // namespace tivaro
