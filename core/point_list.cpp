#include "core/point_list.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"

namespace tivaro {
namespace {

// A vertex beyond any page comes from a broken file and would only turn into stray strokes or
// overflow the whole-number arithmetic of the smoothing.
constexpr float FarCoordinate = static_cast<float>(FarValue);

// Splits text at any of the separators, skipping empty pieces. Returns false when done.
bool next_piece(std::string_view& rest, std::string_view separators, std::string_view& piece)
{
    const auto start = rest.find_first_not_of(separators);
    if (start == std::string_view::npos) {
        rest = {};
        return false;
    }
    rest.remove_prefix(start);
    const auto end = rest.find_first_of(separators);
    piece = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return true;
}

// The number at the start of a part, read as a "%g" scan reads it, but always with "." as the
// decimal point. Nothing when the part does not start with a number or the number is not finite.
std::optional<float> leading_number(std::string_view part)
{
    if (!part.empty() && part.front() == '+') {
        part.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::general);
    (void)end;
    if (error != std::errc{} || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool is_near(float v)
{
    return std::isfinite(v) && std::fabs(v) <= FarCoordinate;
}

}  // namespace

int parse_point_list(const Document& doc, int record, PolylineVertices& vertices)
{
    const ObjectRecord& r = doc.ObjectTable[record];
    return parse_point_list(r, stored_working_size(r), vertices);
}

int parse_point_list(const ObjectRecord& r, const WorkingSize& size, PolylineVertices& vertices)
{
    std::string_view entries = text_of(r.path);
    std::string_view entry;
    int n = 0;
    while (n < MaxPolylineVertices && next_piece(entries, ",", entry)) {
        std::string_view x_part;
        std::string_view y_part;
        if (!next_piece(entry, " \t", x_part) || !next_piece(entry, " \t", y_part)) {
            continue;
        }
        const auto x = leading_number(x_part);
        const auto y = leading_number(y_part);
        if (!x || !y) {
            continue;
        }
        PolylineVertex& v = vertices[n];
        v.x = ((*x - size.extent_x) - size.width / 2.0f) * r.scale;
        v.y = ((*y - size.extent_y) - size.height / 2.0f) * r.scale;
        if (!is_near(v.x) || !is_near(v.y)) {
            continue;
        }
        v.smoothed = x_part.find('C') != std::string_view::npos;
        v.starts_piece = n > 0 && x_part.find('M') != std::string_view::npos;
        v.closed = y_part.back() == '-';
        ++n;
    }
    return n;
}

std::string format_point_list_entry(float x, float y, bool smoothed, bool closed, bool starts_piece)
{
    // %g: six significant digits; to_chars gives the same digits with "." in every locale.
    char buffer[64];
    char* p = buffer;
    char* const end = buffer + sizeof buffer;
    p = std::to_chars(p, end, static_cast<double>(x), std::chars_format::general, 6).ptr;
    *p++ = starts_piece ? 'M' : (smoothed ? 'C' : 'L');
    *p++ = ' ';
    p = std::to_chars(p, end, static_cast<double>(y), std::chars_format::general, 6).ptr;
    *p++ = closed ? '-' : '_';
    *p++ = ',';
    return std::string(buffer, p);
}

bool append_point_list_entry(ObjectRecord& record, std::string_view entry)
{
    std::string list(text_of(record.path));
    list += entry;
    return set_text(record.path, list, TextFit::Refuse);
}

}  // namespace tivaro
