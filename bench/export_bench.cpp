// The file export against a bare cairo loop that draws the same paths with the same paint into
// the same kind of file, on a mixed document of 100 pages (900 objects: gradient rectangles,
// dashed circles, radial ellipses, lines and polylines with markers, stars, hearts, smoothed
// polygons, turned pictures). The ratio of the two is what counts. A second set exports
// PostScript and EPS with opaque and with half-transparent objects: PostScript knows no
// transparency, so cairo rasterises those parts at the fallback resolution. A third exports the
// page of ten placements of one 6000 x 4000 camera photograph (bench/photo_page.h) as PDF and
// PostScript, against bare cairo drawing the same placements from the same decoded picture with
// the JPEG file attached to it. A fourth exports a flyer page of 100 and 999 objects of what
// users draw (text frames, tables, polylines, pictures, outlined headings) as PDF.

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/interleaved_main.h"
#include "bench/photo_page.h"
#include "bench/support/bare_page.h"
#include "core/colour.h"
#include "core/document.h"
#include "core/point_list.h"
#include "export/export_document.h"
#include "render/shape_points.h"
#include "render/smooth_curve.h"
#include "render/program_fonts.h"
#include "tests/support/flyer_page.h"
#include "tests/support/mixed_document.h"

namespace {

using namespace tivaro;

constexpr int Pages = 100;

// Named for this process: runs of the benchmark side by side (the machine is shared) must not
// write or remove each other's files.
std::string output_file(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

// The bytes written to file: the file's own, or, for the formats that write one file a page
// (EPS, and SVG of several pages, as "name-1.eps" and on), those of the page files, which are
// removed.
double written_bytes(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const auto size = fs::file_size(file, ec); !ec)
        return static_cast<double>(size);
    const fs::path whole(file);
    double bytes = 0.0;
    for (int page = 1;; ++page) {
        const fs::path one = whole.parent_path() / (whole.stem().string() + "-" + std::to_string(page) +
                                                    whole.extension().string());
        const auto size = fs::file_size(one, ec);
        if (ec)
            break;
        bytes += static_cast<double>(size);
        fs::remove(one, ec);
    }
    return bytes;
}

void build(Document& doc, bool translucent)
{
    // 100 pages of nine objects fit the table.
    [[maybe_unused]] const bool built =
        test::build_mixed_document(doc, {.pages = Pages, .translucent = translucent, .with_text = false});
}

// ---- The bare side: every object's path built once, then drawn with plain cairo calls. ----

struct PathRelease {
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using PathHolder = std::unique_ptr<cairo_path_t, PathRelease>;

struct Paint {
    enum Kind { None, Solid, Linear, Radial, Picture } kind = None;
    double r = 0, g = 0, b = 0, a = 1;
    double r2 = 0, g2 = 0, b2 = 0, a2 = 1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, angle = 0;
};

struct BareObject {
    int page = 0;
    double x = 0, y = 0, angle = 0, scale_x = 1, scale_y = 1;
    PathHolder path;
    Paint fill;
    double line_r = 0, line_g = 0, line_b = 0, line_a = 1, line_width = 1;
    std::vector<double> dash;
    bool round_join = true;
    std::vector<PathHolder> markers;  // filled in the line colour
    cairo_surface_t* picture = nullptr;
};

double byte(std::uint32_t component)
{
    return colour_to_byte(component) / 255.0;
}

double alpha(int a)
{
    return a / 255.0;
}

// Builds a path on a scratch context and keeps it.
template <typename Build>
PathHolder make_path(cairo_t* scratch, Build build)
{
    cairo_new_path(scratch);
    build(scratch);
    return PathHolder(cairo_copy_path(scratch));
}

PathHolder marker_circle(cairo_t* scratch, double x, double y, double radius)
{
    return make_path(scratch, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, x, y, radius, 0, 2 * M_PI);
    });
}

PathHolder marker_arrow(cairo_t* scratch, double x, double y, double direction, double size)
{
    return make_path(scratch, [&](cairo_t* c) {
        const double ux = std::cos(direction);
        const double uy = std::sin(direction);
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + size * ux - size / 2 * uy, y + size * uy + size / 2 * ux);
        cairo_line_to(c, x + size * ux + size / 2 * uy, y + size * uy - size / 2 * ux);
        cairo_close_path(c);
    });
}

