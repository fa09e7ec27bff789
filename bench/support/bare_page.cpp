/*
 * Turns the objects of one document page into ready-made cairo paths, paints, picture sources and
 * text lines, so that the page can be drawn with bare cairo calls. The constructor builds each
 * object on a 1×1 image context and a recording context used as scratch space, then measures where
 * its drawing lands by drawing it once onto an unbounded recording surface. draw paints the whole
 * page, while draw_box and draw_reaching redraw only the objects whose measured box meets a
 * rectangle or a region. move shifts one object and its measured box together, so that box_of
 * stays true without measuring again.
 */
#include "bench/support/bare_page.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "core/cell_group.h"
#include "core/colour.h"
#include "core/document.h"
#include "core/geometry.h"
#include "core/object_kind.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "core/working_size.h"
#include "render/dash.h"
#include "render/line_marker.h"
#include "render/paint.h"
#include "render/picture_surfaces.h"
#include "render/shape_paths.h"
#include "render/shape_points.h"
#include "render/smooth_curve.h"

namespace tivaro::bench {

namespace {

// Deleter that lets unique_ptr own the paths that cairo_copy_path returns, releasing them with
// cairo_path_destroy.
struct PathRelease {
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using PathHolder = std::unique_ptr<cairo_path_t, PathRelease>;

// The paint the program takes from a record's colour.
Colour colour_of(const Rgb& rgb, int alpha)
{
    const PaintColour c = paint_colour(rgb, alpha);
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// One page object ready to draw. For most kinds x and y are the centre of its turned drawing
// space, and path, stroke_path and markers are built around that centre. For a picture they are
// the turned top-left corner. The text has its own origin at text_x, text_y.
struct BareObject {
    enum Text { NoText, Frame, Cell, Outline };
    // space_scale_x and space_scale_y are changed from 1 only for pictures, where they map picture
    // pixels to page units; angle is in radians.
    double x = 0, y = 0, angle = 0, space_scale_x = 1, space_scale_y = 1;
    PathHolder path;
    PathHolder stroke_path;  // stroked instead of path when set (a circle's outline runs twice round)
    int fill_kind = 0;       // 0 none, 1 colour, 2 linear, 3 radial, 4 picture
    Colour fill, stop1, stop2, line;
    // half_w and half_h are half the scaled working size. A linear gradient runs from -half_w to
    // half_w, and a radial one reaches out to half_w.
    double gradient_angle = 0, half_w = 0, half_h = 0;
    // Index passed to dash_pattern; an empty pattern leaves the context's dash unchanged.
    int dash_style = 0;
    double line_width = 1;
    bool round_join = true;
    bool round_join_in_files = true;  // the document files round open polylines instead
    bool stroked = true;
    // Line-end paths in the turned but unscaled space, filled with the line colour; a marker with
    // no path data is skipped when drawn.
    std::vector<PathHolder> markers;
    // A picture: the surfaces it is drawn from into an image and into a file (kept by the
    // picture, which this holds), each with the matrix from the drawing space to its pixels.
    PictureRef picture;
    PictureSurface image_source, file_source;
    // A tiled picture repeats from the drawing space's origin, one unit a pixel. A stretched
    // one lies over its box from the box's centre, in the space of the page scaled by
    // picture_scale: to_picture maps that space to the picture's pixels.
    bool tiled = false;
    bool one_tile_in_files = false;  // a file shows the tiled picture as one image
    // Picture size in its own pixels (the record's fill_pixels_w and fill_pixels_h), and the
    // record's scale.
    double picture_w = 0, picture_h = 0, picture_scale = 1;
    // Identity for a tiled picture. For a stretched one it is set so that the box centre lands on
    // the picture centre.
    cairo_matrix_t to_picture{};
    // Text: the prepared lines, where they go and in which face.
    Text text = NoText;
    std::vector<std::string> lines;
    std::string family;
    cairo_font_slant_t slant = CAIRO_FONT_SLANT_NORMAL;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL;
    double font_size = 12, box_w = 0, box_h = 0;
    // align: 1 right, 2 centred, anything else left. valign: 1 centred, anything else top, as
    // draw_text reads them.
    int align = 0, valign = 0;
    int underlines = 0;  // under each line of a frame, 2 points apart
    Colour text_colour;
    double text_x = 0, text_y = 0;
    // Ink extents of the drawing padded by 2 px on each side, kept in step with the object by
    // BarePage::move.
    cairo_rectangle_int_t box{};

    // Picks the source from fill_kind: 1 solid, 2 linear, 3 radial, and anything else the picture.
    // It is only called while a path is current and the context's transform is the object's
    // drawing space.
    void set_fill(cairo_t* cr) const
    {
        if (fill_kind == 1) {
            cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
            return;
        }
        cairo_pattern_t* p = nullptr;
        if (fill_kind == 2) {
            // Gradient along x at y = -half_h. The pattern matrix, which cairo applies from user
            // space to pattern space, is a rotation by gradient_angle.
            p = cairo_pattern_create_linear(-half_w, -half_h, half_w, -half_h);
            cairo_matrix_t m;
            cairo_matrix_init_rotate(&m, gradient_angle);
            cairo_pattern_set_matrix(p, &m);
        } else if (fill_kind == 3) {
            p = cairo_pattern_create_radial(0, 0, 0, 0, 0, half_w);
        } else {
            // Any target that is not an image surface (a recording, PDF or SVG surface, for
            // example) counts as a file and gets the file's picture copy.
            const bool into_file = cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE;
            const PictureSurface& source = into_file ? file_source : image_source;
            p = cairo_pattern_create_for_surface(source.surface);
            cairo_matrix_t scale;
            cairo_matrix_init_scale(&scale, source.scale_x, source.scale_y);
            cairo_matrix_t m;
            // cairo_matrix_multiply applies to_picture first and then the source's scale, so user
            // coordinates go to picture pixels and then to the chosen surface's pixels.
            cairo_matrix_multiply(&m, &to_picture, &scale);
            cairo_pattern_set_matrix(p, &m);
            // Repeats only when tiled, except in a file whose drawn rectangle fits inside the
            // first tile, where the picture is drawn once.
            cairo_pattern_set_extend(p, tiled && !(into_file && one_tile_in_files) ? CAIRO_EXTEND_REPEAT
                                                                                   : CAIRO_EXTEND_NONE);
        }
        if (fill_kind != 4) {
            // Stops at 0.1 and 0.9. With cairo's default pad extend for gradients, the first and
            // last tenth are flat in the stop colours.
            cairo_pattern_add_color_stop_rgba(p, 0.1, stop1.r, stop1.g, stop1.b, stop1.a);
            cairo_pattern_add_color_stop_rgba(p, 0.9, stop2.r, stop2.g, stop2.b, stop2.a);
        }
        cairo_set_source(cr, p);
        // cairo_set_source keeps its own reference, so this releases only the one made here.
        cairo_pattern_destroy(p);
    }

    // Fills the current path, keeping it, and then strokes it, or stroke_path when that is set.
    // Path and marker settings are left to the caller's save and restore in draw.
    void paint_path(cairo_t* cr) const
    {
        // A stretched picture's source is set in a space moved to the picture centre and shrunk by
        // picture_scale to match to_picture. cairo fixes the pattern to the transform at set time,
        // and the path is already in device space, so restoring the matrix afterwards moves
        // neither.
        if (fill_kind == 4 && !tiled) {
            cairo_matrix_t space;
            cairo_get_matrix(cr, &space);
            cairo_translate(cr, picture_w / 2, picture_h / 2);
            cairo_scale(cr, 1 / picture_scale, 1 / picture_scale);
            set_fill(cr);
            cairo_fill_preserve(cr);
            cairo_set_matrix(cr, &space);
        } else if (fill_kind != 0) {
            set_fill(cr);
            cairo_fill_preserve(cr);
        }
        if (stroke_path) {
            cairo_new_path(cr);
            cairo_append_path(cr, stroke_path.get());
        }
        const std::span<const double> dashes = dash_pattern(dash_style);
        if (!dashes.empty()) {
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        }
        cairo_set_line_width(cr, line_width);
        const bool into_file = cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE;
        // Only round joins are set here; otherwise the context keeps whatever join it already has,
        // cairo's mitre by default.
        if (into_file ? round_join_in_files : round_join) {
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        }
        cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a);
        cairo_stroke(cr);
    }

    // Draws each line from its measured width and its index. Cells are laid out from a top-left
    // origin; frames and outlines are laid out from the box centre. For a centred frame with
    // font_size 12 and 2 lines, the baselines fall at -(6+24)/2+12 = -3 and 9.
    void draw_text(cairo_t* cr) const
    {
        cairo_select_font_face(cr, family.c_str(), slant, weight);
        cairo_set_font_size(cr, font_size);
        const int n = static_cast<int>(lines.size());
        for (int i = 0; i < n; ++i) {
            const char* utf8 = lines[static_cast<std::size_t>(i)].c_str();
            cairo_text_extents_t e;
            cairo_text_extents(cr, utf8, &e);
            double lx = 0;
            double ly = 0;
            if (text == Cell) {
                // text_x is r.x + 5, so a right-aligned line ends at r.x + box_w - 5. A centred
                // one starts at r.x + (box_w - width)/2.
                lx = align == 1 ? box_w - e.width - 10 : (align == 2 ? (box_w - e.width) / 2 - 5 : 0);
                ly = (i + 1) * font_size;
            } else {
                lx = align == 1 ? box_w / 2 - e.width - 4 : (align == 2 ? -e.width / 2 : -box_w / 2 + 4);
                ly = valign == 1 ? -(0.5 * font_size + n * font_size) / 2 + font_size + i * font_size
                                 : -box_h / 2 + font_size + i * font_size;
            }
            // x is truncated toward zero, y is not, and the underlines below use the same
            // truncated x.
            cairo_move_to(cr, std::trunc(lx), ly);
            // Outline text becomes a path, then filled and stroked with the object's own fill,
            // dash, join and line colour.
            if (text == Outline) {
                cairo_text_path(cr, utf8);
                paint_path(cr);
            } else {
                cairo_set_source_rgba(cr, text_colour.r, text_colour.g, text_colour.b, text_colour.a);
                cairo_show_text(cr, utf8);
            }
            // Empty lines get no underline. Underline k runs 2k px below the baseline, from 2 px
            // right of the line start to 2 px past its width.
            if (underlines > 0 && *utf8 != '\0') {
                cairo_set_line_width(cr, 1.0);
                for (int k = 1; k <= underlines; ++k) {
                    cairo_move_to(cr, std::trunc(lx) + 2.0, ly + 2.0 * k);
                    cairo_line_to(cr, std::trunc(lx) + e.width + 2.0, ly + 2.0 * k);
                    cairo_stroke(cr);
                }
            }
        }
    }

    // Draws the path in the turned space, also scaled by space_scale, then the markers in the
    // turned space, then the text. Text sits in its own space at text_x, text_y, turned except for
    // cells and clipped to the box except for cells. Each stage is wrapped in save and restore, so
    // the caller's state is untouched.
    void draw(cairo_t* cr) const
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        if (path) {
            cairo_save(cr);
            cairo_scale(cr, space_scale_x, space_scale_y);
            cairo_append_path(cr, path.get());
            if (stroked) {
                paint_path(cr);
            } else {
                set_fill(cr);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
        for (const PathHolder& marker : markers) {
            if (marker->num_data > 0) {
                cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a);
                cairo_append_path(cr, marker.get());
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        if (text != NoText && !lines.empty()) {
            cairo_save(cr);
            cairo_translate(cr, text_x, text_y);
            cairo_rotate(cr, text == Cell ? 0 : angle);
            if (text != Cell) {
                cairo_rectangle(cr, -box_w / 2, -box_h / 2, box_w, box_h);
                cairo_clip(cr);
            }
            draw_text(cr);
            cairo_restore(cr);
        }
    }
};

namespace {

// Builds on the scratch context and copies the path in its current user space. Transforms applied
// inside build and restored before the copy are therefore baked into the copied points.
template <typename Build>
PathHolder make_path(cairo_t* scratch, Build build)
{
    cairo_new_path(scratch);
    build(scratch);
    return PathHolder(cairo_copy_path(scratch));
}

// A filled line end: 1 a dot, 2 a square, 3 an arrow head, turned by direction (degrees).
PathHolder marker(cairo_t* scratch, double x, double y, float direction, int code, int lw)
{
    // half is 1.5 line widths. With lw 2, a dot has radius 3, a square spans -3 to 3, and the
    // arrow's tip sits at (-3, 0) before the turn. Codes other than 1, 2 or 3 leave the path
    // empty.
    const double half = 1.5 * lw;
    return make_path(scratch, [&](cairo_t* c) {
        if (code == 1) {
            cairo_arc(c, x, y, half, 0, 2 * M_PI);
            return;
        }
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_rotate(c, direction * DegToRad);
        if (code == 2) {
            cairo_rectangle(c, -half, -half, 3 * lw, 3 * lw);
        } else if (code == 3) {
            cairo_move_to(c, half, half);
            cairo_line_to(c, half, -half);
            cairo_line_to(c, -half, 0);
            cairo_close_path(c);
        }
        cairo_restore(c);
    });
}

// Empty text leaves the kind NoText, so draw skips text for this object. Each line goes through
// prepare_text_line with the record's quote and bullet styles, and the work area's result is
// copied out. Underline values other than 1 or 2 become 0.
void take_text(BareObject& o, const Document& doc, const ObjectRecord& r, BareObject::Text kind)
{
    const std::string_view text = text_of(r.text_content);
    if (text.empty()) {
        return;
    }
    const auto area = std::make_unique<TextWorkArea>();
    TextWorkArea& work = *area;
    for (int i = 0; i < text_line_count(text); ++i) {
        prepare_text_line(work, text_line_at(text, i), r.quote_style, r.bullet_style, doc.PlainTextLines);
        o.lines.emplace_back(text_line(work));
    }
    o.text = kind;
    o.family = std::string(text_of(r.font_name));
    o.slant = r.font_slant == 1 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL;
    o.weight = r.font_weight == 1 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
    o.font_size = r.font_size;
    o.align = r.text_align;
    o.valign = r.text_valign;
    o.text_colour = colour_of(r.text_rgb, r.text_alpha);
    o.underlines = r.underline == 1 || r.underline == 2 ? r.underline : 0;
}

// Common fields are set from the record first. The first kind that matches in order then overrides
// position and path. A Text kind is applied after all of these and replaces the text, joins, box
// and text origin.
std::unique_ptr<BareObject> bare_object(const Document& doc, int index, cairo_t* scratch, cairo_t* file_scratch)
{
    const ObjectRecord& r = doc.ObjectTable[index];
    auto o = std::make_unique<BareObject>();
    const WorkingSize size = kinds_working_size(r);
    const double s = r.scale;
    const ObjectKinds kinds = kinds_of(r);
    // Kinds other than cells, polylines and custom shapes size their box from the extents rather
    // than from the working width and height.
    const bool framed = !kinds.has_any({ObjectKind::Cell, ObjectKind::Polyline, ObjectKind::CustomShape});
    const double w = (framed ? size.extent_x : size.width) * s;
    const double h = (framed ? size.extent_y : size.height) * s;
    o->x = r.x + w / 2;
    o->y = r.y + h / 2;
    o->angle = r.angle * DegToRad;
    // Gradients run across the box of the working sizes, whatever the kind.
    o->half_w = size.width * r.scale / 2.0f;
    o->half_h = size.height * r.scale / 2.0f;
    o->fill_kind = r.fill_kind;
    o->fill = colour_of(r.fill_rgb, r.fill_alpha);
    o->stop1 = colour_of(r.gradient_rgb1, r.stop1_alpha);
    o->stop2 = colour_of(r.gradient_rgb2, r.stop2_alpha);
    o->line = colour_of(r.line_rgb, r.line_alpha);
    o->gradient_angle = r.gradient_angle * DegToRad;
    o->dash_style = r.dash_style;
    o->line_width = r.line_width;
    o->box_w = w;
    o->box_h = h;
    o->text_x = o->x;
    o->text_y = o->y;
    // The paths are the program's own, built once beforehand.
    if (kinds.has(ObjectKind::Rectangle)) {
        o->path = make_path(scratch, [&](cairo_t* c) { rounded_rectangle_path(c, w, h, r.corner_radius); });
        take_text(*o, doc, r, BareObject::Frame);
    } else if (kinds.has(ObjectKind::Circle)) {
        // The circle is sized by its width; its centre height comes from the extents, and its text
        // box is made square.
        const double radius = w / 2;
        o->y = r.y + size.extent_y * r.scale / 2.0;
        o->box_h = w;
        o->text_y = o->y;
        o->path = make_path(scratch, [&](cairo_t* c) {
            // Moving to the arc's start first keeps cairo from adding a line from the origin to
            // the circle.
            cairo_move_to(c, radius, 0);
            cairo_arc(c, 0, 0, radius, 0, 2 * M_PI);
        });
        o->stroke_path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, radius, 0);
            cairo_arc(c, 0, 0, radius, 0, 2 * M_PI);
            cairo_arc(c, 0, 0, radius, 0, 2 * M_PI);
        });
    } else if (kinds.has(ObjectKind::Ellipse)) {
        const float a = size.extent_x * r.scale / 2.0f;
        const float b = size.extent_y * r.scale / 2.0f;
        o->x = r.x + a;
        o->y = r.y + b;
        o->text_x = o->x;
        o->text_y = o->y;
        o->path = make_path(scratch, [&](cairo_t* c) { ellipse_path(c, size.extent_x, size.extent_y, r.scale); });
    } else if (kinds.has(ObjectKind::Line)) {
        // The line runs corner to corner through the centre and is never filled. The end marker is
        // turned 180° from the line's direction.
        const float dx = size.extent_x * r.scale;
        const float dy = size.extent_y * r.scale;
        o->x = r.x + dx / 2.0;
        o->y = r.y + dy / 2.0;
        o->fill_kind = 0;
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, -dx / 2.0, -dy / 2.0);
            cairo_line_to(c, dx / 2.0, dy / 2.0);
        });
        const float direction = line_angle(r.x, r.y, r.x + dx, r.y + dy);
        o->markers.push_back(marker(scratch, -dx / 2.0, -dy / 2.0, direction, r.start_marker, r.line_width));
        o->markers.push_back(marker(scratch, dx / 2.0, dy / 2.0, direction + 180.0f, r.end_marker, r.line_width));
    } else if (kinds.has(ObjectKind::CustomShape)) {
        const float fw = size.width * r.scale;
        const float fh = size.height * r.scale;
        o->x = r.x + fw / 2.0f;
        o->y = r.y + fh / 2.0f;
        o->text_x = o->x;
        o->text_y = o->y;
        o->path = make_path(scratch, [&](cairo_t* c) { custom_shape_path(c, r.shape_kind, fw, fh); });
    } else if (kinds.has(ObjectKind::Polyline)) {
        // The path starts at v[0]. A smoothed vertex at k feeds v[k-1], v[k] and the next vertex
        // (or v[k] again at the end), as ints, to smooth_curve_segment and skips 2. For A, B
        // smoothed, C, one curve covers all three.
        PolylineVertices v;
        const int n = parse_point_list(doc, index, v);
        const bool closed = n > 0 && v[0].closed;
        o->x = r.x + size.width * r.scale / 2.0f;
        o->y = r.y + size.height * r.scale / 2.0f;
        // Open polylines are never filled. Their round joins apply only in files, while closed
        // ones get round joins only in images.
        o->fill_kind = closed ? r.fill_kind : 0;
        o->round_join = closed;
        o->round_join_in_files = !closed;
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, v[0].x, v[0].y);
            for (int k = 1; k < n;) {
                if (v[k].smoothed) {
                    const PolylineVertex& next = k + 1 < n ? v[k + 1] : v[k];
                    smooth_curve_segment(c, static_cast<int>(v[k - 1].x), static_cast<int>(v[k - 1].y),
                                         static_cast<int>(v[k].x), static_cast<int>(v[k].y), static_cast<int>(next.x),
                                         static_cast<int>(next.y), k, n);
                    k += 2;
                } else {
                    cairo_line_to(c, v[k].x, v[k].y);
                    k += 1;
                }
            }
            if (closed) {
                cairo_close_path(c);
            }
        });
        // Markers need at least two vertices. Each one is turned by the angle of its end segment,
        // and the end marker by that angle plus 180°.
        if (n >= 2) {
            o->markers.push_back(marker(scratch, v[0].x, v[0].y, line_angle(v[0].x, v[0].y, v[1].x, v[1].y),
                                        r.start_marker, r.line_width));
            o->markers.push_back(marker(scratch, v[n - 1].x, v[n - 1].y,
                                        line_angle(v[n - 2].x, v[n - 2].y, v[n - 1].x, v[n - 1].y) + 180.0f,
                                        r.end_marker, r.line_width));
        }
    } else if (kinds.has(ObjectKind::Cell)) {
        // Cells are never turned and draw a plain rectangle from cell_box. Text starts 5 units in
        // from the left edge at the top, across the cell's width.
        const CellBox cell = cell_box(r, size);
        o->x = r.x + cell.width / 2;
        o->y = r.y + cell.height / 2;
        o->angle = 0;
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_rectangle(c, -cell.width / 2, -cell.height / 2, cell.width, cell.height);
        });
        take_text(*o, doc, r, BareObject::Cell);
        o->text_x = r.x + 5;
        o->text_y = r.y;
        o->box_w = cell.width;
    } else if (kinds.has(ObjectKind::Picture)) {
        // Placed from its turned top-left corner, in a space of one unit a picture pixel.
        const float pw = r.fill_pixels_w;
        const float ph = r.fill_pixels_h;
        // space_scale maps picture pixels to the page: extent 200 over 100 pixels at scale 1 gives
        // 2.
        o->x = rotated_corner_x(size.extent_x * r.scale, size.extent_y * r.scale, r.x, r.y, r.angle);
        o->y = rotated_corner_y(size.extent_x * r.scale, size.extent_y * r.scale, r.x, r.y, r.angle);
        o->space_scale_x = size.extent_x / pw * r.scale;
        o->space_scale_y = size.extent_y / ph * r.scale;
        o->round_join = o->round_join_in_files = false;
        o->fill_kind = 4;
        o->path = make_path(scratch, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, pw, ph); });
        o->picture = r.fill_pixels;
        o->picture_w = pw;
        o->picture_h = ph;
        o->picture_scale = s;
        o->tiled = r.fill_repeat == 1;
        cairo_matrix_init_identity(&o->to_picture);
        // The page image draws from the copy the program would pick for a page at 100 %.
        cairo_save(scratch);
        cairo_translate(scratch, o->x, o->y);
        cairo_rotate(scratch, o->angle);
        cairo_scale(scratch, o->space_scale_x, o->space_scale_y);
        if (!o->tiled) {
            // cairo_matrix_translate adds the shift before the scale. With a width of 100, scale 1
            // and pw 200, x = -50 maps to pixel 0 and x = 50 maps to pixel 200.
            cairo_matrix_init_scale(&o->to_picture, pw / size.width / r.scale, ph / size.height / r.scale);
            cairo_matrix_translate(&o->to_picture, size.width * r.scale / 2.0f, size.height * r.scale / 2.0f);
            cairo_translate(scratch, pw / 2, ph / 2);
            cairo_scale(scratch, 1 / s, 1 / s);
        }
        o->image_source = picture_surface_for(scratch, *o->picture, o->to_picture);
        cairo_restore(scratch);
        // The rectangle is laid in the file's drawing space only so that within_first_tile can
        // test it, and it is cleared again afterwards.
        cairo_save(file_scratch);
        cairo_translate(file_scratch, o->x, o->y);
        cairo_rotate(file_scratch, o->angle);
        cairo_scale(file_scratch, o->space_scale_x, o->space_scale_y);
        cairo_new_path(file_scratch);
        cairo_rectangle(file_scratch, 0, 0, pw, ph);
        o->one_tile_in_files = o->tiled && within_first_tile(file_scratch, pw, ph);
        cairo_new_path(file_scratch);
        cairo_restore(file_scratch);
        o->file_source = picture_surface_for(file_scratch, *o->picture, o->to_picture);
    }
    if (kinds.has(ObjectKind::Text)) {
        take_text(*o, doc, r, BareObject::Outline);
        // The outlines keep cairo's default (mitre) joins.
        o->round_join = o->round_join_in_files = false;
        o->box_w = size.extent_x * s;
        o->box_h = size.extent_y * s;
        o->text_x = r.x + o->box_w / 2;
        o->text_y = r.y + o->box_h / 2;
    }
    return o;
}

