#include "platform/sys/svg_size.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace tivaro {

namespace {

constexpr double PointsPerPixel = 0.75;  // 72 points an inch, 96 pixels

bool is_xml_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_xml_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_xml_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A number at the start of text (an optional sign, digits with a point, an exponent), taken off
// the text; none when no number starts there.
std::optional<double> take_number(std::string_view& text)
{
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return negative ? -value : value;
}

// A length attribute as a number of pixels; none for a percentage (the converter then turns to
// the viewBox), unreadable for a unit not read here and for no number at all.
struct Length {
    std::optional<double> pixels;  // its value, unless left out or in percent
    bool unreadable = false;       // there, but in no form read here
};

Length parse_length(std::optional<std::string_view> attribute)
{
    Length length;
    if (!attribute) {
        return length;
    }
    std::string_view text = trimmed(*attribute);
    const std::optional<double> number = take_number(text);
    if (!number) {
        length.unreadable = true;
        return length;
    }
    std::string unit(text);
    for (char& c : unit) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (unit == "%") {
        return length;
    }
    // The converter's font size is 12 pixels, an ex half of it.
    const struct {
        const char* name;
        double pixels;
    } units[] = {
        {"", 1.0},           {"px", 1.0},        {"pt", 96.0 / 72.0}, {"pc", 16.0}, {"in", 96.0},
        {"cm", 96.0 / 2.54}, {"mm", 9.6 / 2.54}, {"em", 12.0},        {"ex", 6.0},
    };
    for (const auto& u : units) {
        if (unit == u.name) {
            length.pixels = *number * u.pixels;
            return length;
        }
    }
    length.unreadable = true;
    return length;
}

// The width and height of a viewBox ("min-x min-y width height", blanks or commas between).
std::optional<SvgSize> parse_view_box(std::optional<std::string_view> attribute)
{
    if (!attribute) {
        return std::nullopt;
    }
    std::string_view text = *attribute;
    std::array<double, 4> values{};
    for (double& value : values) {
        while (!text.empty() && (is_xml_space(text.front()) || text.front() == ',')) {
            text.remove_prefix(1);
        }
        const std::optional<double> number = take_number(text);
        if (!number) {
            return std::nullopt;
        }
        value = *number;
    }
    if (!trimmed(text).empty()) {
        return std::nullopt;
    }
    return SvgSize{values[2], values[3]};
}

// Skips what may come before the root element: blanks, the XML declaration and other processing
// instructions, comments and the document type (with its internal subset). False when the text
// ends first or holds something else.
bool skip_prolog(std::string_view svg, std::size_t& at)
{
    while (true) {
        while (at < svg.size() && is_xml_space(svg[at])) {
            ++at;
        }
        const std::string_view rest = svg.substr(std::min(at, svg.size()));
        std::size_t end = std::string_view::npos;
        if (rest.starts_with("<?")) {
            end = rest.find("?>");
            end = end == std::string_view::npos ? end : end + 2;
        } else if (rest.starts_with("<!--")) {
            end = rest.find("-->");
            end = end == std::string_view::npos ? end : end + 3;
        } else if (rest.starts_with("<!DOCTYPE")) {
            const std::size_t subset = rest.find('[');
            const std::size_t close = rest.find('>');
            std::size_t from = 0;
            if (subset != std::string_view::npos && subset < close) {
                from = rest.find(']', subset);
            }
            end = from == std::string_view::npos ? from : rest.find('>', from);
            end = end == std::string_view::npos ? end : end + 1;
        } else {
            return rest.starts_with("<");
        }
        if (end == std::string_view::npos) {
            return false;
        }
        at += end;
    }
}

bool is_name_end(char c)
{
    return is_xml_space(c) || c == '/' || c == '>' || c == '=';
}

// The attributes of the root element that give its size.
struct RootSize {
    std::optional<std::string_view> width;
    std::optional<std::string_view> height;
    std::optional<std::string_view> view_box;
};

// Reads the root element's tag from "<" at `at`; none when it is no svg element or its tag is
// not well-formed or holds a reference to an entity in a size.
std::optional<RootSize> read_root(std::string_view svg, std::size_t at)
{
    std::size_t i = at + 1;
    const std::size_t name_start = i;
    while (i < svg.size() && !is_name_end(svg[i])) {
        ++i;
    }
    const std::string_view name = svg.substr(name_start, i - name_start);
    if (name != "svg" && !name.ends_with(":svg")) {
        return std::nullopt;
    }
    RootSize root;
    while (true) {
        while (i < svg.size() && is_xml_space(svg[i])) {
            ++i;
        }
        if (i >= svg.size()) {
            return std::nullopt;
        }
        if (svg[i] == '>' || svg[i] == '/') {
            return root;
        }
        const std::size_t key_start = i;
        while (i < svg.size() && !is_name_end(svg[i])) {
            ++i;
        }
        const std::string_view key = svg.substr(key_start, i - key_start);
        while (i < svg.size() && is_xml_space(svg[i])) {
            ++i;
        }
        if (key.empty() || i >= svg.size() || svg[i] != '=') {
            return std::nullopt;
        }
        ++i;
        while (i < svg.size() && is_xml_space(svg[i])) {
            ++i;
        }
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) {
            return std::nullopt;
        }
        const std::size_t close = svg.find(svg[i], i + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view value = svg.substr(i + 1, close - i - 1);
        i = close + 1;
        std::optional<std::string_view>* slot = key == "width"     ? &root.width
                                                : key == "height"  ? &root.height
                                                : key == "viewBox" ? &root.view_box
                                                                   : nullptr;
        if (slot != nullptr) {
            if (value.find('&') != std::string_view::npos) {
                return std::nullopt;
            }
            *slot = value;
        }
    }
}

bool positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

std::optional<SvgSize> svg_own_size(std::string_view svg)
{
    std::size_t at = 0;
    if (svg.starts_with("\xEF\xBB\xBF")) {
        at = 3;
    }
    if (!skip_prolog(svg, at)) {
        return std::nullopt;
    }
    const std::optional<RootSize> root = read_root(svg, at);
    if (!root) {
        return std::nullopt;
    }
    const Length width = parse_length(root->width);
    const Length height = parse_length(root->height);
    if (width.unreadable || height.unreadable) {
        return std::nullopt;
    }
    const std::optional<SvgSize> box = parse_view_box(root->view_box);
    const bool box_usable = box && positive(box->width) && positive(box->height);
    SvgSize pixels;
    if (width.pixels && height.pixels) {
        pixels = {*width.pixels, *height.pixels};
    } else if (width.pixels && box_usable) {
        pixels = {*width.pixels, *width.pixels * box->height / box->width};
    } else if (height.pixels && box_usable) {
        pixels = {*height.pixels * box->width / box->height, *height.pixels};
    } else if (box_usable) {
        pixels = *box;
    } else {
        return std::nullopt;
    }
    if (!positive(pixels.width) || !positive(pixels.height)) {
        return std::nullopt;
    }
    return SvgSize{pixels.width * PointsPerPixel, pixels.height * PointsPerPixel};
}

}  // namespace tivaro