Paint fill_of(const ObjectRecord& r, double w, double h)
{
    Paint p;
    p.a = alpha(r.fill_alpha);
    p.x0 = -w / 2;
    p.y0 = -h / 2;
    p.x1 = w / 2;
    p.y1 = -h / 2;
    p.angle = r.gradient_angle * DegToRad;
    switch (r.fill_kind) {
    case 1:
        p.kind = Paint::Solid;
        p.r = byte(r.fill_rgb[0]), p.g = byte(r.fill_rgb[1]), p.b = byte(r.fill_rgb[2]);
        break;
    case 2:
    case 3:
        p.kind = r.fill_kind == 2 ? Paint::Linear : Paint::Radial;
        p.r = byte(r.gradient_rgb1[0]), p.g = byte(r.gradient_rgb1[1]), p.b = byte(r.gradient_rgb1[2]);
        p.r2 = byte(r.gradient_rgb2[0]), p.g2 = byte(r.gradient_rgb2[1]), p.b2 = byte(r.gradient_rgb2[2]);
        p.a = alpha(r.stop1_alpha);
        p.a2 = alpha(r.stop2_alpha);
        break;
    case 4:
        p.kind = Paint::Picture;
        break;
    default:
        break;
    }
    return p;
}

std::vector<BareObject> bare_objects(const Document& doc, std::vector<cairo_surface_t*>& pictures)
{
    cairo_surface_t* scratch_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* scratch = cairo_create(scratch_surface);
    std::vector<BareObject> objects;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& r = doc.ObjectTable[i];
        const std::string_view word = r.type_word;
        BareObject o;
        o.page = r.page;
        o.angle = r.angle * DegToRad;
        o.line_r = byte(r.line_rgb[0]), o.line_g = byte(r.line_rgb[1]), o.line_b = byte(r.line_rgb[2]);
        o.line_a = alpha(r.line_alpha);
        o.line_width = r.line_width;
        if (r.dash_style == 3) {
            o.dash = {10, 5};
        }
        const double w = (word == "customshape" ? r.width : r.extent_x) * r.scale;
        const double h = (word == "customshape" ? r.height : r.extent_y) * r.scale;
        o.x = r.x + w / 2;
        o.y = r.y + h / 2;
        o.fill = fill_of(r, w, h);
        if (word == "rechteck") {
            const double rad = r.corner_radius;
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, -w / 2, -h / 2 + rad);
                cairo_arc(c, -w / 2 + rad, -h / 2 + rad, rad, M_PI, 1.5 * M_PI);
                cairo_arc(c, w / 2 - rad, -h / 2 + rad, rad, 1.5 * M_PI, 2 * M_PI);
                cairo_arc(c, w / 2 - rad, h / 2 - rad, rad, 0, 0.5 * M_PI);
                cairo_arc(c, -w / 2 + rad, h / 2 - rad, rad, 0.5 * M_PI, M_PI);
                cairo_close_path(c);
            });
        } else if (word == "kreis") {
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, w / 2, 0);
                cairo_arc(c, 0, 0, w / 2, 0, 2 * M_PI);
                cairo_arc(c, 0, 0, w / 2, 0, 2 * M_PI);
            });
        } else if (word == "elipse") {
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, -w / 2, 0);
                cairo_curve_to(c, -w / 2, -h / 4, -w / 4, -h / 2, 0, -h / 2);
                cairo_curve_to(c, w / 4, -h / 2, w / 2, -h / 4, w / 2, 0);
                cairo_curve_to(c, w / 2, h / 4, w / 4, h / 2, 0, h / 2);
                cairo_curve_to(c, -w / 4, h / 2, -w / 2, h / 4, -w / 2, 0);
                cairo_close_path(c);
            });
        } else if (word == "line") {
            o.fill.kind = Paint::None;
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, -w / 2, -h / 2);
                cairo_line_to(c, w / 2, h / 2);
            });
            const double direction = std::atan2(h, w);
            o.markers.push_back(marker_circle(scratch, -w / 2, -h / 2, 2.0 * r.line_width));
            o.markers.push_back(marker_arrow(scratch, w / 2, h / 2, direction + M_PI, 4.0 * r.line_width));
        } else if (word == "customshape" && r.shape_kind == 1) {
            ShapePointTable points{};
            star_points(points, 5, static_cast<float>(-w / 2), static_cast<float>(-w / 2), static_cast<float>(w));
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, points[1].x, points[1].y);
                for (int k = 2; k <= star_point_count(5); ++k) {
                    cairo_line_to(c, points[k].x, points[k].y);
                }
                cairo_close_path(c);
            });
        } else if (word == "customshape") {
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, w / 2, -h / 4);
                cairo_arc_negative(c, w / 4, -h / 4, w / 4, 0, M_PI);
                cairo_arc_negative(c, -w / 4, -h / 4, w / 4, 0, M_PI);
                cairo_line_to(c, 0, h / 2);
                cairo_close_path(c);
            });
        } else if (word == "poly") {
            PolylineVertices v;
            const int n = parse_point_list(doc, i, v);
            const bool closed = n > 0 && v[0].closed;
            o.x = r.x + r.width * r.scale / 2;
            o.y = r.y + r.height * r.scale / 2;
            o.fill = closed ? fill_of(r, r.width, r.height) : Paint{};
            o.round_join = closed;
            o.path = make_path(scratch, [&](cairo_t* c) {
                cairo_move_to(c, v[0].x, v[0].y);
                for (int k = 1; k < n;) {
                    if (v[k].smoothed) {
                        const PolylineVertex& next = k + 1 < n ? v[k + 1] : v[k];
                        smooth_curve_segment(c, static_cast<int>(v[k - 1].x), static_cast<int>(v[k - 1].y),
                                             static_cast<int>(v[k].x), static_cast<int>(v[k].y),
                                             static_cast<int>(next.x), static_cast<int>(next.y), k, n);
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
                o.markers.push_back(make_path(scratch, [&](cairo_t* c) {
                    cairo_rectangle(c, v[0].x - r.line_width * 1.5, v[0].y - r.line_width * 1.5,
                                    r.line_width * 3.0, r.line_width * 3.0);
                }));
                const double direction = std::atan2(v[n - 2].y - v[n - 1].y, v[n - 2].x - v[n - 1].x);
                o.markers.push_back(marker_arrow(scratch, v[n - 1].x, v[n - 1].y, direction, 4.0 * r.line_width));
            }
        } else if (word == "bild") {
            const int pw = static_cast<int>(r.fill_pixels_w);
            const int ph = static_cast<int>(r.fill_pixels_h);
            cairo_surface_t* picture = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(r.fill_pixels->pixels().data())),
                CAIRO_FORMAT_ARGB32, pw, ph, pw * 4);
            pictures.push_back(picture);
            o.picture = picture;
            o.scale_x = r.extent_x / static_cast<double>(pw) * r.scale;
            o.scale_y = r.extent_y / static_cast<double>(ph) * r.scale;
            o.round_join = false;
            o.path = make_path(scratch, [&](cairo_t* c) { cairo_rectangle(c, -pw / 2.0, -ph / 2.0, pw, ph); });
        }
        objects.push_back(std::move(o));
    }
    cairo_destroy(scratch);
    cairo_surface_destroy(scratch_surface);
    return objects;
}