// Where the object draws: its drawing measured once, beforehand.
cairo_rectangle_int_t measured_box(const BareObject& o)
{
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    o.draw(cr);
    cairo_destroy(cr);
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    cairo_surface_destroy(recording);
    return {static_cast<int>(std::floor(x)) - 2, static_cast<int>(std::floor(y)) - 2,
            static_cast<int>(std::ceil(w)) + 4, static_cast<int>(std::ceil(h)) + 4};
}

}  // namespace

// Objects are numbered from 1 to ObjectCount inclusive, and only those on the page are kept. Each
// one's box is measured where it starts. The recording context makes picture setup see a file
// target.
BarePage::BarePage(const Document& doc, int page)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* scratch = cairo_create(surface);
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* file_scratch = cairo_create(recording);
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (on_page(doc.ObjectTable[i], page)) {
            objects_.push_back(bare_object(doc, i, scratch, file_scratch));
            objects_.back()->box = measured_box(*objects_.back());
        }
    }
    cairo_destroy(file_scratch);
    cairo_surface_destroy(recording);
    cairo_destroy(scratch);
    cairo_surface_destroy(surface);
}

BarePage::~BarePage() = default;

// Objects are drawn in table order, so later ones cover earlier ones.
void BarePage::draw(cairo_t* cr) const
{
    // A file's page is blank as it stands, as the program's export leaves it.
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    for (const auto& o : objects_) {
        o->draw(cr);
    }
}

