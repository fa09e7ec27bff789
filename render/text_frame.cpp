#include "render/text_frame.h"

#include <cmath>
#include <optional>

#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "core/working_size.h"
#include "render/dash.h"
#include "render/object_frame.h"
#include "render/paint.h"
#include "render/text_layout.h"
#include "render/text_style.h"

namespace tivaro {

namespace {

enum class TextMode { Glyphs, Outline };

// Margin between a left- or right-aligned line and the box edge.
constexpr double AlignMargin = 4.0;
// Distance of the last baseline from the bottom edge with bottom alignment.
constexpr double BottomMargin = 6.0;
// A line's box of this height or less lies above the line, where its text stays readable.
constexpr int FlatLineHeight = 20;
constexpr double UnderlineShift = 2.0;

// The box of the text in the object's drawing space (centred on its origin, lifted by lift).
struct TextBox {
    double w = 0.0;
    double h = 0.0;
    double lift = 0.0;
};

double line_start(int align, const TextBox& box, double ink_width)
{
    double x = -box.w / 2 + AlignMargin;  // left, and any value the panel does not offer
    if (align == 1) {
        x = box.w / 2 - ink_width - AlignMargin;
    } else if (align == 2) {
        x = -box.w / 2 + (box.w - ink_width) / 2;
    }
    return std::trunc(x);
}

double line_baseline(int valign, const TextBox& box, double fs, int count, int i)
{
    if (valign == 1) {
        // The block counts half a font size more than its lines, for the descent of the last.
        return box.lift - (0.5 * fs + count * fs) / 2 + fs + i * fs;
    }
    if (valign == 2) {
        return box.lift - BottomMargin + box.h / 2 - (count - 1) * fs + i * fs;
    }
    return box.lift - box.h / 2 + fs + i * fs;  // top, and any value the panel does not offer
}

void clip_to(cairo_t* cr, const TextBox& box)
{
    cairo_rectangle(cr, -box.w / 2, box.lift - box.h / 2, box.w, box.h);
    cairo_clip(cr);
}

// The box the text is set in, box_w x box_h scaled by the record; the glyphs of a flat line's
// text lie above the line, where they stay readable.
TextBox text_box_of(const ObjectRecord& record, int box_w, int box_h, TextMode mode)
{
    const double s = record.scale;
    TextBox box{box_w * s, box_h * s, 0.0};
    if (mode == TextMode::Glyphs && kinds_of(record).has(ObjectKind::Line) && box_h <= FlatLineHeight) {
        box.lift = -box_h;
    }
    return box;
}

// The record's drawing space clipped to the text box, for as long as it lives, when a line is
// drawn in a state of its own; nothing when the lines share one. Tests false when the space
// could not be placed.
class LineSpace {
public:
    LineSpace(cairo_t* cr, const ObjectRecord& record, const FramePlacement& placement, const TextBox& box, bool own)
    {
        if (own) {
            space_.emplace(cr, record, placement);
            if (*space_) {
                clip_to(cr, box);
            }
        }
    }

    explicit operator bool() const { return !space_ || static_cast<bool>(*space_); }

private:
    std::optional<ObjectSpace> space_;
};

// A text object's line: its glyph outlines filled and stroked like a shape's path. A text object
// is the last kind drawn: its outline takes the working sizes that all the record's kinds give.
void draw_outline_line(cairo_t* cr, const ObjectRecord& record, const LaidOutLine& line, double x, double y)
{
    const WorkingSize size = kinds_working_size(record);
    add_line_path(cr, line, x, y);
    fill_record_path(cr, record, size);
    apply_dash_style(cr, record.dash_style);
    cairo_set_line_width(cr, static_cast<double>(record.line_width));
    stroke_record_path(cr, record, size);
}

void draw_text_lines(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h, TextMode mode)
{
    cairo_t* cr = dc.cr;
    TextWorkArea& work = dc.text;
    const TextBox box = text_box_of(record, box_w, box_h, mode);
    const FramePlacement placement{record.x + box.w / 2, record.y + box.h / 2};
    const double fs = record.font_size;
    const int count = text_line_count(text_of(record.text_content));

    // Every line is drawn in the same space, so the text is laid out once, in the first. Glyph
    // lines and their underlines are drawn in one state: each line's own would hold the same
    // space, clip, font and text colour, and nothing they draw changes any of it, so the pixels
    // are the same for less work. An outline paints by the record's fill and line, which the
    // next line must start afresh from.
    const bool one_state = mode == TextMode::Glyphs;
    const LineSpace shared(cr, record, placement, box, one_state);
    if (!shared) {
        return;
    }
    TextLayout scratch;
    const TextLayout* layout = nullptr;
    for (int i = 0; i < count; ++i) {
        double x = 0.0;
        double y = 0.0;
        const LaidOutLine* line = nullptr;
        {
            const LineSpace own(cr, record, placement, box, !one_state);
            if (!own) {
                return;
            }
            if (layout == nullptr) {
                layout = &lay_out_text(cr, record, dc.doc.PlainTextLines, work, dc.layouts, scratch);
            } else if (!one_state) {
                set_layout_font(cr, *layout, record);
            }
            if (mode == TextMode::Glyphs) {
                set_text_source(cr, record);
            }
            line = &layout->lines[static_cast<std::size_t>(i)];
            take_line(work, *line);
            if (!line->drawable) {
                continue;
            }
            x = line_start(record.text_align, box, line->extents.width);
            y = line_baseline(valign, box, fs, count, i);
            if (mode == TextMode::Glyphs) {
                show_line(cr, *line, x, y);
            } else {
                draw_outline_line(cr, record, *line, x, y);
            }
        }
        if (!line->utf8.empty() && (record.underline == 1 || record.underline == 2)) {
            const LineSpace own(cr, record, placement, box, !one_state);
            // The underline spans the ink, shifted 2 points to the right.
            stroke_underlines(cr, record, x + UnderlineShift, x + line->extents.width + UnderlineShift, y);
        }
    }
}

}  // namespace

void draw_text_frame(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h)
{
    draw_text_lines(dc, record, valign, box_w, box_h, TextMode::Glyphs);
}

void draw_text_outline(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h)
{
    draw_text_lines(dc, record, valign, box_w, box_h, TextMode::Outline);
}

}  // namespace tivaro
