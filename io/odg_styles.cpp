#include "io/odg_styles.h"

#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// The style definitions of one name: each the style's element and its property elements, cut
// at the quotation marks into alternating key and value pieces.
std::vector<std::vector<std::string>> find_style(std::string_view name)
{
    const std::string wanted = "style:name=\"" + std::string(name) + "\"";
    std::vector<std::vector<std::string>> found;
    for (int i = 0; i < XmlElementCount; ++i) {
        const std::string& element = XmlElements[i];
        if (contains(element, "/office:automatic-styles>")) {
            break;
        }
        if (!contains(element, wanted)) {
            continue;
        }
        std::string style_text = element;
        // A style written as an empty element has no properties after it.
        const std::size_t tag_end = element.find('>');
        const bool closed = tag_end != std::string::npos && tag_end > 0 && element[tag_end - 1] == '/';
        for (int k = i + 1; !closed && k < XmlElementCount; ++k) {
            if (contains(XmlElements[k], "/style:style>")) {
                break;
            }
            style_text += XmlElements[k];
        }
        found.push_back(cut_text(style_text, '"'));
    }
    return found;
}

struct NamedValue {
    std::string_view name;
    int value;
};

// Independent tests in this order: a later match wins.
constexpr NamedValue DashNames[] = {
    {"Ultrafine_20_Dotted_20__28_var_29_", 1},
    {"Fine_20_Dashed", 2},
    {"Fine_20_Dashed_20__28_var_29_", 3},
    {"Ultrafine_20_Dashed", 4},
    {"Ultrafine_20_2_20_Dots_20_3_20_Dashes", 5},
    {"Line_20_Style_20_9", 6},
};

constexpr NamedValue MarkerNames[] = {
    {"Circle", 1},
    {"Square", 2},
    {"Arrow", 3},
    {"Dimension_20_Lines", 4},
};

constexpr std::string_view FontFamilies[] = {
    "Andale Mono", "Arial", "Courier New", "Georgia", "Times New Roman",
    "Verdana", "Webdings", "Comic Sans MS", "Impact", "Trebuchet MS",
};

void match_names(std::string_view value, const NamedValue* names, std::size_t count, int& field)
{
    for (std::size_t k = 0; k < count; ++k) {
        if (contains(value, names[k].name)) {
            field = names[k].value;
        }
    }
}

void apply_gradient(ObjectRecord& record, std::string_view name)
{
    for (const GradientRecord& gradient : GradientTable) {
        if (gradient.name != name) {
            continue;
        }
        record.gradient_rgb1 = gradient.rgb1;
        record.gradient_rgb2 = gradient.rgb2;
        record.stop1_alpha = percent_to_alpha(gradient.start_intensity);
        record.stop2_alpha = percent_to_alpha(gradient.end_intensity);
        record.gradient_angle = gradient.angle_tenths / 10 - 90;
        if (contains(gradient.style, "linear")) {
            record.fill_kind = 2;
        }
        if (contains(gradient.style, "radial")) {
            record.fill_kind = 3;
        }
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

}  // namespace

void apply_odg_graphic_style(std::string_view name)
{
    ObjectRecord& record = ObjectTable[ImportObjectIndex];
    for (const std::vector<std::string>& pieces : find_style(name)) {
        set_graphic_defaults(record);
        bool no_stroke = false;
        for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
            const std::string_view key = pieces[t];
            const std::string_view value = pieces[t + 1];
            if (contains(key, "draw:stroke=") && contains(value, "none")) {
                no_stroke = true;
            }
            if (contains(key, "draw:textarea-vertical-align=") && contains(value, "middle")) {
                record.text_valign = 1;
            }
            if (contains(key, "draw:stroke-dash=")) {
                match_names(value, DashNames, std::size(DashNames), record.dash_style);
            }
            if (contains(key, "svg:stroke-color=")) {
                parse_odg_colour(value, record.line_rgb);
            }
            if (contains(key, "draw:fill=")) {
                if (contains(value, "none")) {
                    record.fill_kind = 0;
                }
                if (contains(value, "gradient")) {
                    record.fill_kind = 2;
                }
            }
            if (contains(key, "draw:fill-gradient-name=")) {
                apply_gradient(record, value);
            }
            if (contains(key, "draw:fill-color")) {
                parse_odg_colour(value, record.fill_rgb);
            }
            if (contains(key, "svg:stroke-width=")) {
                // A line thinner than a point is drawn one point wide, and so is ODF's hairline,
                // the width 0 of a line that is drawn.
                const float width = odg_length(value);
                record.line_width = width < 1.0f ? 1 : clamped_int(width, 1, static_cast<int>(MaxOdgLength));
            }
            if (contains(key, "draw:marker-start=")) {
                match_names(value, MarkerNames, std::size(MarkerNames), record.start_marker);
            }
            if (contains(key, "draw:marker-end=")) {
                match_names(value, MarkerNames, std::size(MarkerNames), record.end_marker);
            }
            if (contains(key, "svg:stroke-opacity=")) {
                record.line_alpha = percent_to_alpha(parse_number(value));
            }
            if (contains(key, "draw:opacity=")) {
                record.fill_alpha = percent_to_alpha(parse_number(value));
            }
        }
        // "No line" holds wherever the style states a width.
        if (no_stroke) {
            record.line_width = 0;
        }
    }
}

void apply_odg_text_style(std::string_view name)
{
    ObjectRecord& record = ObjectTable[ImportObjectIndex];
    for (const std::vector<std::string>& pieces : find_style(name)) {
        for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
            const std::string_view key = pieces[t];
            const std::string_view value = pieces[t + 1];
            if (contains(key, "fo:color=")) {
                parse_odg_colour(value, record.text_rgb);
            }
            if (contains(key, "fo:font-family=")) {
                for (std::string_view family : FontFamilies) {
                    if (contains(value, family)) {
                        set_text(record.font_name, family);
                    }
                }
            }
            if (contains(key, "fo:font-size=")) {
                // A relative size ("120%") says nothing about the size in points.
                std::size_t used = 0;
                parse_number(value, &used);
                if (used > 0 && !contains(value, "%")) {
                    record.font_size = clamped_int(odg_length(value, "pt"), 1, MaxOdgFontSize);
                }
            }
            if (contains(key, "fo:text-align=")) {
                if (contains(value, "start")) {
                    record.text_align = 0;
                }
                if (contains(value, "end")) {
                    record.text_align = 1;
                }
                if (contains(value, "center")) {
                    record.text_align = 2;
                }
            }
            if (contains(key, "fo:font-weight=")) {
                record.font_weight = contains(value, "bold") ? 1 : 0;
            }
            if (contains(key, "fo:font-style=")) {
                record.font_slant = contains(value, "italic") ? 1 : 0;
            }
            if (contains(key, "style:text-underline-style=")) {
                record.underline = contains(value, "solid") ? 1 : 0;
            }
            if (contains(key, "style:text-underline-type=")) {
                // "single" keeps the line that the underline style gave.
                if (contains(value, "double")) {
                    record.underline = 2;
                } else if (contains(value, "none")) {
                    record.underline = 0;
                }
            }
        }
    }
}

}  // namespace tivaro
