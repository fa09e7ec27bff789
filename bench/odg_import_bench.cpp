// The OpenOffice Draw import of a 3-page, 100-object document followed by its PDF output, against
// LibreOffice's own conversion of the same document to PDF (`soffice --headless --convert-to pdf`)
// in the same run. Both sides are whole processes doing the same job, started anew for every
// conversion: unpacking, reading, drawing, writing the PDF. Tivaro's side is odg_to_pdf (built
// beside this benchmark), which runs the program's own import and its own PDF export. The
// ratio of the two is what counts; the runs are interleaved (see interleaved_main.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bench/interleaved_main.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"

namespace {

namespace fs = std::filesystem;
using namespace tivaro;

constexpr int Pages = 3;
constexpr int Objects = 100;

// The opening of content.xml, its root element left open: content() appends the styles and the
// body and closes it.
const char* const Header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\">";

// std::to_string writes six decimals, so cm(5.0) gives "5.000000cm".
std::string cm(double v)
{
    return std::to_string(v) + "cm";
}

// One of six kinds of drawing, placed on a grid of the page.
std::string shape(int k)
{
    // Objects fill a grid of five columns 4 cm apart, 34 slots a cycle: k = 33 gives slot 33, row
    // 6, x = 1 + 3 * 4 = 13 cm, y = 1 + 6 * 4 = 25 cm, and k = 34 starts again at slot 0.
    const int slot = k % 34;
    const int row = slot / 5;
    const double x = 1.0 + (slot % 5) * 4.0;
    const double y = 1.0 + row * 4.0;
    // Cycles through the four graphic styles that content() defines: k = 5 gives "gr2", the linear
    // gradient fill.
    const std::string style = "gr" + std::to_string(1 + k % 4);
    const std::string box = "draw:style-name=\"" + style + "\" draw:text-style-name=\"P1\" svg:x=\"" + cm(x) +
                            "\" svg:y=\"" + cm(y) + "\" svg:width=\"3cm\" svg:height=\"2.5cm\"";
    // The kind cycles with k % 6, independently of the style, so each kind meets more than one
    // fill across the document.
    switch (k % 6) {
    case 0: return "<draw:rect " + box + "><text:p>Object " + std::to_string(k) + "</text:p></draw:rect>";
    case 1: return "<draw:ellipse " + box + "><text:p/></draw:ellipse>";
    case 2:
        // Runs diagonally across the same 3 x 2.5 cm box, always with gr3, the style without a
        // fill.
        return "<draw:line draw:style-name=\"gr3\" svg:x1=\"" + cm(x) + "\" svg:y1=\"" + cm(y) + "\" svg:x2=\"" +
               cm(x + 3) + "\" svg:y2=\"" + cm(y + 2.5) + "\"><text:p/></draw:line>";
    case 3:
        // The viewBox of 3000 x 2500 matches the 3 x 2.5 cm box, so the points draw a triangle
        // with its apex at the top middle.
        return "<draw:polygon " + box +
               " svg:viewBox=\"0 0 3000 2500\" "
               "draw:points=\"0,2500 1500,0 3000,2500\"><text:p/></draw:polygon>";
    case 4:
        // A predefined shape: for case 4, k % 12 is 4 or 10, so k = 4 gives "star5" and k = 10
        // gives "heart".
        return "<draw:custom-shape " + box +
               "><text:p/><draw:enhanced-geometry "
               "svg:viewBox=\"0 0 21600 21600\" draw:type=\"" +
               (k % 12 == 4 ? "star5" : "heart") + "\"/></draw:custom-shape>";
    // Case 5 is a rectangle turned by 0.5236 rad, with no svg:x or svg:y.
    default:
        // Turned shapes carry their place in the transform alone, as LibreOffice writes them.
        return "<draw:rect draw:style-name=\"" + style +
               "\" svg:width=\"3cm\" svg:height=\"2.5cm\" "
               "draw:transform=\"rotate (0.5236) translate (" +
               cm(x) + " " + cm(y + 1.5) + ")\"><text:p/></draw:rect>";
    }
}

// Builds the whole content.xml in memory; it is written once, by the Workspace constructor.
std::string content()
{
    std::string text = Header;
    text += "<office:automatic-styles>";
    const char* fills[] = {"draw:fill=\"solid\" draw:fill-color=\"#3465a4\"",
                           "draw:fill=\"gradient\" draw:fill-gradient-name=\"Lin\"", "draw:fill=\"none\"",
                           "draw:fill=\"gradient\" draw:fill-gradient-name=\"Rad\""};
    // gr1 to gr4 share an orange stroke of 0.05 cm and differ only in their fill: solid, gradient
    // "Lin", none, gradient "Rad".
    for (int s = 0; s < 4; ++s) {
        text += "<style:style style:name=\"gr" + std::to_string(s + 1) +
                "\" style:family=\"graphic\"><style:graphic-properties svg:stroke-width=\"0.05cm\" "
                "svg:stroke-color=\"#ff8000\" " +
                fills[s] + "/></style:style>";
    }
    // P1 is the paragraph style that every box names through draw:text-style-name.
    text += "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties "
            "fo:text-align=\"center\"/><style:text-properties fo:font-size=\"12pt\"/></style:style>"
            "</office:automatic-styles><office:body><office:drawing>";
    for (int page = 0; page < Pages; ++page) {
        text += "<draw:page draw:name=\"page" + std::to_string(page + 1) + "\" draw:master-page-name=\"Default\">";
        // Integer division splits the 100 objects as 0 to 32, 33 to 65 and 66 to 99, so the pages
        // get 33, 33 and 34 objects.
        for (int k = page * Objects / Pages; k < (page + 1) * Objects / Pages; ++k) {
            text += shape(k);
        }
        text += "</draw:page>";
    }
    return text + "</office:drawing></office:body></office:document-content>";
}

// styles.xml holds the gradients that the fills name and the "Default" master page that every
// draw:page names, with an A4 layout of 21 x 29.7 cm.
const char* const Styles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">"
    "<office:styles>"
    "<draw:gradient draw:name=\"Lin\" draw:style=\"linear\" draw:start-color=\"#ffffff\" "
    "draw:end-color=\"#729fcf\" draw:start-intensity=\"100%\" draw:end-intensity=\"100%\" draw:angle=\"30deg\"/>"
    "<draw:gradient draw:name=\"Rad\" draw:style=\"radial\" draw:cx=\"50%\" draw:cy=\"50%\" "
    "draw:start-color=\"#ffff00\" draw:end-color=\"#ff0000\" draw:start-intensity=\"100%\" "
    "draw:end-intensity=\"100%\"/></office:styles><office:automatic-styles>"
    "<style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:page-width=\"21cm\" "
    "fo:page-height=\"29.7cm\"/></style:page-layout></office:automatic-styles>"
    "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
    "</office:master-styles></office:document-styles>";

// Lists every packaged file except the mimetype file itself.
const char* const Manifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.graphics\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

// The document written once per run into a folder of its own, which also serves as the work
// root of the import and as LibreOffice's profile.
struct Workspace {
    // Named by process id, so that runs side by side use separate folders.
    fs::path root;
    fs::path document;
    // True only when both zip runs succeed; each benchmark checks it before running.
    bool ready = false;

