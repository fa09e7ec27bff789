#include <array>

#include "app/icons/icon_drawings.h"
#include "app/icons/icon_style.h"
#include "app/start_up/icon_paths.h"
#include "render/dash.h"
#include "render/line_marker.h"

namespace tivaro::icons {

namespace {

constexpr int FirstDashSlot = 71;

// A marker button: which marker code it sets, and at which end of the line it sits.
struct MarkerSample {
    int code;
    LineEnd end;
};

// Slots 60 to 70, in file order: arrow, dimension line with arrow, circle, dimension line,
// nothing, square.
constexpr std::array<MarkerSample, FirstDashSlot - FirstLineSampleIcon> MarkerSamples = {{
    {3, LineEnd::Start},
    {3, LineEnd::End},  // arrow-l, arrow-r
    {5, LineEnd::Start},
    {5, LineEnd::End},  // arrow_mas-l, arrow_mas-r
    {1, LineEnd::Start},
    {1, LineEnd::End},  // circle-l, circle-r
    {4, LineEnd::Start},
    {4, LineEnd::End},    // line-l, line-r
    {0, LineEnd::Start},  // nothing
    {2, LineEnd::Start},
    {2, LineEnd::End},  // square-l, square-r
}};

// Slots 71 to 77 (line_1 to line_7): the dash style each file's button sets.
constexpr std::array<int, IconCount - FirstDashSlot> DashSamples = {0, 6, 1, 4, 5, 2, 3};

// Markers grow with the line width; the sample line is 1 unit wide drawn at twice the size, so
// the tallest marker (the dimension line with arrow) stays inside the icon.
constexpr double MarkerScale = 2.0;
constexpr double MarkerLineY = 5.0;
constexpr double MarkerLineStart = 6.0;
constexpr double MarkerLineEnd = 26.0;

void draw_marker_sample(cairo_t* cr, const MarkerSample& sample)
{
    cairo_save(cr);
    cairo_scale(cr, MarkerScale, MarkerScale);
    cairo_move_to(cr, MarkerLineStart, MarkerLineY);
    cairo_line_to(cr, MarkerLineEnd, MarkerLineY);
    set_tint(cr, Ink);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    const bool at_start = sample.end == LineEnd::Start;
    const double x = at_start ? MarkerLineStart : MarkerLineEnd;
    const float direction = at_start ? line_angle(0, 0, 1, 0) : line_angle(1, 0, 0, 0);
    draw_line_end_marker(cr, x, MarkerLineY, direction, sample.code, 1, sample.end);
    cairo_restore(cr);
}

// The dash pattern at its true size (one point to a pixel) on a 3-pixel line.
void draw_dash_sample(cairo_t* cr, int dash_style)
{
    cairo_move_to(cr, 6.0, 12.0);
    cairo_line_to(cr, 58.0, 12.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    apply_dash_style(cr, dash_style);
    stroke_with(cr, Ink, 3.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

}  // namespace

void draw_line_sample_icon(cairo_t* cr, int slot)
{
    if (slot >= FirstLineSampleIcon && slot < FirstDashSlot) {
        draw_marker_sample(cr, MarkerSamples[static_cast<std::size_t>(slot - FirstLineSampleIcon)]);
    } else if (slot >= FirstDashSlot && slot < IconCount) {
        draw_dash_sample(cr, DashSamples[static_cast<std::size_t>(slot - FirstDashSlot)]);
    }
}

}  // namespace tivaro::icons
