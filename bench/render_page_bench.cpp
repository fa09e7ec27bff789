// render_page against a bare cairo loop that draws the same paths with the same paint, on
// pages of 100 and 999 shapes (rectangles, circles, ellipses, lines; some gradients, dashes and
// rotations), on flyer pages of 100 and 999 objects of what users draw (text frames, tables,
// polylines, pictures, outlined headings, gradients, dashed and thick outlines) and on a page of
// ten placements of one 6000 x 4000 camera photograph (bench/photo_page.h). The ratio of the two
// is what counts. Both sides do the same work: the page is rendered with its rulers hidden, as
// the bare loop draws none, and nothing is selected.
// The photographs' bare side draws them from the decoded pixels themselves (what every render
// cost before the program kept copies of a picture's size) and from one copy at the page's
// resolution made beforehand (what a render can cost). The runs are interleaved (see
// interleaved_main.h).

#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/interleaved_main.h"
#include "bench/photo_page.h"
#include "bench/support/bare_page.h"
#include "core/colour.h"
#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "render/cairo_holders.h"
#include "render/page_image.h"
#include "render/program_fonts.h"
#include "render/render_page.h"
#include "tests/support/flyer_page.h"

namespace {

using namespace tivaro;

const char* const Kinds[] = {"rechteck", "elipse", "line", "kreis"};

// A fixed pseudo-random sequence, so both sides and every run draw the same page.
struct Sequence {
    unsigned state = 12345;
    int next(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};

void build_document(Document& doc, int count)
{
    renew_document(doc);
    Sequence seq;
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = doc.ObjectTable[append_object(doc)];
        set_text(r.type_word, Kinds[i % 4]);
        r.page = 1;
        r.scale = 1.0f;
        r.x = static_cast<float>(20 + seq.next(480));
        r.y = static_cast<float>(20 + seq.next(740));
        r.extent_x = static_cast<float>(10 + seq.next(80));
        r.extent_y = static_cast<float>(10 + seq.next(60));
        r.angle = (i % 3 == 0) ? static_cast<float>(seq.next(360)) : 0.0f;
        r.line_width = 1 + seq.next(3);
        r.dash_style = (i % 5 == 0) ? 1 + seq.next(6) : 0;
        r.fill_kind = (i % 4 == 2) ? 0 : (i % 7 == 0) ? 2 : (i % 11 == 0) ? 3 : 1;
        r.gradient_angle = seq.next(360);
        r.fill_rgb = {byte_to_colour(seq.next(256)), byte_to_colour(seq.next(256)), White};
        r.gradient_rgb1 = {White, 0, 0};
        r.gradient_rgb2 = {0, 0, White};
        r.line_rgb = {0, 0, 0};
        r.stroke_kind = 1;
        r.fill_alpha = r.line_alpha = r.stop1_alpha = r.stop2_alpha = 255;
    }
}

// The same drawing written straight against cairo, with everything the records hold taken out
// of them beforehand.
struct BarePath {
    int kind;  // index into Kinds
    double cx, cy, w, h, angle, gradient_angle;
    int fill_kind, dash_style;
    double line_width;
    double fr, fg, fb;
};

std::vector<BarePath> bare_paths(const Document& doc)
{
    std::vector<BarePath> paths;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& r = doc.ObjectTable[i];
        const double w = r.extent_x * r.scale;
        const double h = r.extent_y * r.scale;
        paths.push_back({(i - 1) % 4, r.x + w / 2.0, r.y + h / 2.0, w, h, r.angle * DegToRad,
                         r.gradient_angle * DegToRad, r.fill_kind, r.dash_style, static_cast<double>(r.line_width),
                         colour_to_byte(r.fill_rgb[0]) / 255.0, colour_to_byte(r.fill_rgb[1]) / 255.0, 1.0});
    }
    return paths;
}