    Workspace()
    {
        root = fs::temp_directory_path() / ("tivaro-odg-bench-" + std::to_string(::getpid()));
        // Clears a folder left behind under the same name, which would otherwise be zipped into
        // the document.
        fs::remove_all(root);
        const fs::path package = root / "package";
        fs::create_directories(package / "META-INF");
        // The mimetype file holds the media type alone, with no line end.
        std::ofstream(package / "mimetype") << "application/vnd.oasis.opendocument.graphics";
        std::ofstream(package / "META-INF" / "manifest.xml") << Manifest;
        std::ofstream(package / "styles.xml") << Styles;
        std::ofstream(package / "meta.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta><dc:title>Benchmark"
               "</dc:title></office:meta></office:document-meta>";
        std::ofstream(package / "content.xml") << content();
        document = root / "bench.odg";
        ProcessOptions options;
        options.working_directory = package.string();
        options.output = ProcessOutput::null();
        // The mimetype file is zipped first and stored uncompressed (-0), as an OpenDocument
        // package needs. The second call adds everything else and excludes it (-x), and -X leaves
        // out extra file attributes.
        ready = run_process({"zip", "-q", "-0", "-X", document.string(), "mimetype"}, options).succeeded() &&
                run_process({"zip", "-q", "-X", "-r", document.string(), ".", "-x", "mimetype"}, options).succeeded();
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    ~Workspace()
    {
        // Setting TIVARO_BENCH_KEEP to any value keeps the folder, its document and both PDFs for
        // inspection.
        if (std::getenv("TIVARO_BENCH_KEEP") == nullptr) {
            fs::remove_all(root);
        }
    }
};

Workspace& workspace()
{
    // Built on the first call and shared by both benchmarks, so the document and the LibreOffice
    // profile are made once per process, whatever order the interleaved runs take.
    static Workspace space;
    return space;
}

// Runs one conversion to completion; false when it failed.
bool convert(const std::vector<std::string>& argv)
{
    ProcessOptions quiet;
    // Both output streams are discarded; only the process's success is reported.
    quiet.output = ProcessOutput::null();
    quiet.errors = ProcessOutput::null();
    return run_process(argv, quiet).succeeded();
}

void BM_TivaroImportAndPdf(benchmark::State& state)
{
    Workspace& space = workspace();
    if (!space.ready) {
        bench::skip_run(state, "zip could not build the document");
        return;
    }
    // Overwritten on each conversion, so its existence is checked once, after the loop.
    const fs::path pdf = space.root / "tivaro.pdf";
    const std::vector<std::string> argv = {(fs::path(program_directory()) / "odg_to_pdf").string(),
                                           space.document.string(), pdf.string()};
    for (auto _ : state) {
        if (!convert(argv)) {
            state.SkipWithError("odg_to_pdf did not convert the document");
            break;
        }
    }
    // This cannot tell a PDF from this repetition apart from one left by an earlier one, since the
    // file is kept between runs.
    if (!fs::exists(pdf)) {
        state.SkipWithError("odg_to_pdf made no PDF");
    }
}
// A fixed count of three conversions per repetition, since each conversion is a whole process
// start.
BENCHMARK(BM_TivaroImportAndPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibreOfficeToPdf(benchmark::State& state)
{
    Workspace& space = workspace();
    if (!space.ready || !tool_present("soffice")) {
        bench::skip_run(state, "LibreOffice (soffice) is not installed");
        return;
    }
    // The profile lies inside the workspace, so the user's own LibreOffice profile is left alone,
    // and the profile persists between this process's repetitions.
    const std::vector<std::string> argv = {"soffice",
                                           "-env:UserInstallation=file://" + (space.root / "profile").string(),
                                           "--headless",
                                           "--convert-to",
                                           "pdf",
                                           "--outdir",
                                           (space.root / "lo").string(),
                                           space.document.string()};
    // The first start builds LibreOffice's profile; that is not the conversion.
    convert(argv);
    // Results are not checked here. A failed conversion shows only as a missing bench.pdf, the
    // document's stem written into --outdir.
    for (auto _ : state) {
        convert(argv);
    }
    if (!fs::exists(space.root / "lo" / "bench.pdf")) {
        state.SkipWithError("LibreOffice made no PDF");
    }
}
BENCHMARK(BM_LibreOfficeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Repetitions of both benchmarks are interleaved by this main, so load changes fall on both sides
// of the ratio.
TIVARO_INTERLEAVED_BENCHMARK_MAIN()
