/*
 * Draws the 28 tool and page icons, slots 0 to 27. draw_tool_icon checks the slot and picks the
 * drawing from a table whose position is the slot number. It brackets the call with cairo_save and
 * cairo_restore, so the caps, joins, dashes, fill rules, operators and matrices a drawing sets
 * stay inside its own icon. The drawings are built from the small path helpers here and the shared
 * style helpers.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "app/icons/icon_drawings.h"
#include "app/icons/icon_style.h"
#include "render/dash.h"
#include "render/shape_paths.h"

namespace tivaro::icons {

namespace {

constexpr double Pi = std::numbers::pi;

void rect_path(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
}

// Starts a new sub-path first, so the circle gets no line joined to it from the current point.
void circle_path(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * Pi);
}

// Strokes the segment at once, so each call is its own stroke with its own tint and width.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Tint tint, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke_with(cr, tint, width);
}

// Short horizontal strokes standing for lines of text.
void text_lines(cairo_t* cr, double x, double y, double w, int count, double gap)
{
    // Every third line (i = 2, 5, ...) is drawn at 60 percent width, like the end of a paragraph;
    // with w 10 that line is 6 long.
    for (int i = 0; i < count; ++i) {
        const double width = (i % 3 == 2) ? w * 0.6 : w;
        line(cr, x, y + i * gap, x + width, y + i * gap, Muted, 1.5);
    }
}

// A landscape picture: sky, a sun and two hills, in a paper frame.
void picture(cairo_t* cr, double x, double y, double w, double h)
{
    // The frame comes first, then the sky inset by 2 on every side, so the frame shows as a border
    // around it.
    rect_path(cr, x, y, w, h);
    fill_and_outline(cr, Paper, Ink);
    rect_path(cr, x + 2, y + 2, w - 4, h - 4);
    set_tint(cr, AccentLight);
    cairo_fill(cr);
    // The sun sits 72 percent across and 32 percent down, with a radius of 14 percent of the
    // height; in draw_picture's 26.5 by 20.5 that radius is about 2.9.
    circle_path(cr, x + w * 0.72, y + h * 0.32, h * 0.14);
    set_tint(cr, Warm);
    cairo_fill(cr);
    // The hills are one closed polygon from the inner bottom-left corner, over two peaks, to the
    // inner bottom-right corner, filled over the sky and sun.
    cairo_move_to(cr, x + 2, y + h - 2);
    cairo_line_to(cr, x + w * 0.35, y + h * 0.40);
    cairo_line_to(cr, x + w * 0.58, y + h * 0.70);
    cairo_line_to(cr, x + w * 0.72, y + h * 0.55);
    cairo_line_to(cr, x + w - 2, y + h - 2);
    cairo_close_path(cr);
    set_tint(cr, Leaf);
    cairo_fill(cr);
}

// A horseshoe magnet whose poles face direction (0 right, 90 down, 180 left, 270 up).
void magnet(cairo_t* cr, double cx, double cy, double direction)
{
    // Rotating the frame lets one drawing serve all four directions; the poles point along the
    // rotated positive x axis.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, direction * Pi / 180.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The bow at the back, the two legs pointing forward.
    cairo_move_to(cr, 3.0, -4.0);
    cairo_line_to(cr, -1.0, -4.0);
    // Runs backwards from the top of the circle, through its leftmost point, to the bottom, so the
    // bow bulges away from the poles.
    cairo_arc_negative(cr, -1.0, 0.0, 4.0, -Pi / 2.0, Pi / 2.0);
    cairo_line_to(cr, 3.0, 4.0);
    stroke_with(cr, Alert, 3.5);
    line(cr, 3.0, -4.0, 6.0, -4.0, Muted, 3.5);
    line(cr, 3.0, 4.0, 6.0, 4.0, Muted, 3.5);
    cairo_restore(cr);
}

void draw_move(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    arrow(cr, 16, 16, 16, 2, Ink, 2.5);
    arrow(cr, 16, 16, 16, 30, Ink, 2.5);
    arrow(cr, 16, 16, 2, 16, Ink, 2.5);
    arrow(cr, 16, 16, 30, 16, Ink, 2.5);
}

void draw_page_extent(cairo_t* cr)
{
    // The page runs from x 10.75 to 28.25 and from y 8.75 to 30.25; the tick lines below stand
    // exactly on those edges.
    paper_sheet(cr, 10.75, 8.75, 17.5, 21.5);
    // Width above the page, height beside it, each between two end ticks.
    line(cr, 10.75, 2.5, 10.75, 7.0, Accent, 1.0);
    line(cr, 28.25, 2.5, 28.25, 7.0, Accent, 1.0);
    // Each dimension is two arrows from its midpoint, 19.5, out to just inside the ticks.
    arrow(cr, 19.5, 4.75, 11.5, 4.75, Accent, 1.5);
    arrow(cr, 19.5, 4.75, 27.5, 4.75, Accent, 1.5);
    line(cr, 2.5, 8.75, 7.5, 8.75, Accent, 1.0);
    line(cr, 2.5, 30.25, 7.5, 30.25, Accent, 1.0);
    arrow(cr, 5.0, 19.5, 5.0, 9.5, Accent, 1.5);
    arrow(cr, 5.0, 19.5, 5.0, 29.5, Accent, 1.5);
}

void draw_print(cairo_t* cr)
{
    // The sheet leaving the top is drawn before the printer body, so the body, starting at y
    // 11.75, covers its lower part.
    paper_sheet(cr, 9.75, 2.75, 12.5, 11.0);
    cairo_rectangle(cr, 2.75, 11.75, 26.5, 12.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_and_outline(cr, Muted, Ink);
    circle_path(cr, 25.0, 15.5, 1.3);
    set_tint(cr, Leaf);
    cairo_fill(cr);
    // The output sheet lies over the body's lower half, with three text lines printed on it.
    cairo_rectangle(cr, 8.75, 19.75, 14.5, 10.5);
    fill_and_outline(cr, Paper, Ink);
    text_lines(cr, 11.0, 23.5, 10.0, 3, 2.5);
}

void draw_object_palette(cairo_t* cr)
{
    paper_sheet(cr, 4.75, 1.75, 22.5, 28.5);
    rect_path(cr, 8.5, 6.5, 8.0, 7.0);
    fill_and_outline(cr, AccentLight, Accent, 1.25);
    circle_path(cr, 19.5, 18.0, 4.0);
    fill_and_outline(cr, Warm, Ink, 1.25);
    cairo_move_to(cr, 12.0, 18.5);
    cairo_line_to(cr, 16.5, 26.5);
    cairo_line_to(cr, 7.5, 26.5);
    cairo_close_path(cr);
    fill_and_outline(cr, Leaf, Ink, 1.25);
}

void draw_export(cairo_t* cr)
{
    paper_sheet(cr, 2.75, 2.75, 18.5, 25.5);
    text_lines(cr, 6.0, 10.0, 10.0, 5, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    arrow(cr, 12.0, 21.0, 30.0, 21.0, Accent, 3.5);
}

void draw_page_turn(cairo_t* cr)
{
    paper_sheet(cr, 4.75, 6.75, 15.5, 21.5);
    cairo_new_sub_path(cr);
    // Angles run clockwise from the right because y grows downward. The arc ends at 10 degrees, x
    // 17 + 11 cos 10° ≈ 27.8 and y 16 + 11 sin 10° ≈ 17.9, which is where the head is placed.
    cairo_arc(cr, 17.0, 16.0, 11.0, -80.0 * Pi / 180.0, 10.0 * Pi / 180.0);
    stroke_with(cr, Accent, 2.0);
    arrow_head(cr, 27.8, 18.0, 95.0, 6.0, Accent);
}

void draw_page_scale(cairo_t* cr)
{
    cairo_rectangle(cr, 2.75, 2.75, 26.5, 26.5);
    // A dashed frame for the scaled size; the dash is cleared afterwards so that the sheet and
    // arrow are solid.
    apply_dash_style(cr, 1);
    stroke_with(cr, Muted, 1.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    paper_sheet(cr, 2.75, 14.75, 11.5, 14.5);
    arrow(cr, 12.0, 17.0, 27.0, 4.5, Accent, 2.0);
}

void draw_tools(cairo_t* cr)
{
    // A spanner lying diagonally, its open jaw top right.
    cairo_save(cr);
    // In a frame turned 45 degrees about the centre, the handle runs along y and the head at y -9
    // lands at the top right.
    cairo_translate(cr, 16.0, 16.0);
    cairo_rotate(cr, Pi / 4.0);
    cairo_rectangle(cr, -2.75, -5.0, 5.5, 19.5);
    circle_path(cr, 0.0, 14.5, 2.75);
    circle_path(cr, 0.0, -9.0, 7.0);
    set_tint(cr, Ink);
    cairo_fill(cr);
    // The jaw is cut out of the head.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, -2.5, -17.0, 5.0, 9.5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    circle_path(cr, 0.0, 14.5, 1.2);
    set_tint(cr, Paper);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_colours(cairo_t* cr)
{
    // A painter's palette with its thumb hole and four paints.
    cairo_save(cr);
    // The unit circle scaled 14 by 11.5 gives the palette's oval. Cairo keeps the path in device
    // space, so restoring the matrix before filling keeps the oval but leaves the outline width
    // unscaled.
    cairo_translate(cr, 16.0, 16.5);
    cairo_scale(cr, 14.0, 11.5);
    circle_path(cr, 0.0, 0.0, 1.0);
    cairo_restore(cr);
    circle_path(cr, 10.0, 21.0, 2.5);
    // Even-odd makes the thumb-hole circle, which is part of the same path, a hole in the oval;
    // winding is set back so the paint spots fill normally.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_and_outline(cr, Tint{0.96, 0.89, 0.75}, Ink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const std::array<Tint, 4> paints = {Alert, Warm, Leaf, Accent};
    const std::array<std::array<double, 2>, 4> spots = {{{9.0, 13.0}, {15.5, 9.5}, {22.5, 11.0}, {23.5, 18.5}}};
    for (std::size_t i = 0; i < paints.size(); ++i) {
        circle_path(cr, spots[i][0], spots[i][1], 2.6);
        set_tint(cr, paints[i]);
        cairo_fill(cr);
    }
}

void draw_delete(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Lid with its handle.
    line(cr, 5.5, 7.5, 26.5, 7.5, Ink, 2.5);
    cairo_rectangle(cr, 12.75, 3.75, 6.5, 3.0);
    stroke_with(cr, Ink, 1.5);
    // Bin.
    cairo_move_to(cr, 7.5, 10.0);
    cairo_line_to(cr, 24.5, 10.0);
    cairo_line_to(cr, 22.5, 29.0);
    cairo_line_to(cr, 9.5, 29.0);
    cairo_close_path(cr);
    fill_and_outline(cr, Alert, Ink);
    for (double x : {12.5, 16.0, 19.5}) {
        line(cr, x, 13.5, x, 25.5, Paper, 1.5);
    }
}

void draw_duplicate(cairo_t* cr)
{
    rect_path(cr, 3.75, 3.75, 16.5, 16.5);
    fill_and_outline(cr, Paper, Ink);
    rect_path(cr, 11.75, 11.75, 16.5, 16.5);
    fill_and_outline(cr, AccentLight, Accent);
    line(cr, 20.0, 15.5, 20.0, 24.5, Accent, 2.0);
    line(cr, 15.5, 20.0, 24.5, 20.0, Accent, 2.0);
}

void draw_edit_text(cairo_t* cr)
{
    paper_sheet(cr, 2.75, 2.75, 20.5, 26.5);
    text_lines(cr, 6.0, 9.0, 12.0, 6, 3.5);
    pencil(cr, 13.5, 26.0);
}

void draw_line_styles(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    line(cr, 3.0, 7.0, 29.0, 7.0, Ink, 3.0);
    // Below a solid top row, two dashed rows use dash styles 2 and 1, with widths 3 - i: first 3,
    // then 2.
    const std::array<int, 2> styles = {2, 1};
    const std::array<double, 2> rows = {16.0, 25.0};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        apply_dash_style(cr, styles[i]);
        line(cr, 3.0, rows[i], 29.0, rows[i], Ink, 3.0 - static_cast<double>(i));
    }
    // Turns dashing off again; otherwise cairo keeps the dash for every later stroke.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

void draw_move_to_page(cairo_t* cr)
{
    paper_sheet(cr, 1.75, 8.75, 12.5, 17.5);
    paper_sheet(cr, 17.75, 8.75, 12.5, 17.5);
    rect_path(cr, 4.5, 16.0, 5.0, 5.0);
    fill_and_outline(cr, AccentLight, Accent, 1.0);
    cairo_new_sub_path(cr);
    // The arc runs from -155 to -35 degrees over the gap between the sheets. Its end, about 22.6,
    // 7.4, is next to where the head is placed.
    cairo_arc(cr, 16.0, 12.0, 8.0, -155.0 * Pi / 180.0, -35.0 * Pi / 180.0);
    stroke_with(cr, Accent, 2.0);
    arrow_head(cr, 23.0, 8.0, 55.0, 6.0, Accent);
}

void draw_change_picture(cairo_t* cr)
{
    picture(cr, 1.75, 3.75, 24.5, 19.5);
    // A circular arrow: the picture is swapped for another.
    circle_path(cr, 23.0, 23.0, 7.5);
    fill_and_outline(cr, Paper, Accent, 1.5);
    cairo_new_sub_path(cr);
    // An arc of 260 degrees; the head sits at its start, -30 degrees, about 26.5, 21.
    cairo_arc(cr, 23.0, 23.0, 4.0, -30.0 * Pi / 180.0, 230.0 * Pi / 180.0);
    stroke_with(cr, Accent, 1.5);
    arrow_head(cr, 26.8, 21.0, -70.0, 4.0, Accent);
}

void draw_attributes(cairo_t* cr)
{
    paper_sheet(cr, 2.75, 2.75, 20.5, 26.5);
    text_lines(cr, 6.0, 10.0, 10.0, 3, 3.5);
    circle_path(cr, 21.5, 21.5, 8.5);
    fill_and_outline(cr, Accent, Paper, 1.0);
    circle_path(cr, 21.5, 16.8, 1.5);
    set_tint(cr, Paper);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    line(cr, 21.5, 19.5, 21.5, 26.5, Paper, 2.6);
}

void draw_ellipse(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 16.0, 16.0);
    cairo_scale(cr, 13.5, 8.5);
    // The scaled unit circle gives a 27 by 17 ellipse; the matrix is restored before
    // fill_and_outline so the outline is not stretched.
    circle_path(cr, 0.0, 0.0, 1.0);
    cairo_restore(cr);
    fill_and_outline(cr, AccentLight, Accent);
}

void draw_circle(cairo_t* cr)
{
    circle_path(cr, 16.0, 16.0, 12.5);
    fill_and_outline(cr, AccentLight, Accent);
}

void draw_line(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, 5.0, 27.0, 27.0, 5.0, Ink, 2.5);
}

// A magnet line: a guide across the page with its magnet beside it, its poles to the line.
void magnet_line(cairo_t* cr, bool vertical)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The guide uses dash style 2, and dashing is cleared before the magnet so the magnet is
    // solid.
    apply_dash_style(cr, 2);
    if (vertical) {
        line(cr, 11.0, 1.0, 11.0, 31.0, Accent, 2.0);
    } else {
        line(cr, 1.0, 11.0, 31.0, 11.0, Accent, 2.0);
    }
    cairo_set_dash(cr, nullptr, 0, 0.0);
    // Vertical: the guide is at x 11 and the magnet at 22, 16, facing 180 (left) toward it.
    // Horizontal: the guide is at y 11 and the magnet at 16, 22, facing 270 (up).
    magnet(cr, vertical ? 22.0 : 16.0, vertical ? 16.0 : 22.0, vertical ? 180.0 : 270.0);
}

void draw_vertical_magnet(cairo_t* cr)
{
    magnet_line(cr, true);
}

void draw_horizontal_magnet(cairo_t* cr)
{
    magnet_line(cr, false);
}

// A block arrow with a star: the custom shapes.
void draw_custom_shapes(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    // Each shape's path is built in a frame moved to its place; restoring before fill_and_outline
    // keeps the outline in plain units.
    cairo_translate(cr, 12.0, 20.0);
    custom_shape_path(cr, 13, 22.0f, 12.0f);
    cairo_restore(cr);
    fill_and_outline(cr, AccentLight, Accent);
    cairo_save(cr);
    cairo_translate(cr, 22.0, 10.0);
    custom_shape_path(cr, 1, 17.0f, 17.0f);
    cairo_restore(cr);
    fill_and_outline(cr, Warm, Ink, 1.0);
}

void draw_picture(cairo_t* cr)
{
    picture(cr, 2.75, 5.75, 26.5, 20.5);
}

void draw_polyline(cairo_t* cr)
{
    constexpr std::array<std::array<double, 2>, 5> vertices = {
        {{4.0, 26.0}, {9.0, 9.0}, {17.0, 21.0}, {22.0, 6.0}, {28.0, 17.0}}};
    cairo_move_to(cr, vertices[0][0], vertices[0][1]);
    for (const auto& v : vertices) {
        cairo_line_to(cr, v[0], v[1]);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The line is stroked whole before the handles, so its joins are round and the squares cover
    // its corners.
    stroke_with(cr, Ink, 2.0);
    for (const auto& v : vertices) {
        rect_path(cr, v[0] - 2.0, v[1] - 2.0, 4.0, 4.0);
        fill_and_outline(cr, Paper, Accent, 1.0);
    }
}

void draw_rectangle(cairo_t* cr)
{
    rect_path(cr, 3.75, 7.75, 24.5, 16.5);
    fill_and_outline(cr, AccentLight, Accent);
}

void draw_svg(cairo_t* cr)
{
    // A Bézier curve with the handles of its end points, above the format's name.
    line(cr, 4.0, 16.0, 10.0, 3.5, Muted, 1.0);
    line(cr, 28.0, 16.0, 22.0, 3.5, Muted, 1.0);
    cairo_move_to(cr, 4.0, 16.0);
    cairo_curve_to(cr, 10.0, 3.5, 22.0, 3.5, 28.0, 16.0);
    stroke_with(cr, Accent, 2.0);
    // The end points get square handles and the control points get dots; the Muted lines join each
    // end point to its control point.
    for (const auto& p : {std::array<double, 2>{4.0, 16.0}, {28.0, 16.0}}) {
        rect_path(cr, p[0] - 2.0, p[1] - 2.0, 4.0, 4.0);
        fill_and_outline(cr, Paper, Ink, 1.0);
    }
    for (const auto& p : {std::array<double, 2>{10.0, 3.5}, {22.0, 3.5}}) {
        circle_path(cr, p[0], p[1], 1.6);
        set_tint(cr, Ink);
        cairo_fill(cr);
    }
    centred_label(cr, "SVG", 16.0, 25.5, 10.0, Ink);
}

void draw_table(cairo_t* cr)
{
    rect_path(cr, 2.75, 5.75, 26.5, 20.5);
    fill_and_outline(cr, Paper, Ink);
    // A header row 5.5 high, drawn over the table in AccentLight; with the two rules and two
    // columns below it, the table shows four rows of three cells.
    rect_path(cr, 2.75, 5.75, 26.5, 5.5);
    fill_and_outline(cr, AccentLight, Ink);
    for (double y : {16.25, 21.25}) {
        line(cr, 2.75, y, 29.25, y, Ink, 1.0);
    }
    for (double x : {11.5, 20.5}) {
        line(cr, x, 5.75, x, 26.25, Ink, 1.0);
    }
}

void draw_text(cairo_t* cr)
{
    centred_label(cr, "A", 15.0, 15.0, 26.0, Ink);
    // The text cursor beside the letter.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    line(cr, 28.0, 4.0, 28.0, 28.0, Accent, 1.5);
    line(cr, 25.5, 4.0, 30.5, 4.0, Accent, 1.5);
    line(cr, 25.5, 28.0, 30.5, 28.0, Accent, 1.5);
}

using ToolDrawing = void (*)(cairo_t*);

// Slots 0 to 27, in file order.
constexpr std::array<ToolDrawing, 28> ToolDrawings = {
    draw_move,               // move.png (not shown by any button)
    draw_page_extent,        // Seite-ausmass.png: page size
    draw_print,              // Seite-druck.png: print
    draw_object_palette,     // Seite-fix.png: the palette of new objects
    draw_export,             // Seite-ps.png: export
    draw_page_turn,          // Seite-rot.png (not shown)
    draw_page_scale,         // Seite-scale.png (not shown)
    draw_tools,              // util.png: the tools palette
    draw_colours,            // color.png: colour assignment
    draw_delete,             // del.png
    draw_duplicate,          // duplicate.png
    draw_edit_text,          // edit.png: text editor
    draw_line_styles,        // linestyle.png
    draw_move_to_page,       // move-s.png
    draw_change_picture,     // Seite-color.png: change the picture
    draw_attributes,         // Seite-dir.png: attributes and info
    draw_ellipse,            // Elipse.png
    draw_circle,             // Kreis.png
    draw_line,               // Linie.png
    draw_vertical_magnet,    // magnet-h.png: shown by the vertical magnet-line tool
    draw_horizontal_magnet,  // magnet-v.png: shown by the horizontal one
    draw_custom_shapes,      // pfeil.png
    draw_picture,            // Pic.png
    draw_polyline,           // Polylinie.png
    draw_rectangle,          // Rechteck.png
    draw_svg,                // svg.png
    draw_table,              // tab.png
    draw_text,               // text-2.png
};

}  // namespace

void draw_tool_icon(cairo_t* cr, int slot)
{
    // Slots outside 0 to 27 draw nothing.
    if (slot < 0 || slot >= static_cast<int>(ToolDrawings.size())) {
        return;
    }
    cairo_save(cr);
    ToolDrawings[static_cast<std::size_t>(slot)](cr);
    cairo_restore(cr);
}

}  // namespace tivaro::icons
