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
        const fs::path one =
            whole.parent_path() / (whole.stem().string() + "-" + std::to_string(page) + whole.extension().string());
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
    for (auto _ : state) {
        cairo_surface_t* surface = f.make(file.c_str(), doc.PageWidth, doc.PageHeight);
        cairo_t* cr = cairo_create(surface);
        for (const auto& page : pages) {
            page->draw(cr);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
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
BENCHMARK(BM_ExportDocument)->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairo)->Args({3, 0})->Args({3, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
// The photographs, as PDF and as PostScript.
BENCHMARK(BM_ExportPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoPhotoPage)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
// The flyer, as PDF.
BENCHMARK(BM_ExportFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoFlyerPage)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
