#include "io/odg_text_layout.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/document.h"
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

// The style that gives a shape its graphic properties: its graphic style, or for a presentation
// object without one its presentation style.
struct ShapeStyle {
    std::string_view family;
    std::string_view name;
};

ShapeStyle shape_style_of(const OdgTextFrame& frame)
{
    if (frame.graphic_style.empty() && !frame.presentation_style.empty()) {
        return {"presentation", frame.presentation_style};
    }
    return {"graphic", frame.graphic_style};
}

std::string shape_property(const OdgImport& odg, const OdgTextFrame& frame, std::string_view key)
{
    const ShapeStyle style = shape_style_of(frame);
    return odg_style_property(odg, style.family, style.name, key);
}

// The padding the shape's style gives, else LibreOffice's: that of its drawings' shapes, none for
// a presentation's objects.
Padding padding_of(const OdgImport& odg, const OdgTextFrame& frame)
{
    const bool presentation = shape_style_of(frame).family == "presentation";
    float values[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string value = shape_property(odg, frame, Paddings[k].key);
        const float fallback = presentation ? 0.0f : odg_length(std::to_string(Paddings[k].centimetres) + "cm");
        values[k] = std::max(0.0f, value.empty() ? fallback : odg_length(value));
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

bool text_box_of(const OdgTextFrame& frame, const ObjectRecord& record, TextBox& box)
{
    box = {record.x, record.y, record.extent_x, record.extent_y, false};
    if (has_type(record, type_words::CustomShape) || has_type(record, type_words::Rectangle)) {
        return true;
    }
    // A custom shape drawn as its outline keeps its box as the polyline's size.
    if (frame.element == "draw:custom-shape" && has_type(record, type_words::Polyline)) {
        box.w = record.width;
        box.h = record.height;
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

// The area inside the box that the text is set in: inside the padding, in the inscribed
// rectangle of an ellipse, or in a custom shape's first text area.
struct TextArea {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

TextArea text_area_of(const OdgImport& odg, const OdgTextFrame& frame, const TextBox& box)
{
    const Padding pad = padding_of(odg, frame);
    TextArea area{box.x, box.y, box.w, box.h};
    if (box.round) {
        const float inner = 0.70710678f;
        area = {box.x + box.w * (1.0f - inner) / 2.0f, box.y + box.h * (1.0f - inner) / 2.0f, box.w * inner,
                box.h * inner};
    } else if (frame.geometry != nullptr && !frame.geometry->text_areas.empty()) {
        const EnhancedGeometry& geometry = *frame.geometry;
        const std::vector<std::string> words = cut_text(geometry.text_areas, ' ');
        if (words.size() >= 4 && geometry.view.width > 0.0f && geometry.view.height > 0.0f) {
            double edge[4];
            for (std::size_t k = 0; k < 4; ++k) {
                const double v = evaluate_formula(geometry, words[k], box.w, box.h);
                edge[k] = k % 2 == 0 ? (v - geometry.view.x) / geometry.view.width * box.w
                                     : (v - geometry.view.y) / geometry.view.height * box.h;
            }
            // The text area turns with the mirrored shape; the text itself is never mirrored.
            if (geometry.mirror_horizontal) {
                std::tie(edge[0], edge[2]) = std::pair(box.w - edge[2], box.w - edge[0]);
            }
            if (geometry.mirror_vertical) {
                std::tie(edge[1], edge[3]) = std::pair(box.h - edge[3], box.h - edge[1]);
            }
            if (edge[2] > edge[0] && edge[3] > edge[1]) {
                area = {box.x + static_cast<float>(edge[0]), box.y + static_cast<float>(edge[1]),
                        static_cast<float>(edge[2] - edge[0]), static_cast<float>(edge[3] - edge[1])};
            }
        }
    }
    area.left += pad.left;
    area.top += pad.top;
    area.width -= pad.left + pad.right;
    area.height -= pad.top + pad.bottom;
    return area;
}

// Whether LibreOffice breaks the text into lines at the width of its area: a text frame unless it
// grows with its text (whatever its wrap option, which LibreOffice's default style sets to
// "no-wrap" for every shape), a custom shape unless told not to, it grows or is Fontwork; the
// older rectangles, ellipses and circles never.
bool wraps(const OdgImport& odg, const OdgTextFrame& frame)
{
    const std::string option = shape_property(odg, frame, "fo:wrap-option");
    if (frame.element == "draw:frame" || frame.text_box) {
        return shape_property(odg, frame, "draw:auto-grow-width") != "true";
    }
    const bool fontwork = frame.geometry != nullptr && frame.geometry->text_path;
    const bool grows = shape_property(odg, frame, "draw:auto-grow-width") == "true";
    return frame.element == "draw:custom-shape" && option != "no-wrap" && !fontwork && !grows;
}

// A frame that shows nothing but its text, upright: its box can be laid where the text is.
bool only_text(const ObjectRecord& record)
{
    return has_type(record, type_words::Rectangle) && record.fill_kind == 0 &&
           (record.line_width == 0 || record.stroke_kind == 0) && record.angle == 0.0f && record.shear_x == 0.0f &&
           record.shear_y == 0.0f && record.mirror_h != 1 && record.mirror_v != 1;
}

// The record that holds the frame's text.
int text_record(const OdgImport& odg, const OdgTextFrame& frame)
{
    return frame.record > 0 && frame.record <= odg.ImportObjectIndex ? frame.record : odg.ImportObjectIndex;
}

// ---------------------------------------------------------------------------------------------
// The text in one record, as far as a record holds it: its lines broken at the area's width, the
// box of a text frame laid where its first line stands.

void set_in_record(OdgImport& odg, const OdgTextFrame& frame, ObjectRecord& record, const TextBox& box,
                   const TextArea& area)
{
    LineMeasure measure(record);
    std::vector<std::string> lines;
    const std::string_view text = text_of(record.text_content);
    const bool wrap = wraps(odg, frame) && area.width > 0.0f;
    // Never wider than the frame draws a line whole.
    const double room = std::min<double>(area.width, box.w - 2.0f * FrameMargin);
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
    if (!frame.text_box || !only_text(record)) {
        return;
    }
    // The first baseline where LibreOffice sets it: the font's ascent below the top of the block
    // of lines, each the font's own height, in the frame inside its padding. The frame draws its
    // first baseline a font size below its top and every further one a font size lower: the box
    // reaches as far as the last line's descent, so nothing is cut off.
    const float fs = static_cast<float>(record.font_size);
    const auto count = static_cast<float>(lines.size());
    const cairo_font_extents_t& font = measure.design();
    const float block = count * static_cast<float>(font.ascent + font.descent);
    float block_top = area.top;
    if (record.text_valign == 1) {
        block_top = area.top + (area.height - block) / 2.0f;
    } else if (record.text_valign == 2) {
        block_top = area.top + area.height - block;
    }
    record.y = block_top + static_cast<float>(font.ascent) - fs;
    record.extent_y = count * fs + static_cast<float>(font.descent) + 1.0f;
    record.text_valign = 0;
    if (area.width > 0.0f) {
        record.x = area.left - FrameMargin;
        record.extent_x = area.width + 2.0f * FrameMargin;
    }
}

// ---------------------------------------------------------------------------------------------
// The text set as LibreOffice sets it, in text frames of one style each.

// The style of a run: the record it is drawn with, and how it measures.
struct RunStyle {
    explicit RunStyle(const ObjectRecord& base) : record(base), measure(record) {}
    ObjectRecord record;
    LineMeasure measure;
};

// The run styles of one text, made as they are first needed: a paragraph's and a span's style
// over the shape's, with or without the bullet that opens a list line.
class RunStyles {
public:
    RunStyles(const OdgImport& odg, const OdgTextFrame& frame, const ObjectRecord& base)
        : odg_(odg), frame_(frame), base_(base)
    {
    }

    std::size_t of(const std::string& paragraph, const std::string& span, bool bullet)
    {
        const auto key = std::make_tuple(paragraph, span, bullet);
        const auto found = index_.find(key);
        if (found != index_.end()) {
            return found->second;
        }
        ObjectRecord record = base_;
        record.text_content[0] = '\0';
        apply_odg_text_styles_to(odg_, record, frame_.graphic_style, frame_.text_style, paragraph, span,
                                 frame_.presentation_style);
        record.bullet_style = bullet ? base_.bullet_style : 4;
        styles_.push_back(std::make_unique<RunStyle>(record));
        index_[key] = styles_.size() - 1;
        return styles_.size() - 1;
    }

    RunStyle& operator[](std::size_t k) { return *styles_[k]; }

private:
    const OdgImport& odg_;
    const OdgTextFrame& frame_;
    const ObjectRecord& base_;
    std::vector<std::unique_ptr<RunStyle>> styles_;
    std::map<std::tuple<std::string, std::string, bool>, std::size_t> index_;
};

// How a paragraph spaces its lines and itself.
struct ParagraphSpacing {
    float above = 0.0f;   // fo:margin-top
    float below = 0.0f;   // fo:margin-bottom
    float left = 0.0f;    // fo:margin-left
    float right = 0.0f;   // fo:margin-right
    float indent = 0.0f;  // fo:text-indent, of its first line
    enum class Rule { Font, Proportional, Fixed, AtLeast, Leading } rule = Rule::Font;
    float value = 0.0f;  // percent for Proportional, points for the others
};

float length_or_zero(const std::string& value)
{
    return value.empty() ? 0.0f : odg_length(value);
}

ParagraphSpacing spacing_of(const OdgImport& odg, const OdgTextFrame& frame, std::string_view paragraph)
{
    const OdgTextStyleNames names{paragraph, frame.text_style, frame.presentation_style, frame.graphic_style};
    ParagraphSpacing spacing;
    spacing.above = std::max(0.0f, length_or_zero(odg_paragraph_property(odg, names, "fo:margin-top")));
    spacing.below = std::max(0.0f, length_or_zero(odg_paragraph_property(odg, names, "fo:margin-bottom")));
    spacing.left = length_or_zero(odg_paragraph_property(odg, names, "fo:margin-left"));
    spacing.right = length_or_zero(odg_paragraph_property(odg, names, "fo:margin-right"));
    spacing.indent = length_or_zero(odg_paragraph_property(odg, names, "fo:text-indent"));
    const std::string height = odg_paragraph_property(odg, names, "fo:line-height");
    const std::string at_least = odg_paragraph_property(odg, names, "style:line-height-at-least");
    const std::string leading = odg_paragraph_property(odg, names, "style:line-spacing");
    if (!height.empty() && height != "normal") {
        if (contains(height, "%")) {
            spacing.rule = ParagraphSpacing::Rule::Proportional;
            spacing.value = std::clamp(parse_number(height), 1.0f, 1000.0f);
        } else {
            spacing.rule = ParagraphSpacing::Rule::Fixed;
            spacing.value = std::max(0.0f, odg_length(height));
        }
    } else if (!at_least.empty()) {
        spacing.rule = ParagraphSpacing::Rule::AtLeast;
        spacing.value = std::max(0.0f, odg_length(at_least));
    } else if (!leading.empty()) {
        spacing.rule = ParagraphSpacing::Rule::Leading;
        spacing.value = odg_length(leading);
    }
    return spacing;
}

// A stretch of a set line in one style.
struct Piece {
    std::size_t style = 0;
    std::string text;
    double x = 0.0;  // from the line's start
    double width = 0.0;
};

// A line as set: its pieces, its ascent and height as its paragraph spaces it.
struct SetLine {
    std::vector<Piece> pieces;
    double width = 0.0;
    double ascent = 0.0;
    double height = 0.0;
    std::size_t line = 0;  // the line read that it comes from
    bool first = false;    // the first line set of its line read
};

// A word of a run with the blanks that follow it.
struct Word {
    std::size_t style = 0;
    std::string text;
};

std::vector<Word> words_of(const OdgTextLine& line, RunStyles& styles)
{
    std::vector<Word> words;
    for (std::size_t r = 0; r < line.runs.size(); ++r) {
        const OdgTextRun& run = line.runs[r];
        const std::size_t style = styles.of(line.paragraph, run.span, false);
        std::size_t i = 0;
        while (i < run.text.size()) {
            std::size_t end = run.text.find(' ', i);
            end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
            end = end == std::string::npos ? run.text.size() : end;
            words.push_back({style, run.text.substr(i, end - i)});
            i = end;
        }
    }
    if (line.bulleted && !words.empty()) {
        words.front().style = styles.of(line.paragraph, line.runs.front().span, true);
    }
    return words;
}

std::string without_trailing_blanks(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Breaks a line read into lines set at room (infinite: no breaking), where LibreOffice breaks
// them: between words, and inside a word only where it alone is wider than the room.
std::vector<std::vector<Word>> break_line(const std::vector<Word>& words, double first_room, double room,
                                          RunStyles& styles)
{
    std::vector<std::vector<Word>> lines(1);
    double used = 0.0;
    const auto room_now = [&] { return lines.size() == 1 ? first_room : room; };
    for (const Word& word : words) {
        LineMeasure& measure = styles[word.style].measure;
        const double ink = measure.width(without_trailing_blanks(word.text));
        if (lines.back().empty() || used + ink <= room_now()) {
            if (lines.back().empty() && ink > room_now() && word.text.size() > 1) {
                // The longest starts of the word that fit, one character at least each.
                std::string rest = word.text;
                while (!rest.empty() && measure.width(without_trailing_blanks(rest)) > room_now()) {
                    const std::size_t low = longest_fitting_start(rest, room_now(), measure);
                    lines.back().push_back({word.style, rest.substr(0, low)});
                    lines.emplace_back();
                    rest.erase(0, low);
                }
                used = 0.0;
                if (!rest.empty()) {
                    lines.back().push_back({word.style, rest});
                    used = measure.width(rest);
                }
                continue;
            }
            lines.back().push_back(word);
            used += measure.width(word.text);
        } else {
            lines.emplace_back();
            lines.back().push_back(word);
            used = measure.width(word.text);
        }
    }
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The words of a set line joined into pieces of one style each, measured, the blanks at its end
// left out.
SetLine set_line(const std::vector<Word>& words, RunStyles& styles)
{
    SetLine line;
    for (const Word& word : words) {
        if (line.pieces.empty() || line.pieces.back().style != word.style) {
            line.pieces.push_back({word.style, {}, 0.0, 0.0});
        }
        line.pieces.back().text += word.text;
    }
    if (!line.pieces.empty()) {
        line.pieces.back().text = without_trailing_blanks(line.pieces.back().text);
        if (line.pieces.back().text.empty()) {
            line.pieces.pop_back();
        }
    }
    for (Piece& piece : line.pieces) {
        piece.x = line.width;
        piece.width = styles[piece.style].measure.width(piece.text);
        line.width += piece.width;
    }
    return line;
}

// The line's ascent and height: those of its largest fonts (of the paragraph's own font when it
// is empty), as the paragraph's line height makes them.
void space_line(SetLine& line, std::size_t empty_style, const ParagraphSpacing& spacing, RunStyles& styles)
{
    double ascent = 0.0;
    double descent = 0.0;
    if (line.pieces.empty()) {
        const cairo_font_extents_t& font = styles[empty_style].measure.design();
        ascent = font.ascent;
        descent = font.descent;
    }
    for (const Piece& piece : line.pieces) {
        const cairo_font_extents_t& font = styles[piece.style].measure.design();
        ascent = std::max(ascent, font.ascent);
        descent = std::max(descent, font.descent);
    }
    const double natural = ascent + descent;
    double extra = 0.0;
    switch (spacing.rule) {
    case ParagraphSpacing::Rule::Font: break;
    case ParagraphSpacing::Rule::Proportional: extra = natural * (spacing.value / 100.0 - 1.0); break;
    case ParagraphSpacing::Rule::Fixed: extra = spacing.value - natural; break;
    case ParagraphSpacing::Rule::AtLeast: extra = std::max(0.0, spacing.value - natural); break;
    case ParagraphSpacing::Rule::Leading: extra = spacing.value; break;
    }
    // LibreOffice gives the difference to the ascent: the line's text moves down or up in it.
    line.ascent = std::max(0.0, ascent + extra);
    line.height = std::max(0.0, natural + extra);
}

// A text frame of one piece: its text in its style, upright, its first baseline at baseline.
ObjectRecord piece_record(const ObjectRecord& base, const RunStyle& style, const Piece& piece, double x,
                          double baseline)
{
    ObjectRecord record = style.record;
    record.fill_pixels = {};
    record.line_pixels = {};
    record.fill_pixels_w = record.fill_pixels_h = 0.0f;
    record.line_pixels_w = record.line_pixels_h = 0.0f;
    set_text(record.type_word, type_words::Rectangle);
    set_text(record.path, "-");
    set_text(record.fill_picture, "-");
    set_text(record.line_picture, "-");
    set_text(record.text_content, piece.text, TextFit::Cut);
    record.fill_kind = 0;
    record.stroke_kind = 0;
    record.line_width = 0;
    record.dash_style = 0;
    record.start_marker = 0;
    record.end_marker = 0;
    record.corner_radius = 0;
    record.shape_kind = 0;
    record.mirror_h = record.mirror_v = 0;
    record.shear_x = record.shear_y = 0.0f;
    record.angle = 0.0f;
    record.scale = 1.0f;
    record.text_align = 0;
    record.text_valign = 0;
    record.page = base.page;
    record.all_pages = base.all_pages;
    const double fs = record.font_size;
    // The frame draws a left-aligned line FrameMargin inside its box (its box an even number of
    // points wide, so that its middle is whole), its first baseline a font size below its top.
    record.x = static_cast<float>(x - FrameMargin);
    record.y = static_cast<float>(baseline - fs);
    const double wide = std::ceil((piece.width + 2.0 * FrameMargin + 2.0) / 2.0) * 2.0;
    record.extent_x = static_cast<float>(std::min(wide, static_cast<double>(MaxOdgLength)));
    record.extent_y = static_cast<float>(std::ceil(fs + style.measure.design().descent + 1.0));
    record.width = record.extent_x;
    record.height = record.extent_y;
    return record;
}

// The pieces turned with the shape about its middle (cx, cy) by angle degrees.
void turn_with_shape(ObjectRecord& record, float angle, double cx, double cy)
{
    if (angle == 0.0f) {
        return;
    }
    const double a = angle * DegToRad;
    const double px = record.x + record.extent_x / 2.0 - cx;
    const double py = record.y + record.extent_y / 2.0 - cy;
    const double tx = cx + px * std::cos(a) - py * std::sin(a);
    const double ty = cy + px * std::sin(a) + py * std::cos(a);
    record.x = static_cast<float>(tx - record.extent_x / 2.0);
    record.y = static_cast<float>(ty - record.extent_y / 2.0);
    record.angle = angle;
}

// Sets the lines into text frames of one style each; false, the record unchanged, when the
// table has no room for them.
bool set_in_pieces(OdgImport& odg, const OdgTextFrame& frame, const TextBox& box, const TextArea& area)
{
    ObjectRecord& base = odg.ObjectTable[text_record(odg, frame)];
    const std::vector<OdgTextLine>& lines_read = frame.text->lines;
    RunStyles styles(odg, frame, base);
    const bool wrap = wraps(odg, frame) && area.width > 0.0f;
    const double infinite = std::numeric_limits<double>::infinity();

    std::vector<SetLine> lines;
    std::vector<ParagraphSpacing> spacings;
    for (std::size_t k = 0; k < lines_read.size(); ++k) {
        const OdgTextLine& read = lines_read[k];
        spacings.push_back(spacing_of(odg, frame, read.paragraph));
        const ParagraphSpacing& spacing = spacings.back();
        const double room = area.width - spacing.left - spacing.right;
        const double first_room = room - (read.opens_paragraph ? spacing.indent : 0.0f);
        const std::vector<std::vector<Word>> broken =
            break_line(words_of(read, styles), wrap ? first_room : infinite, wrap ? room : infinite, styles);
        const std::size_t empty_style = styles.of(read.paragraph, {}, false);
        for (std::size_t b = 0; b < broken.size(); ++b) {
            SetLine line = set_line(broken[b], styles);
            line.line = k;
            line.first = b == 0;
            space_line(line, empty_style, spacing, styles);
            lines.push_back(std::move(line));
        }
    }
    std::size_t pieces = 0;
    for (const SetLine& line : lines) {
        pieces += line.pieces.size();
        // A stretch longer than a frame draws whole has no width to place the next one by.
        if (!std::isfinite(line.width)) {
            return false;
        }
    }
    // A text frame that shows nothing itself becomes the first of its lines.
    const bool reuse = frame.text_box && has_type(base, type_words::Rectangle) && base.fill_kind == 0 &&
                       (base.line_width == 0 || base.stroke_kind == 0);
    const int added = static_cast<int>(pieces) - (reuse ? 1 : 0);
    const int room = MaxObjects - odg.RecordsElsewhere - odg.ImportObjectIndex - odg.ElementsAhead;
    if (pieces == 0 || added > room || pieces > static_cast<std::size_t>(MaxObjects)) {
        return false;
    }

    // The block of lines, from the top of its first line: between two paragraphs the larger of
    // the spacing below the one and above the other, as LibreOffice's drawings space them
    // (rather than their sum); below the last its own, but nothing above the first (LibreOffice
    // sets a text's first line at the top of its area, whatever space its paragraph asks above).
    std::vector<double> baselines;
    double y = 0.0;
    double pending_below = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SetLine& line = lines[k];
        const OdgTextLine& read = lines_read[line.line];
        const ParagraphSpacing& spacing = spacings[line.line];
        if (line.first && read.opens_paragraph && k > 0) {
            y += std::max<double>(pending_below, spacing.above);
            pending_below = 0.0;
        }
        baselines.push_back(y + line.ascent);
        y += line.height;
        const bool last_of_read = k + 1 == lines.size() || lines[k + 1].line != line.line;
        if (read.ends_paragraph && last_of_read) {
            pending_below = spacing.below;
        }
    }
    y += pending_below;
    const double block = y;
    double top = area.top;
    const bool grows = shape_property(odg, frame, "draw:auto-grow-height") == "true";
    if (!(grows && block > area.height)) {
        if (base.text_valign == 1) {
            top = area.top + (area.height - block) / 2.0;
        } else if (base.text_valign == 2) {
            top = area.top + area.height - block;
        }
    }

    const double cx = box.x + box.w / 2.0;
    const double cy = box.y + box.h / 2.0;
    const float angle = base.angle;
    std::vector<ObjectRecord> made;
    made.reserve(pieces);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SetLine& line = lines[k];
        const OdgTextLine& read = lines_read[line.line];
        const ParagraphSpacing& spacing = spacings[line.line];
        const double indent = line.first && read.opens_paragraph ? spacing.indent : 0.0;
        const double start = area.left + spacing.left + indent;
        const double avail = area.width - spacing.left - spacing.right - indent;
        double x = start;
        const int align = line.pieces.empty() ? 0 : styles[line.pieces.front().style].record.text_align;
        if (align == 1) {
            x = start + avail - line.width;
        } else if (align == 2) {
            x = start + (avail - line.width) / 2.0;
        }
        for (const Piece& piece : line.pieces) {
            ObjectRecord record = piece_record(base, styles[piece.style], piece, x + piece.x, top + baselines[k]);
            turn_with_shape(record, angle, cx, cy);
            made.push_back(std::move(record));
        }
    }

    std::size_t next = 0;
    if (reuse) {
        base = std::move(made.front());
        next = 1;
    } else {
        base.text_content[0] = '\0';
    }
    for (; next < made.size(); ++next) {
        odg.ObjectTable[++odg.ImportObjectIndex] = std::move(made[next]);
    }
    return true;
}

}  // namespace

void set_odg_text(OdgImport& odg, const OdgTextFrame& frame)
{
    ObjectRecord& record = odg.ObjectTable[text_record(odg, frame)];
    TextBox box;
    if (record.text_content[0] == '\0' || !text_box_of(frame, record, box) || !(box.w > 0.0f) || !(box.h > 0.0f)) {
        return;
    }
    const TextArea area = text_area_of(odg, frame, box);
    // A sheared shape shears its text, which a frame of its own would not.
    const bool upright_text = record.shear_x == 0.0f && record.shear_y == 0.0f;
    if (frame.text != nullptr && !frame.text->lines.empty() && upright_text && set_in_pieces(odg, frame, box, area)) {
        return;
    }
    set_in_record(odg, frame, record, box, area);
}

}  // namespace tivaro
