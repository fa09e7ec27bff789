#include "render/text_frame.h"

#include <cmath>
#include <string>

#include "core/document.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "core/type_words.h"
#include "core/working_size.h"
#include "render/dash.h"
#include "render/object_frame.h"
#include "render/paint.h"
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

void draw_text_lines(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h,
                     TextMode mode)
{
    cairo_t* cr = dc.cr;
    TextWorkArea& work = dc.text;
    const std::string_view text = text_of(record.text_content);
    const double s = record.scale;
    TextBox box{box_w * s, box_h * s, 0.0};
    if (mode == TextMode::Glyphs && has_type(record, type_words::Line) &&
        box_h <= FlatLineHeight) {
        box.lift = -box_h;
    }
    const FramePlacement placement{record.x + box.w / 2, record.y + box.h / 2};
    const double fs = record.font_size;
    const int count = text_line_count(text);

    for (int i = 0; i < count; ++i) {
        prepare_text_line(work, text_line_at(text, i), record.quote_style, record.bullet_style,
                          dc.doc.PlainTextLines);
        double x = 0.0;
        double y = 0.0;
        {
            ObjectSpace space(cr, record, placement);
            if (!space) {
                return;
            }
            clip_to(cr, box);
            set_record_font(cr, record);
            if (mode == TextMode::Glyphs) {
                set_text_source(cr, record);
            }
            if (!measure_text_line(cr, work)) {
                continue;
            }
            x = line_start(record.text_align, box, work.TextExtents.width);
            y = line_baseline(valign, box, fs, count, i);
            cairo_move_to(cr, x, y);
            if (mode == TextMode::Glyphs) {
                cairo_show_text(cr, work.TextLine);
            } else {
                // A text object is the last kind drawn: its outline takes the working sizes
                // that all the record's kinds give.
                const WorkingSize size = kinds_working_size(record);
                cairo_text_path(cr, work.TextLine);
                fill_record_path(cr, record, size);
                apply_dash_style(cr, record.dash_style);
                cairo_set_line_width(cr, static_cast<double>(record.line_width));
                stroke_record_path(cr, record, size);
            }
        }
        if (work.TextLine[0] != '\0' && (record.underline == 1 || record.underline == 2)) {
            ObjectSpace space(cr, record, placement);
            clip_to(cr, box);
            // The underline spans the ink, shifted 2 points to the right.
            stroke_underlines(cr, record, x + UnderlineShift,
                              x + work.TextExtents.width + UnderlineShift, y);
        }
    }
}

}  // namespace

void draw_text_frame(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h)
{
    draw_text_lines(dc, record, valign, box_w, box_h, TextMode::Glyphs);
}

void draw_text_outline(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w,
                       int box_h)
{
    draw_text_lines(dc, record, valign, box_w, box_h, TextMode::Outline);
}

}  // namespace tivaro
