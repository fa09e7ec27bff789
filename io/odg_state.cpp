/*
 * Turns attribute text of the document's XML into the import's values: numbers, lengths in points,
 * angles in tenths of a degree and colours. It also scans single element strings for their tag
 * name, attribute values and whether they close themselves, and it keeps names of pictures inside
 * the unpacked folder. Counting of unread pictures goes into the shared OdgImport notes. The
 * constructor ties SVG reading to the request that made the import.
 */
#include "io/odg_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/units.h"
#include "io/odg_text.h"
#include "io/svg_import.h"

namespace tivaro {
namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letters that follow the number at the start of text (blanks between them allowed).
std::string_view unit_after_number(std::string_view text, float& value)
{
    // When no number starts the text, used stays 0 and the unit is read from the text's start. For
    // "2.54 cm" the value is 2.54 and the unit is "cm".
    std::size_t used = 0;
    value = parse_number(text, &used);
    std::size_t i = used;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    std::size_t end = i;
    while (end < text.size() && is_letter(text[end])) {
        ++end;
    }
    return text.substr(i, end - i);
}

int hex_digit(char c)
{
    if (is_digit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

OdgImport::OdgImport(const ReadRequest& request)
    : read_picture(request.read_picture), progress(request.progress), tools(request.tools)
{
    // The request is captured by value, so the converter still has it after the constructor
    // returns.
    read_svg = [request](const std::string& path, ObjectRecord& record) {
        return import_svg(path, record, request).status;
    };
}

const GradientKind* gradient_kind(std::string_view style)
{
    // The first entry whose style text appears in the value wins. Axial and the centred box styles
    // are drawn as the nearest kind and flagged so.
    static constexpr GradientKind Kinds[] = {
        {"linear", 2, false, false},  {"axial", 2, false, true}, {"radial", 3, true, false},
        {"ellipsoid", 3, true, true}, {"square", 3, true, true}, {"rectangular", 3, true, true},
    };
    for (const GradientKind& kind : Kinds) {
        if (contains(style, kind.style)) {
            return &kind;
        }
    }
    return nullptr;
}

void note_unread_picture(OdgImport& odg, const std::string& why)
{
    // Post-increment: the reason is kept only when the count was 0 before, that is, for the first
    // picture.
    if (odg.ImportNotes.pictures_unread++ == 0) {
        odg.ImportNotes.picture_unread_why = why;
    }
}

float parse_number(std::string_view text, std::size_t* used)
{
    if (used != nullptr) {
        *used = 0;
    }
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    // The sign is taken here and applied after parsing, because std::from_chars takes no leading
    // "+". For "-1.5e2px", used is 6 and the result is -150.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A digit, or a point and a digit, must follow: "inf", "nan" and hexadecimal forms are not
    // numbers of a drawing.
    const bool starts =
        i < text.size() && (is_digit(text[i]) || (text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1])));
    if (!starts) {
        return 0.0f;
    }
    float value = 0.0f;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // A value out of float range fails with an error, so it gives 0 like text with no number; used
    // stays 0.
    if (error != std::errc() || !std::isfinite(value)) {
        return 0.0f;
    }
    if (used != nullptr) {
        *used = static_cast<std::size_t>(end - text.data());
    }
    return negative ? -value : value;
}

int clamped_int(double value, int low, int high)
{
    // Written as a negated comparison so that NaN, which fails every comparison, gives low. With
    // the range 0..5, 3.7 gives 3 and 9 gives 5.
    if (!(value >= static_cast<double>(low))) {
        return low;
    }
    if (value >= static_cast<double>(high)) {
        return high;
    }
    return static_cast<int>(value);
}

int percent_to_alpha(double percent)
{
    const double clamped = percent > 100.0 ? 100.0 : (percent > 0.0 ? percent : 0.0);
    // 50 percent gives 127, because 127.5 is cut towards zero.
    return static_cast<int>(static_cast<float>(clamped) * 2.55f);
}

namespace {

float points_of(float value, std::string_view unit)
{
    // Scaled in double: a value near the float limit must not become infinite on the way.
    if (!(std::fabs(value) < MaxOdgLength)) {
        value = value < 0.0f ? -MaxOdgLength : MaxOdgLength;
    }
    if (unit == "mm") {
        return unit_to_points("cm", value / 10.0f);
    }
    if (unit == BareLengthUnit) {
        return unit_to_points("cm", value / 1000.0f);
    }
    if (unit == "pc") {
        return value * 12.0f;
    }
    if (unit == "px") {
        return value * 0.75f;
    }
    if (unit == "in" || unit == "inch") {
        return unit_to_points("inch", value);
    }
    if (unit == "pt") {
        return value;
    }
    return unit_to_points("cm", value);
}

}  // namespace

float odg_length(std::string_view text, std::string_view bare_unit)
{
    float value = 0.0f;
    std::string_view unit = unit_after_number(text, value);
    // A bare "12" therefore counts in hundredths of a millimetre unless the caller names another
    // unit.
    if (unit.empty()) {
        unit = bare_unit;
    }
    const float points = points_of(value, unit);
    return std::clamp(points, -MaxOdgLength, MaxOdgLength);
}

int odg_angle_tenths(std::string_view text)
{
    float value = 0.0f;
    const std::string_view unit = unit_after_number(text, value);
    // Without a known unit the number already counts in tenths. A grad is 0.9 degree, so "33grad"
    // gives 297. "3700" keeps its remainder of 100, and "-400deg" keeps its sign as -400.
    double tenths = value;
    if (unit == "deg") {
        tenths = static_cast<double>(value) * 10.0;
    } else if (unit == "rad") {
        tenths = static_cast<double>(value) * 1800.0 / 3.14159265358979323846;
    } else if (unit == "grad") {
        tenths = static_cast<double>(value) * 9.0;
    }
    // Whole turns change no direction; without them no angle of a file leaves the int range.
    return clamped_int(std::fmod(tenths, 3600.0), -3600, 3600);
}

bool parse_odg_colour(std::string_view text, Rgb& out)
{
    if (text.size() < 7 || text[0] != '#') {
        return false;
    }
    Rgb colour = {};
    for (std::size_t k = 0; k < 3; ++k) {
        const int high = hex_digit(text[1 + 2 * k]);
        const int low = hex_digit(text[2 + 2 * k]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "#ff8000" gives 0xFF000000, 0x80000000 and 0. Characters after the seventh are not
        // looked at.
        colour[k] = static_cast<std::uint32_t>(high * 16 + low) << 24;
    }
    out = colour;
    return true;
}

std::optional<std::filesystem::path> path_inside(const std::filesystem::path& folder, std::string_view name)
{
    namespace fs = std::filesystem;
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    std::error_code error;
    // weakly_canonical resolves links in the part of the path that exists, so a link leading out
    // is caught below.
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    const fs::path full = fs::weakly_canonical(base / relative, error);
    if (error) {
        return std::nullopt;
    }
    const fs::path inside = full.lexically_relative(base);
    // A name that resolves to the folder itself gives "." and is refused. A name outside the
    // folder starts with "..".
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
        return std::nullopt;
    }
    return full;
}

std::size_t xml_tag_end(std::string_view element)
{
    bool quoted = false;
    for (std::size_t i = 0; i < element.size(); ++i) {
        if (element[i] == '"') {
            quoted = !quoted;
        } else if (element[i] == '>' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string_view xml_tag_name(std::string_view element)
{
    // The search starts at 1, so the "/" that leads a closing tag stays in the name.
    return element.substr(0, element.find_first_of(" \t\r\n/>", 1));
}

bool xml_empty_element(std::string_view element)
{
    const std::size_t end = xml_tag_end(element);
    return end != std::string_view::npos && end > 0 && element[end - 1] == '/';
}

std::string xml_attribute(std::string_view element, std::string_view name)
{
    const std::string_view tag = element.substr(0, xml_tag_end(element));
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const std::size_t after = at + name.size();
        // A blank must come before the name, so "name" does not match inside "draw:name". The "="
        // must follow the name directly, and the value ends at the same kind of quote that opened
        // it.
        const bool starts = at > 0 && is_space(tag[at - 1]);
        if (starts && after + 1 < tag.size() && tag[after] == '=' &&
            (tag[after + 1] == '"' || tag[after + 1] == '\'')) {
            const std::size_t close = tag.find(tag[after + 1], after + 2);
            if (close == std::string_view::npos) {
                return {};
            }
            return decode_xml_entities(tag.substr(after + 2, close - after - 2));
        }
        at = after;
    }
    return {};
}

std::vector<std::string> cut_text(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "<=" lets a piece that ends at the text's end be taken. After it start becomes size + 1, and
    // "a,,b" gives "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace tivaro
