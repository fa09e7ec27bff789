// The file export against a bare cairo loop that draws the same paths with the same paint into
// the same kind of file, on a mixed document of 100 pages (900 objects: gradient rectangles,
// dashed circles, radial ellipses, lines and polylines with markers, stars, hearts, smoothed
// polygons, turned pictures). The ratio of the two is what counts. A second set exports
// PostScript and EPS with opaque and with half-transparent objects: PostScript knows no
// transparency, so cairo rasterises those parts at the fallback resolution. A third exports the
// page of ten placements of one 6000 x 4000 camera photograph (bench/photo_page.h) as PDF and
// PostScript, against bare cairo drawing the same placements from the same decoded picture with
// the JPEG file attached to it. A fourth exports a flyer page of 100 and 999 objects of what
// users draw (text frames, tables, polylines, pictures, outlined headings) in every format the
// program writes: PDF, EPS, SVG, PostScript and PNG.

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/interleaved_main.h"
#include "bench/photo_page.h"
#include "bench/support/bare_page.h"
#include "core/document.h"
#include "export/export_document.h"
#include "export/export_png.h"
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

// The file of one page where a format writes a file a page: "name-1.eps" and on.
std::string page_file(const std::string& file, int page)
{
    const std::filesystem::path whole(file);
    return (whole.parent_path() / (whole.stem().string() + "-" + std::to_string(page) + whole.extension().string()))
        .string();
}

// The bytes written to file: the file's own, or, for the formats that write one file a page
// (EPS, and SVG of several pages), those of the page files, which are removed.
double written_bytes(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const auto size = fs::file_size(file, ec); !ec)
        return static_cast<double>(size);
    double bytes = 0.0;
    for (int page = 1;; ++page) {
        const fs::path one = page_file(file, page);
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

// The bare side: each page drawn straight with cairo (bench/support/bare_page.h), everything
// taken out of the records beforehand.
std::vector<std::unique_ptr<bench::BarePage>> bare_pages(const Document& doc, int pages)
{
    std::vector<std::unique_ptr<bench::BarePage>> bare;
    for (int page = 1; page <= pages; ++page) {
        bare.push_back(std::make_unique<bench::BarePage>(doc, page));
    }
    return bare;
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

// The bare sides' drawing into files stays out of line, so that callgrind can count it alone
// (--toggle-collect='*draw_into_*', beside 'tivaro::export_*' for the program).

// The timed loop: body() each iteration until it returns false. Out of line, so that callgrind
// can count the timed iterations alone, without what was drawn beforehand
// (--toggle-collect='*timed_loop*').
template <typename Body>
[[gnu::noinline]] void timed_loop(benchmark::State& state, Body body)
{
    for (auto _ : state) {
        if (!body()) {
            break;
        }
    }
}

// One page drawn by bare cairo into a file of its own.
[[gnu::noinline]] void draw_into_file(Maker make, const std::string& file, const Document& doc,
                                      const bench::BarePage& page)
{
    cairo_surface_t* surface = make(file.c_str(), doc.PageWidth, doc.PageHeight);
    cairo_t* cr = cairo_create(surface);
    page.draw(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The pages drawn by bare cairo into one file, a page of it each.
[[gnu::noinline]] void draw_into_one_file(Maker make, const std::string& file, const Document& doc,
                                          const std::vector<std::unique_ptr<bench::BarePage>>& pages)
{
    cairo_surface_t* surface = make(file.c_str(), doc.PageWidth, doc.PageHeight);
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages) {
        page->draw(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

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
    ensure_program_fonts();
    const FormatEntry& f = Formats[state.range(0)];
    Document doc;
    build(doc, state.range(1) != 0);
    const auto pages = bare_pages(doc, Pages);
    const std::string file = output_file(f.file);
    // EPS and SVG have no pages, so the program writes a file a page of them, and so does this.
    const bool file_a_page = f.code == ExportEps || f.code == ExportSvg;
    for (auto _ : state) {
        if (file_a_page) {
            for (std::size_t k = 0; k < pages.size(); ++k) {
                draw_into_file(f.make, page_file(file, static_cast<int>(k) + 1), doc, *pages[k]);
            }
        } else {
            draw_into_one_file(f.make, file, doc, pages);
        }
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

// The flyer of what users draw (tests/support/flyer_page.h) on one page of range(1) objects, in
// the format range(0): a format code of export_document, or FlyerPng for the PNG export.
constexpr int FlyerPng = 4;

const char* const FlyerFiles[] = {"tivaro-bench-flyer.pdf", "tivaro-bench-flyer.eps", "tivaro-bench-flyer.svg",
                                  "tivaro-bench-flyer.ps", "tivaro-bench-flyer.png"};

Status export_flyer(const Document& doc, int format, const std::string& file)
{
    return format == FlyerPng ? export_png(doc, {file, 1, 1}) : export_document(doc, {file, format, 300, 1, 1});
}

void BM_ExportFlyerPage(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    Document doc;
    test::build_flyer_page(doc, static_cast<int>(state.range(1)));
    const std::string file = output_file(FlyerFiles[format]);
    // One export beforehand, as the bare side draws once beforehand: the fonts set up and the
    // pictures' smaller copies made once, as the running program has them before an export.
    ensure_program_fonts();
    if (!export_flyer(doc, format, file)) {
        bench::skip_run(state, "the flyer cannot be exported");
        return;
    }
    timed_loop(state, [&] {
        const Status status = export_flyer(doc, format, file);
        if (!status) {
            state.SkipWithError(status.message.c_str());
        }
        return static_cast<bool>(status);
    });
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

// The page drawn by bare cairo into an image of one pixel a point, written as a PNG file.
[[gnu::noinline]] void draw_into_png(const std::string& file, const Document& doc, const bench::BarePage& page)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(doc.PageWidth),
                                                        static_cast<int>(doc.PageHeight));
    cairo_t* cr = cairo_create(image);
    page.draw(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(image, file.c_str());
    cairo_surface_destroy(image);
}

// The same page into one file of the same kind: a page of a paged surface, or for PNG an image of
// one pixel a point on a white sheet, as the program's PNG export of an opaque page.
void BM_BareCairoFlyerPage(benchmark::State& state)
{
    ensure_program_fonts();
    const int format = static_cast<int>(state.range(0));
    Document doc;
    test::build_flyer_page(doc, static_cast<int>(state.range(1)));
    const bench::BarePage bare(doc, 1);
    const std::string file = output_file(FlyerFiles[format]);
    const auto draw = [&] {
        if (format == FlyerPng) {
            draw_into_png(file, doc, bare);
        } else {
            draw_into_file(Formats[format].make, file, doc, bare);
        }
    };
    draw();
    timed_loop(state, [&] {
        draw();
        return true;
    });
    state.counters["bytes"] = written_bytes(file);
    state.SetItemsProcessed(state.iterations() * doc.ObjectCount);
}

// PDF and SVG, opaque: the two sides of the ratio.
BENCHMARK(BM_ExportDocument)->Args({0, 0})->Args({2, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)->Args({0, 0})->Args({2, 0})->Unit(benchmark::kMillisecond);
// PostScript and EPS, opaque and half-transparent.
BENCHMARK(BM_ExportDocument)->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
// The photographs, as PDF and as PostScript.
BENCHMARK(BM_ExportPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
// The flyer, in every format.
BENCHMARK(BM_ExportFlyerPage)->ArgsProduct({{0, 1, 2, 3, FlyerPng}, {100, 999}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoFlyerPage)->ArgsProduct({{0, 1, 2, 3, FlyerPng}, {100, 999}})->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
