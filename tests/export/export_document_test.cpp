/*
 * Tests export_document over page ranges, formats, orientations and failures. ExportRange builds a
 * three-page document with objects that must not appear in the file, and FormatTest adds the
 * format and orientation from the test parameter. Files are read back with external tools, and
 * check_page tests the pixels of each page. Other tests check file naming, refusals that leave
 * existing files untouched, replacement of every page file or none, the progress gauge and the
 * fallback resolution for translucent parts.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/export_document.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"

namespace tivaro {
namespace {

using test::OpaqueWhite;
using test::Rgba;

using test::Blue;
using test::Green;
using test::OpaqueBlack;
using test::Red;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// How a point of a page page_height points high lies on the rasterised sheet: turned a quarter
// turn clockwise onto a landscape sheet.
Rgba sheet_pixel(cairo_surface_t* page, double page_height, double x, double y, bool landscape)
{
    if (landscape) {
        // Page point (x, y) lands at sheet column page_height - y, row x. For example, (100, 100)
        // on an 842-point page lands at (742, 100).
        return test::pixel_at(page, static_cast<int>(page_height - y), static_cast<int>(x));
    }
    return test::pixel_at(page, static_cast<int>(x), static_cast<int>(y));
}

// Rasterisers anti-alias and blend a little differently; a colour within a few steps is it.
void expect_colour(const Rgba& seen, const Rgba& expected, const std::string& what)
{
    // Any colour within 6 steps of the expected one counts as a match.
    EXPECT_TRUE(test::near(seen, expected, 6)) << what << ": " << testing::PrintToString(seen);
}

// A three-page document with one object per page, one shown on every page, a deleted one, one
// outside the range, a magnet line and a selected object whose handles are on show.
class ExportRange : public test::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // This object is given no page and is expected on page 1 only. It is also the selected
        // object, so handles would show on the canvas.
        ObjectRecord& first = add_block(50, 50, 100, 100, 255, 0, 0);
        add_block(200, 50, 100, 100, 0, 255, 0).page = 2;
        add_block(350, 50, 100, 100, 0, 0, 255).page = 3;
        ObjectRecord& everywhere = add_block(50, 300, 100, 50, 0, 0, 0);
        everywhere.page = 2;
        everywhere.all_pages = 1;
        // all_pages does not bring a deleted object back onto any page.
        ObjectRecord& deleted = add_block(50, 500, 100, 100, 255, 0, 255);
        deleted.deleted = 1;
        deleted.all_pages = 1;
        // Page 5 lies outside the range 1 to 3 set below.
        add_block(200, 300, 100, 100, 255, 128, 0).page = 5;
        add_object("magnetv").x = 400;
        doc.SelectedObject = index_of(first);
        // Scale and rotate mode is what puts the rotation handle checked at (165, 165) on the
        // canvas.
        ed.MouseActionMode = MouseAction::ScaleRotate;
        ed.ExportFirstPage = 1;
        ed.ExportLastPage = 3;
    }

    // What a person sees on page p (1..3) of the file.
    void check_page(cairo_surface_t* page, int p, bool landscape)
    {
        const std::string on = "page " + std::to_string(p);
        const auto at = [&](double x, double y) { return sheet_pixel(page, doc.PageHeight, x, y, landscape); };
        expect_colour(at(100, 100), p == 1 ? Red : OpaqueWhite, on + ", page 1's object");
        expect_colour(at(250, 100), p == 2 ? Green : OpaqueWhite, on + ", page 2's object");
        expect_colour(at(400, 100), p == 3 ? Blue : OpaqueWhite, on + ", page 3's object");
        expect_colour(at(100, 325), OpaqueBlack, on + ", the object on every page");
        expect_colour(at(100, 550), OpaqueWhite, on + ", the deleted object");
        expect_colour(at(250, 350), OpaqueWhite, on + ", the object of page 5");
        // No magnet line at x = 405, no rotation handle at (165, 165), no ruler.
        for (int y = 400; y < 420; ++y) {
            expect_colour(at(405, y), OpaqueWhite, on + ", the magnet line");
        }
        expect_colour(at(165, 165), OpaqueWhite, on + ", the rotation handle");
        expect_colour(at(300, 3), OpaqueWhite, on + ", the ruler");
    }
};

struct FormatCase {
    int format;
    const char* extension;
    int landscape;
};

std::string case_name(const testing::TestParamInfo<FormatCase>& param_info)
{
    const FormatCase& c = param_info.param;
    // Example: a PDF case with landscape 2 is named "pdf_landscape2" and one with landscape 0
    // "pdf_portrait0". The value is included so that landscape 1 and 2 get different names.
    return std::string(c.extension) + (c.landscape == 0 ? "_portrait" : "_landscape") + std::to_string(c.landscape);
}

// A case's document on its sheet: landscape turns the sheet.
class FormatTest : public ExportRange, public testing::WithParamInterface<FormatCase> {
protected:
    void SetUp() override
    {
        ExportRange::SetUp();
        // Set after the base SetUp, so the orientation applies to the three-page document it
        // built.
        doc.ObjectTable[0].landscape = GetParam().landscape;
    }

    // The file of the case in the export output folder, named from prefix.
    std::filesystem::path case_file(const std::string& prefix) const
    {
        const FormatCase& c = GetParam();
        // Builds a TestParamInfo with index 0 only to reuse case_name; for example
        // "range-pdf_landscape1.pdf".
        return test::export_output_dir() / (prefix + "-" + case_name({c, 0}) + "." + c.extension);
    }

    // Any nonzero value means landscape. These members are set when the fixture is built, from the
    // parameter.
    const bool landscape = GetParam().landscape != 0;
    const double sheet_w = landscape ? 842 : 595;
    const double sheet_h = landscape ? 595 : 842;
};

class ExportFormats : public FormatTest {};

// PDF and PostScript hold the pages in one file (EPS and SVG: PageFileFormats).
TEST_P(ExportFormats, ThreePagesReadBackByTheirTools)
{
    const FormatCase& c = GetParam();
    const std::filesystem::path file = case_file("range");
    const Status status = export_document(file.string(), c.format, 300);
    ASSERT_TRUE(status) << status.message;

    if (c.format == ExportPdf) {
        // Only PDF is checked with qpdf and for page count and page size; every format is
        // rasterised below.
        const test::ToolRun check = test::run_tool({"qpdf", "--check", file.string()});
        EXPECT_TRUE(check.ok) << check.output;
        const test::PdfInfo info = test::pdf_info(file);
        EXPECT_EQ(info.pages, 3);
        EXPECT_DOUBLE_EQ(info.width, sheet_w);
        EXPECT_DOUBLE_EQ(info.height, sheet_h);
    }

    const auto pages = test::rasterise_pages(file, c.format, file.stem().string() + "-page", sheet_w, sheet_h);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SurfaceHolder page = test::read_page_on_paper(pages[p]);
        ASSERT_EQ(cairo_surface_status(page.get()), CAIRO_STATUS_SUCCESS) << pages[p];
        EXPECT_EQ(cairo_image_surface_get_width(page.get()), static_cast<int>(sheet_w));
        EXPECT_EQ(cairo_image_surface_get_height(page.get()), static_cast<int>(sheet_h));
        // Sheet p is zero-based, so it is checked as page p + 1.
        check_page(page.get(), static_cast<int>(p) + 1, landscape);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ExportFormats,
                         testing::Values(FormatCase{ExportPdf, "pdf", 0}, FormatCase{ExportPdf, "pdf", 1},
                                         FormatCase{ExportPdf, "pdf", 2}, FormatCase{ExportPostScript, "ps", 0},
                                         FormatCase{ExportPostScript, "ps", 1}),
                         case_name);

// How many pixels of the image are near the colour.
int pixels_of(cairo_surface_t* image, const Rgba& colour)
{
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
            // Scans every pixel and uses the same tolerance of 6 as expect_colour.
            count += test::near(test::pixel_at(image, x, y), colour, 6) ? 1 : 0;
        }
    }
    return count;
}

// An EPS or SVG file holds one page for its viewers: three pages become three files, numbered
// by page, each drawn whole by rsvg-convert or ghostscript on the sheet, and an EPS file cropped
// to its own bounding box (-dEPSCrop) around that page's ink.
class PageFileFormats : public FormatTest {};

TEST_P(PageFileFormats, EpsAndSvgPagesAreAFileEach)
{
    const FormatCase& c = GetParam();
    const std::filesystem::path file = case_file("pages");
    const std::string stem = file.stem().string();
    ASSERT_TRUE(export_document(file.string(), c.format, 300));
    // With several pages, only the numbered page files are written.
    EXPECT_FALSE(std::filesystem::exists(file)) << "no file of the plain name";

    const Rgba colours[] = {Red, Green, Blue};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const std::filesystem::path page_file =
            test::export_output_dir() / (stem + "-" + std::to_string(p) + "." + c.extension);
        ASSERT_TRUE(std::filesystem::exists(page_file)) << page_file;
        const auto pages =
            test::rasterise_pages(page_file, c.format, page_file.stem().string() + "-sheet", sheet_w, sheet_h);
        ASSERT_EQ(pages.size(), 1u);
        SurfaceHolder sheet = test::read_page_on_paper(pages[0]);
        EXPECT_EQ(cairo_image_surface_get_width(sheet.get()), static_cast<int>(sheet_w));
        check_page(sheet.get(), p, landscape);
        if (c.format == ExportSvg) {
            const test::ToolRun check = test::run_tool({"xmllint", "--noout", page_file.string()});
            EXPECT_TRUE(check.ok) << check.output;
            // Each page file is a single-page SVG, with no pageSet wrapper.
            EXPECT_EQ(read_file(page_file.string()).find("<pageSet>"), std::string::npos);
            continue;
        }
        // The page's own bounding box: its object and the one on every page.
        const std::filesystem::path cropped =
            test::rasterise_eps_cropped(page_file, page_file.stem().string() + "-crop");
        ASSERT_FALSE(cropped.empty());
        SurfaceHolder ink = test::read_page_on_paper(cropped);
        // Portrait: from x 50 (the object on every page) to 150 p (the page's own), y 50 to 350.
        const int width = landscape ? 300 : 150 * p - 50;
        const int height = landscape ? 150 * p - 50 : 300;
        EXPECT_NEAR(cairo_image_surface_get_width(ink.get()), width, 2);
        EXPECT_NEAR(cairo_image_surface_get_height(ink.get()), height, 2);
        // A 100 by 100 block has 10000 pixels and the 100 by 50 black block 5000, so the
        // thresholds leave room for edge pixels.
        EXPECT_GT(pixels_of(ink.get(), colours[p - 1]), 9000) << "the page's own object";
        EXPECT_GT(pixels_of(ink.get(), OpaqueBlack), 4500) << "the object on every page";
    }
}

INSTANTIATE_TEST_SUITE_P(EpsAndSvg, PageFileFormats,
                         testing::Values(FormatCase{ExportEps, "eps", 0}, FormatCase{ExportEps, "eps", 1},
                                         FormatCase{ExportSvg, "svg", 0}, FormatCase{ExportSvg, "svg", 1}),
                         case_name);

// A single page keeps the plain name, and PDF and PostScript keep every page in one file.
TEST(ExportFileNames, OneFileAPageOnlyForSeveralEpsOrSvgPages)
{
    const struct {
        std::string name;
        int format;
        int first, last;
        std::vector<std::string> files;
    } cases[] = {
        {"flyer.svg", ExportSvg, 1, 2, {"flyer-1.svg", "flyer-2.svg"}},
        {"/d/flyer.EPS", ExportEps, 3, 4, {"/d/flyer-3.EPS", "/d/flyer-4.EPS"}},
        {"flyer", ExportSvg, 1, 2, {"flyer-1", "flyer-2"}},
        {"flyer.svg", ExportSvg, 2, 2, {"flyer.svg"}},
        {"flyer.eps", ExportEps, 5, 5, {"flyer.eps"}},
        {"flyer.pdf", ExportPdf, 1, 3, {"flyer.pdf"}},
        {"print.ps", ExportPostScript, 1, 3, {"print.ps"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page number is inserted before the extension, whose case is kept. A name without an
        // extension just gets "-n". A range of one page, and PDF or PostScript, keep the name as
        // given.
        EXPECT_EQ(export_file_names({c.name, c.format, 300, c.first, c.last}), c.files);
    }
}

TEST_F(ExportRange, SinglePageSvgShowsInViewers)
{
    for (int landscape : {0, 1}) {
        doc.ObjectTable[0].landscape = landscape;
        ed.ExportFirstPage = 2;
        ed.ExportLastPage = 2;
        const std::filesystem::path file = test::export_output_dir() / ("page2-" + std::to_string(landscape) + ".svg");
        ASSERT_TRUE(export_document(file.string(), ExportSvg, 300));
        const auto pages = test::rasterise_pages(file, ExportSvg, file.stem().string());
        ASSERT_EQ(pages.size(), 1u);
        SurfaceHolder page = test::read_page_on_paper(pages[0]);
        EXPECT_EQ(cairo_image_surface_get_width(page.get()), landscape != 0 ? 842 : 595);
        check_page(page.get(), 2, landscape != 0);
    }
}

TEST_F(ExportRange, LeavesEveryRecordAndTheCanvasAsTheyWere)
{
    ObjectRecord& ellipse = add_ellipse(300, 600, 50, 0.5f);
    ellipse.scale = 2;
    ellipse.width = 7;
    ellipse.height = 8;
    ObjectRecord& svg = add_object("SVG");
    svg.width = 3;
    render(1, doc.SelectedObject);
    // The page image is copied after the canvas render, so any drawing into it by the export would
    // show as a difference.
    const std::vector<std::uint8_t> canvas = page_image.pixels;
    // The records as the page drawing left them, with stale sizes put back into two of them.
    ellipse.width = 7;
    ellipse.height = 8;
    ellipse.extent_y = 0.5f;
    svg.width = 3;
    const auto sizes = [this] {
        std::vector<std::array<float, 7>> all;
        // The bound is inclusive, so record 0 and the last object are compared too.
        for (int i = 0; i <= doc.ObjectCount; ++i) {
            const ObjectRecord& r = doc.ObjectTable[i];
            all.push_back({r.x, r.y, r.scale, r.width, r.height, r.extent_x, r.extent_y});
        }
        return all;
    };
    const auto before = sizes();

    ASSERT_TRUE(export_document(scratch_file("all.pdf"), ExportPdf, 300));
    EXPECT_EQ(sizes(), before);
    EXPECT_FLOAT_EQ(ellipse.width, 7.0f);
    EXPECT_FLOAT_EQ(ellipse.extent_y, 0.5f);
    EXPECT_FLOAT_EQ(svg.width, 3.0f);
    EXPECT_EQ(page_image.pixels, canvas) << "the page image is the canvas's alone";
}

TEST_F(ExportRange, FirstPageAfterLastWritesNothingAndSaysWhy)
{
    ed.ExportFirstPage = 3;
    ed.ExportLastPage = 2;
    const std::string fresh = scratch_file("fresh.pdf");
    const Status status = export_document(fresh, ExportPdf, 300);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("first page (3)"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("last page (2)"), std::string::npos) << status.message;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // An empty gauge shows that the export stopped before any page was started.
    EXPECT_TRUE(gauge.empty());

    const std::string existing = scratch_file("existing.pdf");
    write_file(existing, "earlier export");
    EXPECT_FALSE(export_document(existing, ExportPdf, 300));
    // The existing file's bytes must be left exactly as they were.
    EXPECT_TRUE(read_file(existing) == "earlier export");
}

TEST_F(ExportRange, UnknownFormatWritesNothing)
{
    // -1 is the PNG marker only for exported_page; export_document refuses it like any unknown
    // value.
    for (int format : {-1, 4, 99}) {
        const std::string file = scratch_file("unknown.out");
        const Status status = export_document(file, format, 300);
        EXPECT_FALSE(status) << format;
        EXPECT_NE(status.message.find(std::to_string(format)), std::string::npos) << status.message;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(ExportRange, UnwritablePlaceIsReportedWithTheFileName)
{
    write_file(scratch_file("plain-file"), "x");
    // A missing folder, a path below a plain file, and an empty name. Each message must contain
    // the place it was given.
    const std::string places[] = {scratch_file("no-such-folder/out.pdf"), scratch_file("plain-file/out.pdf"), ""};
    for (const std::string& place : places) {
        const Status status = export_document(place, ExportPdf, 300);
        EXPECT_FALSE(status) << place;
        EXPECT_FALSE(status.message.empty());
        EXPECT_NE(status.message.find(place), std::string::npos) << status.message;
    }
    // Only the plain file written above may remain, so no temporary file is left after any
    // failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), std::filesystem::directory_iterator()),
              1)
        << "nothing but the plain file is left in the folder";
}

// A file size limit makes every write past it fail, as a full disk does.
class FileSizeLimit {
public:
    // Lowers only the soft limit. SIGXFSZ is ignored so that a write past the limit fails with an
    // error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the earlier limit and signal handler. Copying is deleted so they cannot be restored
    // twice.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(ExportRange, FullDiskKeepsTheEarlierFilesWholeInEveryFormat)
{
    // 5000 bytes, well over the 128-byte limit. The earlier files are written before the limit is
    // set, so they are complete.
    const std::string earlier(5000, 'e');
    std::size_t files = 0;
    for (int format : {ExportPdf, ExportEps, ExportSvg, ExportPostScript}) {
        const std::string file = scratch_file("earlier-" + std::to_string(format));
        const std::vector<std::string> names =
            export_file_names({file, format, 300, ed.ExportFirstPage, ed.ExportLastPage});
        for (const std::string& name : names) {
            write_file(name, earlier);
        }
        files += names.size();
        Status status;
        {
            FileSizeLimit limit(128);
            status = export_document(file, format, 300);
        }
        EXPECT_FALSE(status) << format;
        EXPECT_NE(status.message.find(file), std::string::npos) << status.message;
        for (const std::string& name : names) {
            EXPECT_TRUE(read_file(name) == earlier) << "format " << format << " overwrote " << name;
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(files))
        << "no half-written file is left behind";
}

// The files of the pages replace their earlier ones together or not at all.
TEST_F(ExportRange, APageFileThatCannotBeWrittenReplacesNoneOfTheOthers)
{
    const std::string earlier = "earlier page";
    write_file(scratch_file("flyer-1.svg"), earlier);
    // A folder named like page 2's file makes that page's write fail.
    std::filesystem::create_directory(scratch_file("flyer-2.svg"));
    write_file(scratch_file("flyer-3.svg"), earlier);
    const Status status = export_document(scratch_file("flyer.svg"), ExportSvg, 300);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("flyer-2.svg"), std::string::npos) << status.message;
    EXPECT_EQ(read_file(scratch_file("flyer-1.svg")), earlier);
    EXPECT_EQ(read_file(scratch_file("flyer-3.svg")), earlier);
    // Only the three entries made above are left: no new page file and no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), std::filesystem::directory_iterator()),
              3);
}

TEST_F(ExportRange, ReplacesAnEarlierFileWholeAndKeepsItsPermissions)
{
    const std::string file = scratch_file("again.pdf");
    write_file(file, "earlier export");
    // The permissions are given explicitly so the check can tell they were kept rather than set
    // anew.
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    ASSERT_TRUE(export_document(file, ExportPdf, 300));
    EXPECT_EQ(read_file(file).substr(0, 5), "%PDF-");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

class ExportProgress : public test::ExportTest {};

TEST_F(ExportProgress, ClimbsToOneHundredOnEveryPageAndDropsBack)
{
    for (int i = 0; i < 4; ++i) {
        // Two blocks on page 1 and two on page 2.
        add_block(10.0f * static_cast<float>(i), 10, 5, 5, 0, 0, 0).page = i < 2 ? 1 : 2;
    }
    ed.ExportLastPage = 2;
    ASSERT_TRUE(export_document(scratch_file("gauge.pdf"), ExportPdf, 300));
    // Each page climbs in steps of 25 over all four records, not only the page's own, and then
    // returns to 0. A final 0 follows the last page.
    EXPECT_EQ(gauge, (std::vector<int>{0, 25, 50, 75, 100, 0, 25, 50, 75, 100, 0}));
}

TEST_F(ExportProgress, StepsAreTakenInSinglePrecision)
{
    // 100 / 97 and 100 / 99 in single precision fall just short of 100 at the last record.
    const struct {
        int records;
        int last;
    } cases[] = {{97, 99}, {99, 99}, {100, 100}, {3, 100}};
    for (const auto& c : cases) {
        reset_document();
        gauge.clear();
        for (int i = 0; i < c.records; ++i) {
            add_object("path");
        }
        ASSERT_TRUE(export_document(scratch_file("steps.svg"), ExportSvg, 300));
        ASSERT_GE(gauge.size(), 2u);
        // The second-to-last value is the highest the gauge reached before the final drop to 0.
        EXPECT_EQ(gauge[gauge.size() - 2], c.last) << c.records << " records";
        EXPECT_EQ(gauge.back(), 0);
    }
}

TEST_F(ExportProgress, EmptyDocumentGivesEmptyPages)
{
    ed.ExportFirstPage = 2;
    ed.ExportLastPage = 4;
    const std::string file = scratch_file("empty.pdf");
    ASSERT_TRUE(export_document(file, ExportPdf, 300));
    EXPECT_EQ(test::pdf_info(file).pages, 3);
    // Pages 2 to 4 are three pages. Each reports 0, since there are no records to step through,
    // and a final 0 follows.
    EXPECT_EQ(gauge, (std::vector<int>{0, 0, 0, 0}));
}

class FallbackResolution : public test::ExportTest {};

TEST_F(FallbackResolution, CodesChooseTheRasterOfTranslucentParts)
{
    // PostScript has no transparency: cairo rasterises a half-transparent rectangle over
    // another object at the fallback resolution, so a finer resolution makes a larger file.
    add_block(100, 100, 300, 300, 40, 40, 200);
    add_block(50, 50, 300, 300, 200, 40, 40).fill_alpha = 128;
    // Each code writes its own file, and the file sizes are compared.
    const auto size_for = [&](int code) {
        const std::string file = scratch_file("res-" + std::to_string(code) + ".ps");
        EXPECT_TRUE(export_document(file, ExportPostScript, code));
        return std::filesystem::file_size(file);
    };
    const auto ppi96 = size_for(0);
    const auto ppi200 = size_for(1);
    const auto ppi300 = size_for(2);
    const auto ppi600 = size_for(3);
    EXPECT_LT(ppi96, ppi200);
    EXPECT_LT(ppi200, ppi300);
    EXPECT_LT(ppi300, ppi600);
    // Any other code, such as the 300 the commands pass, keeps cairo's default of 300.
    EXPECT_EQ(size_for(300), ppi300);
    EXPECT_EQ(size_for(-1), ppi300);
}

}  // namespace
}  // namespace tivaro
