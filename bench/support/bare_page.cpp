#include "bench/support/bare_page.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "core/cell_group.h"
#include "core/colour.h"
#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "core/working_size.h"
#include "render/shape_points.h"
#include "render/smooth_curve.h"

namespace tivaro::bench {

namespace {

struct PathRelease {
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using PathHolder = std::unique_ptr<cairo_path_t, PathRelease>;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour colour_of(const Rgb& rgb, int alpha)
{
    return {colour_to_byte(rgb[0]) / 255.0, colour_to_byte(rgb[1]) / 255.0, colour_to_byte(rgb[2]) / 255.0,
            alpha / 255.0};
}

const double Dashes[6][4] = {{2, 2}, {5, 2}, {10, 5}, {10, 10}, {20, 20}, {15, 2, 5, 2}};

}  // namespace

struct BareObject {
    enum Text { NoText, Frame, Cell, Outline };
    double x = 0, y = 0, angle = 0, space_scale = 1;
    PathHolder path;
    int fill_kind = 0;  // 0 none, 1 colour, 2 linear, 3 radial, 4 picture
    Colour fill, stop1, stop2, line;
    double gradient_angle = 0, half_w = 0, half_h = 0;
    int dash_style = 0;
    double line_width = 1;
    bool round_join = true;
    bool stroked = true;
    std::vector<PathHolder> markers;
    cairo_surface_t* picture = nullptr;
    // Text: the prepared lines, where they go and in which face.
    Text text = NoText;
    std::vector<std::string> lines;
    std::string family;
    cairo_font_slant_t slant = CAIRO_FONT_SLANT_NORMAL;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL;
    double font_size = 12, box_w = 0, box_h = 0;
    int align = 0, valign = 0;
    Colour text_colour;
    double text_x = 0, text_y = 0;
    cairo_rectangle_int_t box{};

    ~BareObject()
    {
        if (picture != nullptr) {
            cairo_surface_destroy(picture);
        }
    }

    void set_fill(cairo_t* cr) const
    {
        if (fill_kind == 1) {
            cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
            return;
        }
        cairo_pattern_t* p = nullptr;
        if (fill_kind == 2) {
            p = cairo_pattern_create_linear(-half_w, -half_h, half_w, -half_h);
            cairo_matrix_t m;
            cairo_matrix_init_rotate(&m, gradient_angle);
            cairo_pattern_set_matrix(p, &m);
        } else if (fill_kind == 3) {
            p = cairo_pattern_create_radial(0, 0, 0, 0, 0, half_w);
        } else {
            p = cairo_pattern_create_for_surface(picture);
        }
        if (fill_kind != 4) {
            cairo_pattern_add_color_stop_rgba(p, 0.1, stop1.r, stop1.g, stop1.b, stop1.a);
            cairo_pattern_add_color_stop_rgba(p, 0.9, stop2.r, stop2.g, stop2.b, stop2.a);
        }
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }

    void paint_path(cairo_t* cr) const
    {
        if (fill_kind != 0) {
            set_fill(cr);
            cairo_fill_preserve(cr);
        }
        if (dash_style >= 1 && dash_style <= 6) {
            cairo_set_dash(cr, Dashes[dash_style - 1], dash_style == 6 ? 4 : 2, 0);
        }
        cairo_set_line_width(cr, line_width);
        if (round_join) {
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        }
        cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a);
        cairo_stroke(cr);
    }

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
                lx = align == 1 ? box_w - e.width - 10 : (align == 2 ? (box_w - e.width) / 2 - 5 : 0);
                ly = (i + 1) * font_size;
            } else {
                lx = align == 1 ? box_w / 2 - e.width - 4 : (align == 2 ? -e.width / 2 : -box_w / 2 + 4);
                ly = valign == 1 ? -(0.5 * font_size + n * font_size) / 2 + font_size + i * font_size
                                 : -box_h / 2 + font_size + i * font_size;
            }
            cairo_move_to(cr, std::trunc(lx), ly);
            if (text == Outline) {
                cairo_text_path(cr, utf8);
                paint_path(cr);
            } else {
                cairo_set_source_rgba(cr, text_colour.r, text_colour.g, text_colour.b, text_colour.a);
                cairo_show_text(cr, utf8);
            }
        }
    }

    void draw(cairo_t* cr) const
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        if (path) {
            cairo_save(cr);
            cairo_scale(cr, space_scale, space_scale);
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
            cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a);
            cairo_append_path(cr, marker.get());
            cairo_fill(cr);
        }
        cairo_restore(cr);
        if (text != NoText && !lines.empty()) {
            cairo_save(cr);
            cairo_translate(cr, text_x, text_y);
            cairo_rotate(cr, text == Cell ? 0 : angle);
            if (text == Frame) {
                cairo_rectangle(cr, -box_w / 2, -box_h / 2, box_w, box_h);
                cairo_clip(cr);
            }
            draw_text(cr);
            cairo_restore(cr);
        }
    }
};

