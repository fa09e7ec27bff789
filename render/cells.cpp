// Table cells and the text blocks of imported Word pages ("kasten"): an unturned box at the
// cell's page position, sized in units of the font size, and the cell's lines, turned by the
// cell's angle about their block, without clip.
#include <cmath>

#include "core/cell_group.h"
#include "core/document.h"
#include "core/geometry.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "render/dash.h"
#include "render/kinds.h"
#include "render/paint.h"
#include "render/shear_flip.h"
#include "render/text_layout.h"
#include "render/text_style.h"

namespace tivaro {

namespace {

// Space between the cell's left edge and its line block (and, right-aligned, its right edge).
constexpr double CellMargin = 5.0;

// Saves the context state and moves the origin to (x, y) turned by angle degrees; restores it
// when it goes. A placement that is not finite is not made and tests false.
class TurnedOrigin {
public:
    TurnedOrigin(cairo_t* cr, double x, double y, double angle) : cr_(cr)
    {
        cairo_save(cr_);
        const double rotation = angle * DegToRad;
        cairo_matrix_t place;
        cairo_matrix_init_translate(&place, x, y);
        cairo_matrix_rotate(&place, rotation);
        cairo_matrix_t combined;
        cairo_get_matrix(cr_, &combined);
        cairo_matrix_multiply(&combined, &place, &combined);
        if (std::isfinite(rotation) && is_usable_matrix(place) && is_usable_matrix(combined)) {
            cairo_transform(cr_, &place);
            placed_ = true;
        }
    }
    ~TurnedOrigin() { cairo_restore(cr_); }
    TurnedOrigin(const TurnedOrigin&) = delete;
    TurnedOrigin& operator=(const TurnedOrigin&) = delete;

    explicit operator bool() const { return placed_; }

private:
    cairo_t* cr_;
    bool placed_ = false;
};

void draw_cell_box(cairo_t* cr, const ObjectRecord& r, const WorkingSize& size)
{
    const auto [w, h] = cell_box(r, size);
    // The box is laid out about its centre, so that gradients and stretched pictures lie
    // across the cell as they do across every other kind's box.
    TurnedOrigin origin(cr, r.x + w / 2, r.y + h / 2, 0.0);
    if (!origin) {
        return;
    }
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    const auto half_w = static_cast<float>(w / 2);
    const auto half_h = static_cast<float>(h / 2);
    const GradientLine line{-half_w, -half_h, half_w, -half_h};
    const double angle = r.gradient_angle * DegToRad;
    apply_fill_style(cr, r, size, angle, r.fill_kind, paint_colour(r.fill_rgb, r.fill_alpha),
                     paint_colour(r.gradient_rgb1, r.stop1_alpha), paint_colour(r.gradient_rgb2, r.stop2_alpha), line);
    apply_dash_style(cr, r.dash_style);
    cairo_set_line_width(cr, static_cast<double>(r.line_width));
    apply_line_style(cr, r, angle, r.stroke_kind, paint_colour(r.line_rgb, r.line_alpha), line);
}

// Where a line starts in its block: 5 points in from the left edge, 5 from the right edge, or
// centred in the cell; cut to whole points.
double cell_line_start(int align, double cell_w, double ink_width)
{
    double x = 0.0;  // left, and any value the panel does not offer
    if (align == 1) {
        x = cell_w - ink_width - 2 * CellMargin;
    } else if (align == 2) {
        x = (cell_w - ink_width) / 2 - CellMargin;
    }
    return std::trunc(x);
}

void draw_cell_lines(const DrawContext& dc, const ObjectRecord& r, const WorkingSize& size)
{
    cairo_t* cr = dc.cr;
    TextWorkArea& work = dc.text;
    const std::string_view text = text_of(r.text_content);
    const double fs = r.font_size;
    const double cell_w = cell_box(r, size).width;

    // The line block's measures, taken from this cell's text alone.
    const TextBlockMeasures block = split_text_block(work, text);
    double block_w = static_cast<double>(block.longest_line) * fs;
    double block_h = block.line_count * fs;
    if (block_w == 0.0) {
        block_w = fs;
    }
    if (block_h == 0.0) {
        block_h = fs;
    }
    const float corner_x = rotated_corner_x(static_cast<float>(block_w), static_cast<float>(block_h),
                                            static_cast<float>(r.x + CellMargin), r.y, r.angle);
    const float corner_y = rotated_corner_y(static_cast<float>(block_w), static_cast<float>(block_h),
                                            static_cast<float>(r.x + CellMargin), r.y, r.angle);

    // Every line is drawn in the same turned space, so the text is laid out once, in the first.
    TextLayout scratch;
    const TextLayout* layout = nullptr;
    for (int i = 0; i < block.line_count; ++i) {
        const double baseline = (i + 1) * fs;
        double x = 0.0;
        const LaidOutLine* line = nullptr;
        {
            TurnedOrigin origin(cr, corner_x, corner_y, r.angle);
            if (!origin) {
                return;
            }
            if (layout == nullptr) {
                layout = &lay_out_text(cr, r, dc.doc.PlainTextLines, work, dc.layouts, scratch);
            } else {
                set_layout_font(cr, *layout, r);
            }
            set_text_source(cr, r);
            line = &layout->lines[static_cast<std::size_t>(i)];
            take_line(work, *line);
            if (!line->drawable) {
                continue;
            }
            x = cell_line_start(r.text_align, cell_w, line->extents.width);
            show_line(cr, *line, x, baseline);
        }
        if (!line->utf8.empty() && (r.underline == 1 || r.underline == 2)) {
            TurnedOrigin origin(cr, corner_x, corner_y, r.angle);
            if (origin) {
                stroke_underlines(cr, r, x, x + line->extents.width, baseline);
            }
        }
    }
}

}  // namespace

void draw_cells(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    draw_cell_box(dc.cr, r, size);
    draw_cell_lines(dc, r, size);
}

}  // namespace tivaro
