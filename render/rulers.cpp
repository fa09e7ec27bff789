// The rulers along the top and left edges of the page image and the marks of the selected
// object on them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/units.h"
#include "render/object_frame.h"
#include "render/overlay_marks.h"
#include "render/overlays.h"

namespace tivaro {

namespace {

using namespace overlay;

// Breadth of a ruler band, and the line on which its labels are centred.
constexpr double RulerBreadth = 12.0;
constexpr double LabelLine = 6.0;
constexpr double LabelSize = 10.0;
// The labels do not follow the page size: the top ruler always counts 60 steps, the left 90.
constexpr int TopLabels = 60;
constexpr int LeftLabels = 90;

void draw_bands(cairo_t* cr, const Document& doc)
{
    cairo_save(cr);
    set_colour(cr, RulerBand);
    cairo_rectangle(cr, 0.0, 0.0, doc.PageWidth, RulerBreadth);
    cairo_fill(cr);
    // The corner square where the bands meet is painted twice, and comes out darker.
    set_colour(cr, RulerBand);
    cairo_rectangle(cr, 0.0, 0.0, RulerBreadth, doc.PageHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Which box the ruler marks show for a kind: its working sizes or its extents.
struct MarkBoxEntry {
    ObjectKind kind;
    bool box_from_extents;
};

constexpr std::array<MarkBoxEntry, 12> MarkBoxTable = {{
    {ObjectKind::Cell, false},
    {ObjectKind::MagnetV, false},
    {ObjectKind::MagnetH, false},
    {ObjectKind::Polyline, false},
    {ObjectKind::CustomShape, false},
    {ObjectKind::Text, true},
    {ObjectKind::Picture, true},
    {ObjectKind::Line, true},
    {ObjectKind::Rectangle, true},
    {ObjectKind::Svg, true},
    {ObjectKind::Circle, true},
    {ObjectKind::Ellipse, true},
}};

// A record of no drawn kind (such as "path") is marked by its stored box.
bool marks_extents(const ObjectRecord& r)
{
    const ObjectKinds kinds = kinds_of(r);
    for (const MarkBoxEntry& entry : MarkBoxTable) {
        if (kinds.has(entry.kind)) {
            return entry.box_from_extents;
        }
    }
    return false;
}

// How far a label's glyphs reach from the point they are centred on: the widest label, four
// digits, is well under four times its size long, and reaches half of that either way.
constexpr double LabelReach = 2.0 * LabelSize;

// Where labels are to be set: the part of the drawing space that the clip lets through and, for
// a region render, the region's boxes. A region render draws the rulers in a band of rows across
// the page but needs them right only in the strips that changed; labels wholly outside those
// need not be set at all.
class LabelArea {
public:
    LabelArea(cairo_t* cr, const cairo_region_t* region) : cr_(cr), region_(region)
    {
        cairo_clip_extents(cr, &x1_, &y1_, &x2_, &y2_);
    }

    // Within the clip's rows, whatever the label's length: how the unit's name is tested, which
    // a document may spell long.
    bool in_rows(double y) const { return y + LabelReach > y1_ && y - LabelReach < y2_; }

    bool reaches_label(double x, double y) const
    {
        if (!(in_rows(y) && x + LabelReach > x1_ && x - LabelReach < x2_)) {
            return false;
        }
        if (region_ == nullptr) {
            return true;
        }
        double left = x - LabelReach;
        double top = y - LabelReach;
        double right = x + LabelReach;
        double bottom = y + LabelReach;
        cairo_user_to_device(cr_, &left, &top);
        cairo_user_to_device(cr_, &right, &bottom);
        const int box_left = static_cast<int>(std::floor(std::min(left, right)));
        const int box_top = static_cast<int>(std::floor(std::min(top, bottom)));
        const cairo_rectangle_int_t box{box_left, box_top,
                                        static_cast<int>(std::ceil(std::max(left, right))) - box_left + 1,
                                        static_cast<int>(std::ceil(std::max(top, bottom))) - box_top + 1};
        return cairo_region_contains_rectangle(region_, &box) != CAIRO_REGION_OVERLAP_OUT;
    }

private:
    cairo_t* cr_;
    const cairo_region_t* region_;
    double x1_ = 0.0, y1_ = 0.0, x2_ = 0.0, y2_ = 0.0;
};

// A label's text: its number in decimal digits.
struct LabelText {
    std::array<char, 16> chars{};

    explicit LabelText(int number)
    {
        char* const end = std::to_chars(chars.data(), chars.data() + chars.size() - 1, number).ptr;
        *end = '\0';
    }
    const char* c_str() const { return chars.data(); }
};

void draw_mark(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& colour)
{
    cairo_save(cr);
    set_colour(cr, colour);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void draw_rulers(const DrawContext& dc, const cairo_region_t* region)
{
    cairo_t* cr = dc.cr;
    if (dc.options.hide_ruler || cr == nullptr) {
        return;
    }
    draw_bands(cr, dc.doc);

    const std::string unit(text_of(dc.doc.ObjectTable[0].unit));
    const int step = unit.find("pt") != std::string::npos ? 25 : 1;
    const LabelArea area(cr, region);
    cairo_save(cr);
    set_label_font(cr, LabelSize, Black);
    if (area.in_rows(LabelLine)) {
        show_label(cr, 10.0, LabelLine, 0.0, unit.c_str(), dc.labels);
    }

    for (int k = 1; k <= TopLabels; ++k) {
        const double x = unit_to_points(unit, static_cast<float>(k * step));
        if (area.reaches_label(x, LabelLine)) {
            show_label(cr, x, LabelLine, 0.0, LabelText(k * step).c_str(), dc.labels);
        }
    }
    // The left labels read upwards.
    for (int k = 1; k <= LeftLabels; ++k) {
        const double y = unit_to_points(unit, static_cast<float>(k * step));
        if (area.reaches_label(LabelLine, y)) {
            show_label(cr, LabelLine, y, 270.0, LabelText(k * step).c_str(), dc.labels);
        }
    }
    cairo_restore(cr);
}

double ruler_reach()
{
    // The labels are centred on the band's middle line; their glyphs (with the descender of
    // the unit "pt") stay well inside twice the band's breadth.
    return 2.0 * RulerBreadth;
}

void draw_ruler_marks(const DrawContext& dc, int page)
{
    cairo_t* cr = dc.cr;
    const int selected = dc.doc.SelectedObject;
    if (dc.options.hide_ruler || cr == nullptr || selected <= 0 || selected >= TableSize) {
        return;
    }
    // An object shown on every page is marked on its own page only.
    const ObjectRecord& r = dc.doc.ObjectTable[selected];
    if (r.page != page) {
        return;
    }
    const bool extents = marks_extents(r);
    const int w = cut_to_whole_points((extents ? r.extent_x : r.width) * r.scale);
    const int h = cut_to_whole_points((extents ? r.extent_y : r.height) * r.scale);
    const double x = r.x;
    const double y = r.y;
    const double b = RulerBreadth;

    draw_mark(cr, x, 0.0, x, b, Yellow);
    draw_mark(cr, x + w, 0.0, x + w, b, Yellow);
    draw_mark(cr, 0.0, y, b, y, Yellow);
    draw_mark(cr, 0.0, y + h, b, y + h, Yellow);
    // The centre marks lie on whole halves, cut toward zero.
    const int half_w = w / 2;
    const int half_h = h / 2;
    draw_mark(cr, 0.0, y + half_h, b, y + half_h, Blue);
    draw_mark(cr, x + half_w, 0.0, x + half_w, b, Blue);
}

}  // namespace tivaro
