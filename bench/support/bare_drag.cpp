/*
 * Keeps the picture of one page while one object on it is dragged, with the rulers, the object's
 * selection handles and its marks on the rulers, and repaints only what each step changes. The
 * constructor measures the ruler labels once, finds the box the handles cover, makes three
 * surfaces (the page image, a scratch surface and a window with a border), draws everything and
 * shows it. Each step gathers the boxes before and after the move, redraws them band by band on
 * the scratch surface, copies each band into the image, then shows the changed region in the
 * window. window_shows_image checks the window against the image.
 */
#include "bench/support/bare_drag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tivaro::bench {

namespace {

// The rulers as the program draws them on a page measured in points: bands 12 pixels broad,
// a label every 25 points on the band's middle line, reaching 24 pixels in at most.
constexpr double RulerBreadth = 12.0;
// The labels' middle line: half of the 12-pixel band.
constexpr double LabelLine = 6.0;
constexpr double LabelSize = 10.0;
constexpr int RulerReach = 24;
constexpr int LabelStep = 25;
// With a label every 25 points, the top band is labelled from 25 to 1500 and the left band from 25
// to 2250.
constexpr int TopLabels = 60;
constexpr int LeftLabels = 90;
// The page shown in the window a border's breadth from its corner, and how far around each
// changed box the window is painted anew (a filtered page pixel colours its neighbours).
constexpr int WindowBorder = 2;
constexpr int ShownMargin = 2;
// How far the selection handles reach out of the frame: the dotted frame 3 pixels out, the
// corner squares of 5 pixels outside the corners, their outlines, and the antialiasing.
constexpr int HandleReach = 8;

// The band's alpha of 0.9 lets the page show faintly through the rulers.
constexpr Colour RulerBand{1.0, 0.7, 0.7, 0.9};
constexpr Colour LightBlue{0.7, 0.7, 1.0, 1.0};
constexpr Colour Yellow{1.0, 1.0, 0.0, 1.0};
constexpr Colour Blue{0.0, 0.0, 1.0, 1.0};
constexpr Colour Red{1.0, 0.0, 0.0, 1.0};

void set_colour(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The ink a recording surface took, grown to whole pixels and then by 2 on each side for
// antialiasing. Example: x 10.3, width 5.2 gives x 8 and width 10, covering pixels 8 to 17 around
// the ink's 10.3 to 15.5.
cairo_rectangle_int_t ink_box(cairo_surface_t* recording)
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    return {static_cast<int>(std::floor(x)) - 2, static_cast<int>(std::floor(y)) - 2,
            static_cast<int>(std::ceil(w)) + 4, static_cast<int>(std::ceil(h)) + 4};
}

// True when the box lies partly or wholly in the region.
bool reaches(const cairo_region_t* region, const cairo_rectangle_int_t& box)
{
    return cairo_region_contains_rectangle(region, &box) != CAIRO_REGION_OVERLAP_OUT;
}

void square(cairo_t* cr, double x, double y)
{
    cairo_rectangle(cr, x, y, 5.0, 5.0);
    set_colour(cr, LightBlue);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}

void mark(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& colour)
{
    set_colour(cr, colour);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Drawn around the frame's centre: a dotted red outline 3 pixels outside the frame, a circle of
// radius 5 at the centre, and four 5-pixel squares just outside the corners. For example, the
// top-right square spans w/2 to w/2+5 across and -h/2-5 to -h/2 down.
void draw_handles(cairo_t* cr, const cairo_rectangle_t& frame)
{
    const double w = frame.width;
    const double h = frame.height;
    cairo_save(cr);
    cairo_translate(cr, frame.x + w / 2, frame.y + h / 2);
    cairo_save(cr);
    set_colour(cr, Red);
    const double dot = 1.0;
    cairo_set_dash(cr, &dot, 1, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, -w / 2 - 3, -h / 2 - 3, w + 6, h + 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 5.0, 0, 2 * M_PI);
    set_colour(cr, LightBlue);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    square(cr, w / 2, -h / 2 - 5);
    square(cr, w / 2, h / 2);
    square(cr, -w / 2 - 5, -h / 2 - 5);
    square(cr, -w / 2 - 5, h / 2);
    cairo_restore(cr);
}

// The region's rectangles cut into bands of whole rows across the page, top to bottom, no two
// sharing a row: each is drawn on its own, so that a ruler mark at the top does not make one
// band of every row down to the object.
std::vector<cairo_region_t*> bands_of(const cairo_region_t* region, int width)
{
    // Merging relies on cairo listing a region's rectangles top to bottom. A rectangle that starts
    // at or above the last row's bottom lengthens that row. Example: boxes over rows 0 to 24 and
    // 20 to 40 make one row from 0 to 40, and a box from 100 to 130 starts a new one.
    std::vector<cairo_rectangle_int_t> rows;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(region, i, &box);
        if (!rows.empty() && box.y <= rows.back().y + rows.back().height) {
            cairo_rectangle_int_t& last = rows.back();
            last.height = std::max(last.y + last.height, box.y + box.height) - last.y;
        } else {
            rows.push_back({0, box.y, width, box.height});
        }
    }
    // Each band is a copy of the region cut to one full-width row. The caller owns the copies and
    // must destroy them.
    std::vector<cairo_region_t*> bands;
    for (const cairo_rectangle_int_t& row : rows) {
        bands.push_back(cairo_region_copy(region));
        cairo_region_intersect_rectangle(bands.back(), &row);
    }
    return bands;
}

}  // namespace

