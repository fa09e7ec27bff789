#include <gtest/gtest.h>

#include <string>

#include "core/text_field.h"
#include "core/type_words.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"

namespace tivaro {
namespace {

using test::Rgba;

// A polyline of several pieces: a square frame 200 points wide whose inner outline runs the same
// way round as the outer one (a fill by the nonzero rule would close the hole), and within the
// hole an island.
class OutlinePieces : public test::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        ObjectRecord& frame = add_object(type_words::Polyline);
        frame.x = 100.0f;
        frame.y = 100.0f;
        frame.width = 200.0f;
        frame.height = 200.0f;
        frame.fill_kind = 1;
        frame.fill_rgb = test::colour(40, 90, 160);
        frame.stroke_kind = 0;
        set_text(frame.path, "0L 0-,200L 0-,200L 200-,0L 200-,"
                             "40M 40-,160L 40-,160L 160-,40L 160-,"
                             "80M 80-,120L 80-,120L 120-,80L 120-,");
    }

    // What a page shows at the three places: the frame, its hole and the island.
    void expect_hole_open(cairo_surface_t* page, const std::string& what)
    {
        const Rgba blue{40, 90, 160, 255};
        EXPECT_TRUE(test::near(test::pixel_at(page, 120, 200), blue, 24)) << what << ": the frame";
        EXPECT_TRUE(test::near(test::pixel_at(page, 150, 150), test::OpaqueWhite, 24)) << what << ": the hole";
        EXPECT_TRUE(test::near(test::pixel_at(page, 200, 200), blue, 24)) << what << ": the island";
    }
};

// The page and every file output leave the holes open (the even-odd rule travels with the
// drawing into each format).
TEST_F(OutlinePieces, HolesStayOpenOnThePageAndInEveryFile)
{
    render(1);
    save_page_png("outline_pieces_page");
    expect_hole_open(page_image.surface.get(), "page");

    const struct {
        int format;
        const char* extension;
    } formats[] = {{ExportPdf, "pdf"}, {ExportEps, "eps"}, {ExportSvg, "svg"}, {ExportPostScript, "ps"}};
    for (const auto& f : formats) {
        const std::filesystem::path file = test::export_output_dir() / (std::string("outline_pieces.") + f.extension);
        ASSERT_TRUE(export_document(file.string(), f.format, 300)) << f.extension;
        const auto pages = test::rasterise_pages(file, f.format, std::string("outline_pieces-") + f.extension);
        ASSERT_EQ(pages.size(), 1u) << f.extension;
        SurfaceHolder page = test::read_page_on_paper(pages.front());
        expect_hole_open(page.get(), f.extension);
    }
    const std::filesystem::path png = test::export_output_dir() / "outline_pieces.png";
    ASSERT_TRUE(export_png(1, png.string()));
    SurfaceHolder picture = test::read_png(png);
    expect_hole_open(picture.get(), "png");
}

// A list of one piece keeps the nonzero rule: a figure that crosses itself is filled where it
// overlaps, as every list drawn before pieces existed was.
TEST_F(OutlinePieces, OnePieceIsFilledWhereItCrossesItself)
{
    ObjectRecord& star = doc.ObjectTable[1];
    // A five-pointed star drawn in one stroke: its pentagon in the middle winds twice.
    set_text(star.path, "100L 0-,159L 181-,5L 69-,195L 69-,41L 181-,");
    render(1);
    EXPECT_TRUE(test::near(page_pixel(200, 210), Rgba{40, 90, 160, 255}, 24)) << "the middle is filled";
}

}  // namespace
}  // namespace tivaro
