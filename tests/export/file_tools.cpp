/*
 * Runs the external tools the export tests read files back with, and parses what they print.
 * run_tool sends a tool's standard output and standard error to two temporary files and joins
 * them. The rasterising, pdfinfo and bbox helpers build argument vectors on top of it. When a tool
 * fails they record a gtest failure with its output and return an empty result. The PNG readers
 * use cairo only.
 */
#include "tests/export/file_tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "export/export_document.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"

namespace tivaro::test {

namespace {

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string rather than an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ToolRun run_tool(const std::vector<std::string>& argv)
{
    TempFile out(".out");
    TempFile err(".err");
    ProcessOptions options;
    options.output = ProcessOutput::file(out.path());
    options.errors = ProcessOutput::file(err.path());
    const ProcessResult result = run_process(argv, options);
    ToolRun run;
    run.ok = result.succeeded();
    // Standard output comes first, then standard error, each whole, so lines of the two are not
    // interleaved as they were printed.
    run.output = read_all(out.path()) + read_all(err.path());
    if (!result.started) {
        // When the process never started there is no output, so the process layer's message is
        // kept as the only trace of why.
        run.output += result.message;
    }
    return run;
}

std::filesystem::path export_output_dir()
{
    std::filesystem::path dir = std::filesystem::path(TIVARO_TEST_OUTPUT_DIR) / "export";
    // Does nothing if the folder exists; without an error_code argument it throws if the folder
    // cannot be made.
    std::filesystem::create_directories(dir);
    return dir;
}

SurfaceHolder read_png(const std::filesystem::path& file)
{
    // On failure cairo returns an error surface rather than null, so callers check
    // cairo_surface_status.
    return SurfaceHolder(cairo_image_surface_create_from_png(file.c_str()));
}

SurfaceHolder read_page_on_paper(const std::filesystem::path& file)
{
    SurfaceHolder page = read_png(file);
    if (cairo_surface_status(page.get()) != CAIRO_STATUS_SUCCESS) {
        // The error surface is returned as it is, so the caller's status check sees why the read
        // failed.
        return page;
    }
    SurfaceHolder paper(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(page.get()),
                                                   cairo_image_surface_get_height(page.get())));
    ContextHolder cr(cairo_create(paper.get()));
    cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), page.get(), 0.0, 0.0);
    // The page is painted over the white with cairo's default OVER operator, so transparent pixels
    // turn white and partly covered edge pixels blend into it.
    cairo_paint(cr.get());
    return paper;
}

std::vector<std::filesystem::path> rasterise_pages(const std::filesystem::path& file, int format,
                                                   const std::string& prefix, double sheet_width, double sheet_height)
{
    // Truncates toward zero, so a sheet of 595.5 points becomes "595".
    const auto points = [](double v) { return std::to_string(static_cast<int>(v)); };
    const std::filesystem::path base = file.parent_path() / prefix;
    ToolRun run;
    switch (format) {
    // At 72 pixels per inch one pixel is one point, matching the PNG export's pixel size.
    case ExportPdf: run = run_tool({"pdftoppm", "-r", "72", "-png", file.string(), base.string()}); break;
    case ExportEps:
    case ExportPostScript:
        // -dFIXEDMEDIA with the two DEVICE…POINTS values keeps the sheet at the given size
        // whatever the file asks for. pngalpha keeps uncovered areas transparent for
        // read_page_on_paper. -%d numbers pages base-1.png, base-2.png, and so on.
        run = run_tool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pngalpha", "-r72", "-dTextAlphaBits=4",
                        "-dGraphicsAlphaBits=4", "-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=" + points(sheet_width),
                        "-dDEVICEHEIGHTPOINTS=" + points(sheet_height), "-sOutputFile=" + base.string() + "-%d.png",
                        file.string()});
        break;
    case ExportSvg:
        // The output name ends in -1.png so that the page loop below finds it like any other first
        // page.
        run =
            run_tool({"rsvg-convert", "--dpi-x", "72", "--dpi-y", "72", "-o", base.string() + "-1.png", file.string()});
        break;
    // Any other format, PNG among them, gives no pages without reporting a failure.
    default: return {};
    }
    if (!run.ok) {
        ADD_FAILURE() << "rasterising " << file << " failed: " << run.output;
        return {};
    }
    std::vector<std::filesystem::path> pages;
    // Stops at the first number with no file, trying the plain and the two-digit form. A 12-page
    // PDF gives base-01.png to base-12.png, found through the padded name.
    for (int n = 1;; ++n) {
        // pdftoppm numbers pages with as many digits as the last page number has.
        std::filesystem::path page = base.string() + "-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(page)) {
            char padded[16];
            std::snprintf(padded, sizeof padded, "-%02d.png", n);
            page = base.string() + padded;
        }
        if (!std::filesystem::exists(page)) {
            break;
        }
        pages.push_back(page);
    }
    return pages;
}

std::filesystem::path rasterise_eps_cropped(const std::filesystem::path& file, const std::string& prefix)
{
    std::filesystem::path png = file.parent_path() / (prefix + ".png");
    const ToolRun run =
        run_tool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pngalpha", "-r72", "-dTextAlphaBits=4",
                  "-dGraphicsAlphaBits=4", "-dEPSCrop", "-sOutputFile=" + png.string(), file.string()});
    // The file's existence is checked as well as the exit code before its path is handed back.
    if (!run.ok || !std::filesystem::exists(png)) {
        ADD_FAILURE() << "rasterising " << file << " with -dEPSCrop failed: " << run.output;
        return {};
    }
    return png;
}

PdfInfo pdf_info(const std::filesystem::path& file)
{
    const ToolRun run = run_tool({"pdfinfo", file.string()});
    PdfInfo info;
    if (!run.ok) {
        ADD_FAILURE() << "pdfinfo " << file << ": " << run.output;
        return info;
    }
    std::smatch m;
    // Without a match pages stays -1, the PdfInfo default.
    if (std::regex_search(run.output, m, std::regex(R"(Pages:\s+(\d+))"))) {
        info.pages = std::stoi(m[1]);
    }
    // Only the first "Page size" line is read, e.g. "Page size: 595 x 842 pts (A4)" gives 595 and
    // 842.
    if (std::regex_search(run.output, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        info.width = std::stod(m[1]);
        info.height = std::stod(m[2]);
    }
    return info;
}

std::vector<BoundingBox> ghostscript_bounding_boxes(const std::filesystem::path& file)
{
    const ToolRun run = run_tool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file.string()});
    std::vector<BoundingBox> boxes;
    if (!run.ok) {
        ADD_FAILURE() << "gs bbox " << file << ": " << run.output;
        return boxes;
    }
    // Only the HiResBoundingBox lines are matched, giving one box per page. The bbox device's
    // output reaches run.output because run_tool joins both streams.
    const std::regex line(R"(%%HiResBoundingBox: ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+))");
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
        boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return boxes;
}

}  // namespace tivaro::test