void bare_draw(cairo_t* cr, const std::vector<BarePath>& paths)
{
    static const double dashes[6][4] = {{2, 2}, {5, 2}, {10, 5}, {10, 10}, {20, 20}, {15, 2, 5, 2}};
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const BarePath& p : paths) {
        cairo_save(cr);
        cairo_translate(cr, p.cx, p.cy);
        cairo_rotate(cr, p.angle);
        switch (p.kind) {
        case 0: cairo_rectangle(cr, -p.w / 2, -p.h / 2, p.w, p.h); break;
        case 1:
            cairo_move_to(cr, -p.w / 2, 0);
            cairo_curve_to(cr, -p.w / 2, -p.h / 4, -p.w / 4, -p.h / 2, 0, -p.h / 2);
            cairo_curve_to(cr, p.w / 4, -p.h / 2, p.w / 2, -p.h / 4, p.w / 2, 0);
            cairo_curve_to(cr, p.w / 2, p.h / 4, p.w / 4, p.h / 2, 0, p.h / 2);
            cairo_curve_to(cr, -p.w / 4, p.h / 2, -p.w / 2, p.h / 4, -p.w / 2, 0);
            cairo_close_path(cr);
            break;
        case 2:
            cairo_move_to(cr, -p.w / 2, -p.h / 2);
            cairo_line_to(cr, p.w / 2, p.h / 2);
            break;
        default:
            cairo_move_to(cr, p.w / 2, 0);
            cairo_arc(cr, 0, 0, p.w / 2, 0, 2 * M_PI);
            break;
        }
        if (p.kind != 2) {
            if (p.fill_kind == 1) {
                cairo_set_source_rgba(cr, p.fr, p.fg, p.fb, 1);
                cairo_fill_preserve(cr);
            } else if (p.fill_kind == 2 || p.fill_kind == 3) {
                cairo_pattern_t* g = p.fill_kind == 2
                                         ? cairo_pattern_create_linear(-p.w / 2, -p.h / 2, p.w / 2, -p.h / 2)
                                         : cairo_pattern_create_radial(0, 0, 0, 0, 0, p.w / 2);
                cairo_pattern_add_color_stop_rgba(g, 0.1, 1, 0, 0, 1);
                cairo_pattern_add_color_stop_rgba(g, 0.9, 0, 0, 1, 1);
                if (p.fill_kind == 2) {
                    cairo_matrix_t m;
                    cairo_matrix_init_rotate(&m, p.gradient_angle);
                    cairo_pattern_set_matrix(g, &m);
                }
                cairo_set_source(cr, g);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(g);
            }
        }
        if (p.dash_style >= 1 && p.dash_style <= 6) {
            cairo_set_dash(cr, dashes[p.dash_style - 1], p.dash_style == 6 ? 4 : 2, 0);
        }
        cairo_set_line_width(cr, p.line_width);
        if (p.kind == 3) {
            cairo_arc(cr, 0, 0, p.w / 2, 0, 2 * M_PI);
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void BM_RenderPage(benchmark::State& state)
{
    Document doc;
    EditorState ed;
    doc.PageWidth = 595;
    doc.PageHeight = 842;
    PageImage image;
    make_first_page_image(image, doc.PageWidth, doc.PageHeight);
    const auto text = std::make_unique<TextWorkArea>();
    build_document(doc, static_cast<int>(state.range(0)));
    ed.HideRuler = true;
    for (auto _ : state) {
        render_page(doc, ed, image, *text, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareCairo(benchmark::State& state)
{
    Document doc;
    build_document(doc, static_cast<int>(state.range(0)));
    const std::vector<BarePath> paths = bare_paths(doc);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        bare_draw(cr, paths);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The page of photographs, rendered again as every edit renders it: the first render, which
// makes the pictures' copies for the page, is left out.
void BM_RenderPhotoPage(benchmark::State& state)
{
    Document doc;
    EditorState ed;
    PictureStore store;
    bench::add_photo_placements(doc, bench::read_photo(store));
    PageImage image;
    make_first_page_image(image, doc.PageWidth, doc.PageHeight);
    const auto text = std::make_unique<TextWorkArea>();
    ed.HideRuler = true;
    render_page(doc, ed, image, *text, 1, 0);
    for (auto _ : state) {
        render_page(doc, ed, image, *text, 1, 0);
    }
}

// range(0): 1 draws from the decoded pixels themselves, 0 from a copy at the page's resolution.
void BM_BareCairoPhotoPage(benchmark::State& state)
{
    PictureStore store;
    const PictureRef picture = bench::read_photo(store);
    SurfaceHolder full(bench::surface_over(*picture));
    double scale = 1.0;
    SurfaceHolder copy(state.range(0) != 0 ? nullptr : bench::page_resolution_copy(full.get(), scale));
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842));
    for (auto _ : state) {
        ContextHolder cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        bench::bare_draw_photos(cr.get(), copy ? copy.get() : full.get(), scale);
    }
}

// The flyer: text frames, tables, polylines, pictures, outlined headings, gradients, dashed and
// thick outlines (tests/support/flyer_page.h), drawn by render_page and by bare cairo.
void BM_RenderFlyerPage(benchmark::State& state)
{
    Document doc;
    EditorState ed;
    PageImage image;
    make_first_page_image(image, doc.PageWidth, doc.PageHeight);
    const auto text = std::make_unique<TextWorkArea>();
    test::build_flyer_page(doc, static_cast<int>(state.range(0)));
    ed.HideRuler = true;
    for (auto _ : state) {
        render_page(doc, ed, image, *text, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    free_page_image(image);
}

void BM_BareCairoFlyerPage(benchmark::State& state)
{
    ensure_program_fonts();
    Document doc;
    test::build_flyer_page(doc, static_cast<int>(state.range(0)));
    const bench::BarePage bare(doc, 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        bare.draw(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RenderPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPhotoPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoPhotoPage)->ArgName("from_decoded_pixels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
