/*
 * Checks the PNG export from the outside: each test sets up the fixture's document, writes a page
 * through export_png, has pngcheck judge the file and reads it back with cairo, then samples
 * single pixels. A parameterised suite covers both orientations with and without an opaque
 * background. Separate tests cover the quarter turn of a landscape page, which records reach the
 * image, and how failures are reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/export_png.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"

namespace tivaro {
namespace {

using test::OpaqueWhite;
using test::Rgba;

// The pixel expected wherever nothing covers the page and OpaqueBackground is false.
constexpr Rgba Transparent{0, 0, 0, 0};
using test::Red;

class ExportPng : public test::ExportTest {
protected:
    // Exports the page and reads the file back; pngcheck must find it sound.
    SurfaceHolder export_and_read(int page, const std::string& name)
    {
        const std::filesystem::path file = test::export_output_dir() / (name + ".png");
        const Status status = export_png(page, file.string());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void;
        // a failed export still goes on to pngcheck and the read, so their failures show as well.
        EXPECT_TRUE(status) << status.message;
        const test::ToolRun check = test::run_tool({"pngcheck", file.string()});
        EXPECT_TRUE(check.ok) << check.output;
        SurfaceHolder image = test::read_png(file);
        EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << file;
        return image;
    }
};

// landscape and opaque go into the document as they are; width and height are the image size in
// pixels that the case expects.
struct BackgroundCase {
    int landscape;
    int opaque;
    int width;
    int height;
};

class PngBackground : public ExportPng, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(PngBackground, CoversTheWholeImageOpaqueOrTransparent)
{
    const BackgroundCase& c = GetParam();
    doc.ObjectTable[0].landscape = c.landscape;
    ed.OpaqueBackground = c.opaque;
    SurfaceHolder image =
        export_and_read(1, "background-" + std::to_string(c.landscape) + "-" + std::to_string(c.opaque));
    // ASSERT, so that a wrongly sized image stops the test before the loops below read past its
    // edge.
    ASSERT_EQ(cairo_image_surface_get_width(image.get()), c.width);
    ASSERT_EQ(cairo_image_surface_get_height(image.get()), c.height);
    const Rgba expected = c.opaque != 0 ? OpaqueWhite : Transparent;
    // Sampling every seventh pixel keeps the loop short (85 by 121 samples for 595 by 842). It
    // misses the last column (594) and the last row (841), which the corner checks below cover.
    for (int y = 0; y < c.height; y += 7) {
        for (int x = 0; x < c.width; x += 7) {
            ASSERT_EQ(test::pixel_at(image.get(), x, y), expected) << x << ", " << y;
        }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
        EXPECT_EQ(test::pixel_at(image.get(), x, y), expected) << "corner " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PngBackground,
                         testing::Values(BackgroundCase{0, 1, 595, 842}, BackgroundCase{0, 0, 595, 842},
                                         BackgroundCase{1, 1, 842, 595}, BackgroundCase{1, 0, 842, 595},
                                         // Any landscape value but 0 lays the page across the image the same way.
                                         BackgroundCase{2, 1, 842, 595}, BackgroundCase{-1, 1, 842, 595}));

// Traced from the checks: page point (px, py) lands on image pixel (841 - py, px), so the 60 by 30
// block fills columns 812 to 841 and rows 0 to 59. (805, 10) lies left of it and (835, 65) below
// it.
TEST_F(ExportPng, LandscapePageIsTurnedAQuarterTurnClockwise)
{
    doc.ObjectTable[0].landscape = 1;
    add_block(0, 0, 60, 30, 255, 0, 0);
    SurfaceHolder image = export_and_read(1, "landscape-turn");
    // The page's top-left corner lies at the image's top-right; the block's 60 points of
    // width run downwards, its 30 of height leftwards.
    EXPECT_EQ(test::pixel_at(image.get(), 841, 0), Red);
    EXPECT_EQ(test::pixel_at(image.get(), 815, 55), Red);
    EXPECT_EQ(test::pixel_at(image.get(), 805, 10), OpaqueWhite);
    EXPECT_EQ(test::pixel_at(image.get(), 835, 65), OpaqueWhite);
    EXPECT_EQ(test::pixel_at(image.get(), 0, 0), OpaqueWhite);
}

// Page 2 is first drawn on screen with a selection so that the canvas image can be compared
// afterwards: the export must neither draw editing marks nor touch page_image.
TEST_F(ExportPng, DrawsThePageWithItsEveryPageObjectsAndNoEditingMarks)
{
    ed.OpaqueBackground = false;
    doc.CurrentPage = 2;
    add_block(100, 100, 50, 50, 255, 0, 0);  // page 2
    ObjectRecord& everywhere = add_block(200, 100, 50, 50, 255, 0, 0);
    // Records with all_pages set are drawn on every page whatever their own page, unless deleted,
    // as the block at 325 shows.
    everywhere.page = 7;
    everywhere.all_pages = 1;
    ObjectRecord& deleted = add_block(300, 100, 50, 50, 255, 0, 0);
    deleted.deleted = 1;
    deleted.all_pages = 1;
    add_block(400, 100, 50, 50, 255, 0, 0).page = 1;
    add_object("magneth").y = 300;
    doc.SelectedObject = 1;
    render(2, doc.SelectedObject);
    const std::vector<std::uint8_t> canvas = page_image.pixels;

    SurfaceHolder image = export_and_read(2, "page-filter");
    EXPECT_EQ(test::pixel_at(image.get(), 125, 125), Red);
    EXPECT_EQ(test::pixel_at(image.get(), 225, 125), Red);
    EXPECT_EQ(test::pixel_at(image.get(), 325, 125), Transparent);
    EXPECT_EQ(test::pixel_at(image.get(), 425, 125), Transparent);
    EXPECT_EQ(test::pixel_at(image.get(), 300, 305), Transparent) << "magnet line";
    // Just outside the first block's corner at (100, 100).
    EXPECT_EQ(test::pixel_at(image.get(), 97, 97), Transparent) << "selection handle";
    EXPECT_EQ(test::pixel_at(image.get(), 300, 5), Transparent) << "ruler";
    EXPECT_EQ(page_image.pixels, canvas) << "the page image is the canvas's alone";

    // A page without records holds the background only.
    SurfaceHolder empty = export_and_read(3, "page-empty");
    EXPECT_EQ(test::pixel_at(empty.get(), 125, 125), Transparent);
    // Page 3 has no records of its own, yet the all_pages block still appears at 225.
    EXPECT_EQ(test::pixel_at(empty.get(), 225, 125), Red);
}

TEST_F(ExportPng, FailuresAreReportedAndLeaveEarlierFilesAlone)
{
    // The folder does not exist, so writing fails, and the message must name the path it was
    // given.
    const std::string missing_folder = scratch_file("no-such-folder/page.png");
    Status status = export_png(1, missing_folder);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find(missing_folder), std::string::npos) << status.message;

    // A zero page width makes the export refuse; the file written just before must still hold its
    // text, so the refusal comes before the file is opened.
    doc.PageWidth = 0;
    const std::string earlier = scratch_file("earlier.png");
    std::ofstream(earlier) << "earlier";
    status = export_png(1, earlier);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("page size"), std::string::npos) << status.message;
    std::ifstream in(earlier);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

}  // namespace
}  // namespace tivaro