namespace {

template <typename Build>
PathHolder make_path(cairo_t* scratch, Build build)
{
    cairo_new_path(scratch);
    build(scratch);
    return PathHolder(cairo_copy_path(scratch));
}

PathHolder arrow(cairo_t* scratch, double x, double y, double direction, double size)
{
    return make_path(scratch, [&](cairo_t* c) {
        const double ux = std::cos(direction);
        const double uy = std::sin(direction);
        cairo_move_to(c, x - size * ux, y - size * uy);
        cairo_line_to(c, x + size * ux - size * uy, y + size * uy + size * ux);
        cairo_line_to(c, x + size * ux + size * uy, y + size * uy - size * ux);
        cairo_close_path(c);
    });
}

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
}

std::unique_ptr<BareObject> bare_object(const Document& doc, int index, cairo_t* scratch)
{
    const ObjectRecord& r = doc.ObjectTable[index];
    auto o = std::make_unique<BareObject>();
    const WorkingSize size = kinds_working_size(r);
    const double s = r.scale;
    const bool framed = !has_type(r, "kasten") && !has_type(r, "poly") && !has_type(r, "customshape");
    const double w = (framed ? size.extent_x : size.width) * s;
    const double h = (framed ? size.extent_y : size.height) * s;
    o->x = r.x + w / 2;
    o->y = r.y + h / 2;
    o->angle = r.angle * DegToRad;
    o->half_w = w / 2;
    o->half_h = h / 2;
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
    if (has_type(r, "rechteck")) {
        const double rad = r.corner_radius;
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, -w / 2, -h / 2 + rad);
            cairo_arc(c, -w / 2 + rad, -h / 2 + rad, rad, M_PI, 1.5 * M_PI);
            cairo_arc(c, w / 2 - rad, -h / 2 + rad, rad, 1.5 * M_PI, 2 * M_PI);
            cairo_arc(c, w / 2 - rad, h / 2 - rad, rad, 0, 0.5 * M_PI);
            cairo_arc(c, -w / 2 + rad, h / 2 - rad, rad, 0.5 * M_PI, M_PI);
            cairo_close_path(c);
        });
        take_text(*o, doc, r, BareObject::Frame);
    } else if (has_type(r, "kreis")) {
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, w / 2, 0);
            cairo_arc(c, 0, 0, w / 2, 0, 2 * M_PI);
            cairo_arc(c, 0, 0, w / 2, 0, 2 * M_PI);
        });
    } else if (has_type(r, "elipse")) {
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, -w / 2, 0);
            cairo_curve_to(c, -w / 2, -h / 4, -w / 4, -h / 2, 0, -h / 2);
            cairo_curve_to(c, w / 4, -h / 2, w / 2, -h / 4, w / 2, 0);
            cairo_curve_to(c, w / 2, h / 4, w / 4, h / 2, 0, h / 2);
            cairo_curve_to(c, -w / 4, h / 2, -w / 2, h / 4, -w / 2, 0);
            cairo_close_path(c);
        });
    } else if (has_type(r, "line")) {
        o->fill_kind = 0;
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, -w / 2, -h / 2);
            cairo_line_to(c, w / 2, h / 2);
        });
        const double direction = std::atan2(h, w);
        o->markers.push_back(make_path(scratch, [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, -w / 2, -h / 2, 1.5 * r.line_width, 0, 2 * M_PI);
        }));
        o->markers.push_back(arrow(scratch, w / 2, h / 2, direction + M_PI, 1.5 * r.line_width));
    } else if (has_type(r, "customshape") && r.shape_kind == 1) {
        ShapePointTable points{};
        star_points(points, 5, static_cast<float>(-w / 2), static_cast<float>(-w / 2), static_cast<float>(w));
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, points[1].x, points[1].y);
            for (int k = 2; k <= star_point_count(5); ++k) {
                cairo_line_to(c, points[k].x, points[k].y);
            }
            cairo_close_path(c);
        });
    } else if (has_type(r, "customshape")) {
        o->path = make_path(scratch, [&](cairo_t* c) {
            cairo_move_to(c, w / 2, -h / 4);
            cairo_arc_negative(c, w / 4, -h / 4, w / 4, 0, M_PI);
            cairo_arc_negative(c, -w / 4, -h / 4, w / 4, 0, M_PI);
            cairo_line_to(c, 0, h / 2);
            cairo_close_path(c);
        });
    } else if (has_type(r, "poly")) {
        PolylineVertices v;
        const int n = parse_point_list(doc, index, v);
        const bool closed = n > 0 && v[0].closed;
        o->fill_kind = closed ? r.fill_kind : 0;
        o->round_join = closed;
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
        if (!closed && n >= 2) {
            const double lw = r.line_width;
            o->markers.push_back(make_path(scratch, [&](cairo_t* c) {
                cairo_rectangle(c, v[0].x - 1.5 * lw, v[0].y - 1.5 * lw, 3 * lw, 3 * lw);
            }));
            const double direction = std::atan2(v[n - 2].y - v[n - 1].y, v[n - 2].x - v[n - 1].x);
            o->markers.push_back(arrow(scratch, v[n - 1].x, v[n - 1].y, direction, 1.5 * lw));
        }
    } else if (has_type(r, "kasten")) {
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
    } else if (has_type(r, "bild")) {
        const int pw = static_cast<int>(r.fill_pixels_w);
        const int ph = static_cast<int>(r.fill_pixels_h);
        o->picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_surface_flush(o->picture);
        unsigned char* data = cairo_image_surface_get_data(o->picture);
        for (int row = 0; row < ph; ++row) {
            std::memcpy(data + static_cast<std::ptrdiff_t>(row) * cairo_image_surface_get_stride(o->picture),
                        r.fill_pixels->pixels().data() + static_cast<std::ptrdiff_t>(row) * pw, static_cast<std::size_t>(pw) * 4);
        }
        cairo_surface_mark_dirty(o->picture);
        o->space_scale = s;
        o->round_join = false;
        o->fill_kind = 4;
        o->path = make_path(scratch, [&](cairo_t* c) { cairo_rectangle(c, -pw / 2.0, -ph / 2.0, pw, ph); });
        o->x = r.x + pw * s / 2;
        o->y = r.y + ph * s / 2;
    }
    if (has_type(r, "text")) {
        take_text(*o, doc, r, BareObject::Outline);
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

BarePage::BarePage(const Document& doc, int page)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* scratch = cairo_create(surface);
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (on_page(doc.ObjectTable[i], page)) {
            objects_.push_back(bare_object(doc, i, scratch));
            objects_.back()->box = measured_box(*objects_.back());
        }
    }
    cairo_destroy(scratch);
    cairo_surface_destroy(surface);
}

BarePage::~BarePage() = default;

void BarePage::draw(cairo_t* cr) const
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const auto& o : objects_) {
        o->draw(cr);
    }
}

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

const cairo_rectangle_int_t& BarePage::box_of(std::size_t k) const
{
    return objects_[k]->box;
}

}  // namespace tivaro::bench
