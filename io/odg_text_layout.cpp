#include "io/odg_text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/text_lines.h"
#include "core/type_words.h"
#include "io/line_wrap.h"
#include "io/odg_styles.h"

namespace tivaro {
namespace {

// The margin the text frame keeps between a left- or right-aligned line and its box.
constexpr float FrameMargin = 4.0f;

// LibreOffice's padding of a shape's text when its style names none, in centimetres.
constexpr struct {
    std::string_view key;
    float centimetres;
} Paddings[] = {
    {"fo:padding-left", 0.25f},
    {"fo:padding-top", 0.125f},
    {"fo:padding-right", 0.25f},
    {"fo:padding-bottom", 0.125f},
};

struct Padding {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

Padding padding_of(const OdgImport& odg, std::string_view style)
{
    float values[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string value = odg_style_property(odg, "graphic", style, Paddings[k].key);
        values[k] = std::max(0.0f, value.empty() ? odg_length(std::to_string(Paddings[k].centimetres) + "cm")
                                                 : odg_length(value));
    }
    return {values[0], values[1], values[2], values[3]};
}

// The box a kind draws its text in: x, y, width and height in points.
struct TextBox {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool round = false;  // an ellipse's text stands in the rectangle inside it
};

bool text_box_of(const ObjectRecord& record, TextBox& box)
{
    box = {record.x, record.y, record.extent_x, record.extent_y, false};
    if (has_type(record, type_words::CustomShape) || has_type(record, type_words::Rectangle)) {
        return true;
    }
    if (has_type(record, type_words::Ellipse) || has_type(record, type_words::Circle)) {
        box.round = true;
        if (has_type(record, type_words::Circle)) {
            box.h = box.w;
        }
        return true;
    }
    return false;
}

bool wraps(const OdgImport& odg, std::string_view style)
{
    return odg_style_property(odg, "graphic", style, "fo:wrap-option") != "no-wrap" &&
           odg_style_property(odg, "graphic", style, "draw:auto-grow-width") != "true";
}

// A frame that shows nothing but its text, upright: its box can be laid where the text is.
bool only_text(const ObjectRecord& record)
{
    return has_type(record, type_words::Rectangle) && record.fill_kind == 0 &&
           (record.line_width == 0 || record.stroke_kind == 0) && record.angle == 0.0f && record.shear_x == 0.0f &&
           record.shear_y == 0.0f && record.mirror_h != 1 && record.mirror_v != 1;
}

}  // namespace

void set_odg_text(OdgImport& odg, std::string_view graphic_style, bool text_box)
{
    ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
    TextBox box;
    if (record.text_content[0] == '\0' || !text_box_of(record, box) || !(box.w > 0.0f) || !(box.h > 0.0f)) {
        return;
    }
    const Padding pad = padding_of(odg, graphic_style);
    // An ellipse sets its text in the rectangle inside it.
    const float inner = box.round ? 0.70710678f : 1.0f;
    const float room_w = box.w * inner - pad.left - pad.right;
    LineMeasure measure(record);

    std::vector<std::string> lines;
    const std::string_view text = text_of(record.text_content);
    const bool wrap = wraps(odg, graphic_style) && room_w > 0.0f;
    // Never wider than the frame draws a line whole.
    const double room = std::min<double>(room_w, box.w - 2.0f * FrameMargin);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = lines.size();
        if (wrap) {
            wrap_line(line, room, measure, lines);
        } else {
            lines.emplace_back(line);
        }
        // A continued line that opens with a digit would take a list bullet of its own.
        for (std::size_t k = first + 1; k < lines.size(); ++k) {
            if (record.bullet_style <= 3 && !lines[k].empty() && lines[k][0] >= '0' && lines[k][0] <= '9') {
                lines[k] = " " + lines[k];
            }
        }
    }
    std::string joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        joined += (k > 0 ? "\n" : "") + lines[k];
    }
    if (!set_text(record.text_content, joined, TextFit::Cut)) {
        odg.ImportNotes.text_cut = true;
    }
    if (!text_box || !only_text(record)) {
        return;
    }
    // The first baseline where LibreOffice sets it: the font's ascent below the top of the block
    // of lines, each the font's own height, in the frame inside its padding. The frame draws its
    // first baseline a font size below its top and every further one a font size lower: the box
    // reaches as far as the last line's descent, so nothing is cut off.
    const float fs = static_cast<float>(record.font_size);
    const auto count = static_cast<float>(lines.size());
    const cairo_font_extents_t& font = measure.font();
    const float block = count * static_cast<float>(font.height);
    const float inner_top = box.y + pad.top;
    const float inner_h = box.h - pad.top - pad.bottom;
    float block_top = inner_top;
    if (record.text_valign == 1) {
        block_top = inner_top + (inner_h - block) / 2.0f;
    } else if (record.text_valign == 2) {
        block_top = inner_top + inner_h - block;
    }
    record.y = block_top + static_cast<float>(font.ascent) - fs;
    record.extent_y = count * fs + static_cast<float>(font.descent) + 1.0f;
    record.text_valign = 0;
    if (room_w > 0.0f) {
        record.x = box.x + pad.left - FrameMargin;
        record.extent_x = room_w + 2.0f * FrameMargin;
    }
}

}  // namespace tivaro