void set_fill(cairo_t* cr, const BareObject& o)
{
    const Paint& p = o.fill;
    cairo_pattern_t* pattern = nullptr;
    switch (p.kind) {
    case Paint::None:
        return;
    case Paint::Solid:
        cairo_set_source_rgba(cr, p.r, p.g, p.b, p.a);
        return;
    case Paint::Linear:
        pattern = cairo_pattern_create_linear(p.x0, p.y0, p.x1, p.y1);
        break;
    case Paint::Radial:
        pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, p.x1);
        break;
    case Paint::Picture:
        pattern = cairo_pattern_create_for_surface(o.picture);
        break;
    }
    if (p.kind != Paint::Picture) {
        cairo_pattern_add_color_stop_rgba(pattern, 0.1, p.r, p.g, p.b, p.a);
        cairo_pattern_add_color_stop_rgba(pattern, 0.9, p.r2, p.g2, p.b2, p.a2);
    }
    if (p.kind == Paint::Linear) {
        cairo_matrix_t m;
        cairo_matrix_init_rotate(&m, p.angle);
        cairo_pattern_set_matrix(pattern, &m);
    }
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void bare_draw_object(cairo_t* cr, const BareObject& o)
{
    cairo_save(cr);
    cairo_translate(cr, o.x, o.y);
    cairo_rotate(cr, o.angle);
    cairo_scale(cr, o.scale_x, o.scale_y);
    cairo_append_path(cr, o.path.get());
    if (o.fill.kind != Paint::None) {
        set_fill(cr, o);
        cairo_fill_preserve(cr);
    }
    if (!o.dash.empty()) {
        cairo_set_dash(cr, o.dash.data(), static_cast<int>(o.dash.size()), 0);
    }
    cairo_set_line_width(cr, o.line_width);
    if (o.round_join) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    cairo_set_source_rgba(cr, o.line_r, o.line_g, o.line_b, o.line_a);
    cairo_stroke(cr);
    for (const PathHolder& marker : o.markers) {
        cairo_append_path(cr, marker.get());
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

using Maker = cairo_surface_t* (*)(const char*, double, double);

cairo_surface_t* make_svg(const char* file, double w, double h)
{
    cairo_surface_t* s = cairo_svg_surface_create(file, w, h);
    cairo_svg_surface_restrict_to_version(s, CAIRO_SVG_VERSION_1_2);
    return s;
}

cairo_surface_t* make_eps(const char* file, double w, double h)
{
    cairo_surface_t* s = cairo_ps_surface_create(file, w, h);
    cairo_ps_surface_set_eps(s, 1);
    return s;
}

struct FormatEntry {
    int code;
    const char* file;
    Maker make;
};

const FormatEntry Formats[] = {
    {ExportPdf, "tivaro-bench.pdf", cairo_pdf_surface_create},
    {ExportEps, "tivaro-bench.eps", make_eps},
    {ExportSvg, "tivaro-bench.svg", make_svg},
    {ExportPostScript, "tivaro-bench.ps", cairo_ps_surface_create},
};

// range(0): format code; range(1): 1 for half-transparent objects.
void BM_ExportDocument(benchmark::State& state)
{
    const FormatEntry& f = Formats[state.range(0)];
    Document doc;
    build(doc, state.range(1) != 0);
    const std::string file = output_file(f.file);
    for (auto _ : state) {
        const Status status = export_document(doc, {file, f.code, 300, 1, Pages});
        if (!status) {
            state.SkipWithError(status.message.c_str());
            break;
        }
    }
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

void BM_BareCairo(benchmark::State& state)
{
    const FormatEntry& f = Formats[state.range(0)];
    Document doc;
    build(doc, state.range(1) != 0);
    std::vector<cairo_surface_t*> pictures;
    const std::vector<BareObject> objects = bare_objects(doc, pictures);
    const std::string file = output_file(f.file);
    for (auto _ : state) {
        cairo_surface_t* surface = f.make(file.c_str(), doc.PageWidth, doc.PageHeight);
        cairo_t* cr = cairo_create(surface);
        std::size_t next = 0;
        for (int page = 1; page <= Pages; ++page) {
            while (next < objects.size() && objects[next].page == page) {
                bare_draw_object(cr, objects[next++]);
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    for (cairo_surface_t* picture : pictures) {
        cairo_surface_destroy(picture);
    }
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

// The page of photographs into a file of the format range(0). The picture is read once, before
// the runs, as the program holds it.
void BM_ExportPhotoPage(benchmark::State& state)
{
    const FormatEntry& f = Formats[state.range(0)];
    Document doc;
    PictureStore store;
    bench::add_photo_placements(doc, bench::read_photo(store));
    const std::string file = output_file(f.file);
    for (auto _ : state) {
        const Status status = export_document(doc, {file, f.code, 300, 1, 1});
        if (!status) {
            state.SkipWithError(status.message.c_str());
            break;
        }
    }
    state.counters["bytes"] = written_bytes(file);
}

void BM_BareCairoPhotoPage(benchmark::State& state)
{
    const FormatEntry& f = Formats[state.range(0)];
    PictureStore store;
    const PictureRef picture = bench::read_photo(store);
    cairo_surface_t* photo = bench::surface_over(*picture);
    const std::string& jpeg = picture->source().bytes;
    cairo_surface_set_mime_data(photo, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg.data()),
                                jpeg.size(), nullptr, nullptr);
    const std::string file = output_file(f.file);
    for (auto _ : state) {
        cairo_surface_t* surface = f.make(file.c_str(), 595, 842);
        cairo_t* cr = cairo_create(surface);
        bench::bare_draw_photos(cr, photo, 1.0);
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_destroy(photo);
    state.counters["bytes"] = written_bytes(file);
}

// The flyer of what users draw (tests/support/flyer_page.h) on one page of 100 or 999 objects,
// exported as PDF, and drawn by bare cairo into a PDF file.
void BM_ExportFlyerPage(benchmark::State& state)
{
    Document doc;
    test::build_flyer_page(doc, static_cast<int>(state.range(0)));
    const std::string file = output_file("tivaro-bench-flyer.pdf");
    for (auto _ : state) {
        const Status status = export_document(doc, {file, ExportPdf, 300, 1, 1});
        if (!status) {
            state.SkipWithError(status.message.c_str());
            break;
        }
    }
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

void BM_BareCairoFlyerPage(benchmark::State& state)
{
    ensure_program_fonts();
    Document doc;
    test::build_flyer_page(doc, static_cast<int>(state.range(0)));
    const bench::BarePage bare(doc, 1);
    const std::string file = output_file("tivaro-bench-flyer-bare.pdf");
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), doc.PageWidth, doc.PageHeight);
        cairo_t* cr = cairo_create(surface);
        bare.draw(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

// PDF and SVG, opaque: the two sides of the ratio.
BENCHMARK(BM_ExportDocument)->Args({0, 0})->Args({2, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)->Args({0, 0})->Args({2, 0})->Unit(benchmark::kMillisecond);
// PostScript and EPS, opaque and half-transparent.
BENCHMARK(BM_ExportDocument)
    ->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)
    ->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
// The photographs, as PDF and as PostScript.
BENCHMARK(BM_ExportPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
// The flyer, as PDF.
BENCHMARK(BM_ExportFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