BareDrag::BareDrag(BarePage& page, std::size_t dragged, int width, int height)
    : page_(page), dragged_(dragged), width_(width), height_(height)
{
    // The unit label sits before the first number of the top band.
    labels_.push_back({10.0, LabelLine, 0.0, "pt", 0, 0, {}});
    for (int k = 1; k <= TopLabels; ++k) {
        Label label{k * LabelStep * 1.0, LabelLine, 0.0, {}, 0, 0, {}};
        std::snprintf(label.text, sizeof label.text, "%d", k * LabelStep);
        labels_.push_back(label);
    }
    for (int k = 1; k <= LeftLabels; ++k) {
        // Left labels are turned by 3π/2, so they read upwards.
        Label label{LabelLine, k * LabelStep * 1.0, 3 * M_PI / 2, {}, 0, 0, {}};
        std::snprintf(label.text, sizeof label.text, "%d", k * LabelStep);
        labels_.push_back(label);
    }
    // Each label is drawn once on a recording surface. This yields the offsets that centre it on
    // its point and its ink box in page coordinates, so draw_rulers can skip labels that miss a
    // band.
    for (Label& label : labels_) {
        cairo_surface_t* one = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(one);
        cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, LabelSize);
        cairo_translate(cr, label.x, label.y);
        cairo_rotate(cr, label.angle);
        cairo_text_extents_t e;
        cairo_text_extents(cr, label.text, &e);
        label.dx = -e.width / 2;
        label.dy = e.height / 2;
        cairo_move_to(cr, label.dx, label.dy);
        cairo_show_text(cr, label.text);
        cairo_destroy(cr);
        label.box = ink_box(one);
        cairo_surface_destroy(one);
    }
    // handles_ is the frame grown by HandleReach on every side (plus a pixel for rounding up),
    // joined with the object's own box. step moves it together with the object.
    const cairo_rectangle_t frame = page_.frame_of(dragged_);
    const cairo_rectangle_int_t around{static_cast<int>(std::floor(frame.x)) - HandleReach,
                                       static_cast<int>(std::floor(frame.y)) - HandleReach,
                                       static_cast<int>(std::ceil(frame.width)) + 2 * HandleReach + 1,
                                       static_cast<int>(std::ceil(frame.height)) + 2 * HandleReach + 1};
    cairo_region_t* both = cairo_region_create_rectangle(&around);
    cairo_region_union_rectangle(both, &page_.box_of(dragged_));
    cairo_region_get_extents(both, &handles_);
    cairo_region_destroy(both);
    image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    window_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width + 2 * WindowBorder, height + 2 * WindowBorder);
    // The image is drawn whole once, and the window is shown from all of it, so later steps only
    // have to repair changed regions.
    draw_whole(image_);
    const cairo_rectangle_int_t whole{0, 0, width, height};
    cairo_region_t* all = cairo_region_create_rectangle(&whole);
    show(all);
    cairo_region_destroy(all);
}