// Clips to box, paints it white and redraws in order every object whose box overlaps it. The
// comparisons are strict, so a box that only touches an edge is skipped.
void BarePage::draw_box(cairo_t* cr, const cairo_rectangle_int_t& box) const
{
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const auto& o : objects_) {
        const cairo_rectangle_int_t& b = o->box;
        if (b.x < box.x + box.width && box.x < b.x + b.width && b.y < box.y + box.height && box.y < b.y + b.height) {
            o->draw(cr);
        }
    }
    cairo_restore(cr);
}

// Paints no background. Objects wholly outside region are skipped; gradient and picture fills are
// drawn with the clip reset, so they can reach past region.
void BarePage::draw_reaching(cairo_t* cr, const cairo_region_t* region) const
{
    for (const auto& o : objects_) {
        if (cairo_region_contains_rectangle(region, &o->box) == CAIRO_REGION_OVERLAP_OUT) {
            continue;
        }
        const bool patterned = o->fill_kind >= 2;
        if (patterned) {
            cairo_save(cr);
            cairo_reset_clip(cr);
        }
        o->draw(cr);
        if (patterned) {
            cairo_restore(cr);
        }
    }
}

// Paths are relative to x and y, so shifting the origin, text origin and box by whole units moves
// the drawing without measuring it again.
void BarePage::move(std::size_t k, int dx, int dy)
{
    BareObject& o = *objects_[k];
    o.x += dx;
    o.y += dy;
    o.text_x += dx;
    o.text_y += dy;
    o.box.x += dx;
    o.box.y += dy;
}

// A box_w × box_h rectangle centred on x, y.
cairo_rectangle_t BarePage::frame_of(std::size_t k) const
{
    const BareObject& o = *objects_[k];
    return {o.x - o.box_w / 2, o.y - o.box_h / 2, o.box_w, o.box_h};
}

// The padded ink box, as moved by move.
const cairo_rectangle_int_t& BarePage::box_of(std::size_t k) const
{
    return objects_[k]->box;
}

}  // namespace tivaro::bench