// The page is only referred to, not owned, so only the three surfaces are freed.
BareDrag::~BareDrag()
{
    cairo_surface_destroy(window_);
    cairo_surface_destroy(scratch_);
    cairo_surface_destroy(image_);
}

void BareDrag::show(const cairo_region_t* region) const
{
    cairo_t* cr = cairo_create(window_);
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(region, i, &box);
        // Each box grows by ShownMargin but stays inside the image. The border then shifts it into
        // the window's coordinates.
        const int left = std::max(box.x - ShownMargin, 0);
        const int top = std::max(box.y - ShownMargin, 0);
        const int right = std::min(box.x + box.width + ShownMargin, width_);
        const int bottom = std::min(box.y + box.height + ShownMargin, height_);
        cairo_rectangle(cr, WindowBorder + left, WindowBorder + top, right - left, bottom - top);
    }
    cairo_clip(cr);
    cairo_translate(cr, WindowBorder, WindowBorder);
    cairo_set_source_surface(cr, image_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // SOURCE replaces the window's pixels inside the clip instead of blending onto what was shown
    // before.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(window_);
}

// With no region every label is drawn. Otherwise only labels whose ink box touches the region are
// drawn, while the band fill is always whole and the clip keeps it in place.
void BareDrag::draw_rulers(cairo_t* cr, const cairo_region_t* region) const
{
    cairo_save(cr);
    set_colour(cr, RulerBand);
    cairo_rectangle(cr, 0, 0, width_, RulerBreadth);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, RulerBreadth, height_);
    cairo_fill(cr);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, LabelSize);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Label& label : labels_) {
        if (region != nullptr && !reaches(region, label.box)) {
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, label.x, label.y);
        cairo_rotate(cr, label.angle);
        cairo_move_to(cr, label.dx, label.dy);
        cairo_show_text(cr, label.text);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void BareDrag::draw_marks(cairo_t* cr) const
{
    const cairo_rectangle_t f = page_.frame_of(dragged_);
    const double b = RulerBreadth;
    // Whole halves place the centre marks on a pixel. Example: width 41 gives 20.
    const double half_w = std::floor(f.width / 2);
    const double half_h = std::floor(f.height / 2);
    cairo_save(cr);
    mark(cr, f.x, 0, f.x, b, Yellow);
    mark(cr, f.x + f.width, 0, f.x + f.width, b, Yellow);
    mark(cr, 0, f.y, b, f.y, Yellow);
    mark(cr, 0, f.y + f.height, b, f.y + f.height, Yellow);
    mark(cr, 0, f.y + half_h, b, f.y + half_h, Blue);
    mark(cr, f.x + half_w, 0, f.x + half_w, b, Blue);
    cairo_restore(cr);
}

// Adds the handles' box and the strips of both rulers where the frame's marks fall. The strips
// start 2 pixels before the frame and run 5 past its width. Example: f.x 100.5 and width 40 give a
// top strip from 98 that is 45 wide.
void BareDrag::add_changing(cairo_region_t* region) const
{
    const cairo_rectangle_t f = page_.frame_of(dragged_);
    const int left = static_cast<int>(std::floor(f.x)) - 2;
    const int top = static_cast<int>(std::floor(f.y)) - 2;
    const cairo_rectangle_int_t top_marks{left, 0, static_cast<int>(std::ceil(f.width)) + 5, RulerReach};
    const cairo_rectangle_int_t left_marks{0, top, RulerReach, static_cast<int>(std::ceil(f.height)) + 5};
    cairo_region_union_rectangle(region, &handles_);
    cairo_region_union_rectangle(region, &top_marks);
    cairo_region_union_rectangle(region, &left_marks);
}

void BareDrag::step(int dx, int dy)
{
    // The region is collected before and after the move, so both the old picture to erase and the
    // new one to draw are repainted.
    cairo_region_t* region = cairo_region_create();
    add_changing(region);
    page_.move(dragged_, dx, dy);
    handles_.x += dx;
    handles_.y += dy;
    add_changing(region);
    const cairo_rectangle_int_t whole{0, 0, width_, height_};
    // Boxes near the edges can reach outside the page. Cutting them to the image keeps bands and
    // copies within bounds.
    cairo_region_intersect_rectangle(region, &whole);
    const cairo_rectangle_int_t top_ruler{0, 0, width_, RulerReach};
    const cairo_rectangle_int_t left_ruler{0, 0, RulerReach, height_};

    for (cairo_region_t* band : bands_of(region, width_)) {
        cairo_rectangle_int_t rows;
        cairo_region_get_extents(band, &rows);
        // Clipped to whole rows and the row above them: cairo shades the first row of a clip
        // and the sides it cuts differently from a whole render.
        const int first = std::max(rows.y - 1, 0);
        cairo_t* cr = cairo_create(scratch_);
        cairo_rectangle(cr, 0, first, width_, rows.y + rows.height - first);
        cairo_clip(cr);
        // The band's own rectangles are filled white, wiping the old drawing before the page is
        // drawn again.
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int i = 0; i < cairo_region_num_rectangles(band); ++i) {
            cairo_rectangle_int_t box;
            cairo_region_get_rectangle(band, i, &box);
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        }
        cairo_fill(cr);
        // Drawn in the same order as draw_whole (page, rulers, handles, marks), so a repaired band
        // matches a whole render.
        page_.draw_reaching(cr, band);
        const bool at_rulers = reaches(band, top_ruler) || reaches(band, left_ruler);
        if (at_rulers) {
            draw_rulers(cr, band);
        }
        if (reaches(band, handles_)) {
            draw_handles(cr, page_.frame_of(dragged_));
        }
        if (at_rulers) {
            draw_marks(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(scratch_);

        // The band copied into the image, pixel for pixel.
        cr = cairo_create(image_);
        for (int i = 0; i < cairo_region_num_rectangles(band); ++i) {
            cairo_rectangle_int_t box;
            cairo_region_get_rectangle(band, i, &box);
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        }
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, scratch_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_region_destroy(band);
    }
    // The whole changed region is shown at once, after every band is in the image.
    show(region);
    cairo_region_destroy(region);
}

// Compares row by row, 4 bytes a pixel for ARGB32. The window's rows are offset by the border in
// both directions, and the method returns false at the first row that differs.
bool BareDrag::window_shows_image() const
{
    cairo_surface_flush(image_);
    const int stride = cairo_image_surface_get_stride(image_);
    const int window_stride = cairo_image_surface_get_stride(window_);
    const unsigned char* const page = cairo_image_surface_get_data(image_);
    const unsigned char* const shown =
        cairo_image_surface_get_data(window_) + WindowBorder * window_stride + WindowBorder * 4;
    for (int row = 0; row < height_; ++row) {
        if (!std::equal(page + row * stride, page + row * stride + width_ * 4, shown + row * window_stride)) {
            return false;
        }
    }
    return true;
}

// The full render used by the constructor, in the order step's bands repeat.
void BareDrag::draw_whole(cairo_surface_t* target) const
{
    cairo_t* cr = cairo_create(target);
    page_.draw(cr);
    draw_rulers(cr, nullptr);
    draw_handles(cr, page_.frame_of(dragged_));
    draw_marks(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

}  // namespace tivaro::bench
