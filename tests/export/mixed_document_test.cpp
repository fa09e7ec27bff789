#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/export_document.h"
#include "export/export_png.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"
#include "tests/support/mixed_document.h"

namespace tivaro {
namespace {

// One mixed three-page document, exported to all five formats, kept under
// build/test-output/export/ for a person to look at.
class MixedDocument : public test::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        ASSERT_TRUE(test::build_mixed_document(doc, {}));
        // A banner shown on every page, a deleted object, a magnet line and a selection.
        ObjectRecord& banner = add_block(40, 770, 515, 40, 30, 150, 90);
        banner.page = 2;
        banner.all_pages = 1;
        ObjectRecord& deleted = add_block(0, 0, 595, 842, 255, 0, 255);
        deleted.deleted = 1;
        add_object("magnetv").x = 280;
        doc.SelectedObject = 1;
        ed.MouseActionMode = MouseAction::ScaleRotate;
        ed.ExportFirstPage = 1;
        ed.ExportLastPage = 3;
    }

    std::filesystem::path file(const char* extension) const
    {
        return test::export_output_dir() / (std::string("mixed.") + extension);
    }
};

// The share of pixels of a that no pixel of b within one pixel's reach comes close to: two
// renderings of the same page, whatever their rasterisers make of edges.
double share_differing(cairo_surface_t* a, cairo_surface_t* b)
{
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    if (cairo_image_surface_get_width(b) != w || cairo_image_surface_get_height(b) != h) {
        return 1.0;
    }
    int differing = 0;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const test::Rgba seen = test::pixel_at(a, x, y);
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    matched = test::near(seen, test::pixel_at(b, x + dx, y + dy), 48);
                }
            }
            differing += matched ? 0 : 1;
        }
    }
    return static_cast<double>(differing) / (w * h);
}

TEST_F(MixedDocument, AllFiveFormatsReadBackAndAgree)
{
    for (int format : {ExportPdf, ExportEps, ExportSvg, ExportPostScript}) {
        const char* extensions[] = {"pdf", "eps", "svg", "ps"};
        const Status status = export_document(file(extensions[format]).string(), format, 300);
        ASSERT_TRUE(status) << status.message;
    }
    const Status png_status = export_png(1, file("png").string());
    ASSERT_TRUE(png_status) << png_status.message;

    const test::ToolRun qpdf = test::run_tool({"qpdf", "--check", file("pdf").string()});
    EXPECT_TRUE(qpdf.ok) << qpdf.output;
    EXPECT_EQ(test::pdf_info(file("pdf")).pages, 3);
    // EPS and SVG hold a page a file: mixed-1.eps to mixed-3.eps, the same for SVG.
    for (const char* page : {"1", "2", "3"}) {
        const auto page_file = [&](const char* extension) {
            return test::export_output_dir() / (std::string("mixed-") + page + "." + extension);
        };
        EXPECT_EQ(test::ghostscript_bounding_boxes(page_file("eps")).size(), 1u) << page;
        const test::ToolRun xmllint = test::run_tool({"xmllint", "--noout", page_file("svg").string()});
        EXPECT_TRUE(xmllint.ok) << xmllint.output;
    }
    const test::ToolRun pngcheck = test::run_tool({"pngcheck", file("png").string()});
    EXPECT_TRUE(pngcheck.ok) << pngcheck.output;

    const auto pdf_pages = test::rasterise_pages(file("pdf"), ExportPdf, "mixed-pdf");
    const auto ps_pages = test::rasterise_pages(file("ps"), ExportPostScript, "mixed-ps");
    // A viewer shows an SVG file of one page.
    ed.ExportLastPage = 1;
    ASSERT_TRUE(export_document(file("page1.svg").string(), ExportSvg, 300));
    const auto svg_pages = test::rasterise_pages(file("page1.svg"), ExportSvg, "mixed-svg");
    ASSERT_EQ(pdf_pages.size(), 3u);
    ASSERT_EQ(ps_pages.size(), 3u);
    ASSERT_EQ(svg_pages.size(), 1u);

    // Every format draws page 1 as the PNG export does, apart from anti-aliasing at edges and
    // the joins of polylines, which the document files make the other way round.
    SurfaceHolder png = test::read_png(file("png"));
    for (const auto& page : {pdf_pages[0], ps_pages[0], svg_pages[0]}) {
        SurfaceHolder other = test::read_page_on_paper(page);
        ASSERT_EQ(cairo_surface_status(other.get()), CAIRO_STATUS_SUCCESS) << page;
        EXPECT_LT(share_differing(png.get(), other.get()), 0.01) << page;
    }
    // The pages differ from each other (their colours follow the page).
    SurfaceHolder first = test::read_page_on_paper(pdf_pages[0]);
    SurfaceHolder second = test::read_page_on_paper(pdf_pages[1]);
    EXPECT_GT(share_differing(first.get(), second.get()), 0.01);
}

// The sample document that the table cannot hold is refused whole; the largest that fits is built.
TEST(MixedDocumentSize, LargerThanTheTableIsRefusedAndLeavesTheDocumentAsItWas)
{
    Document doc;
    ASSERT_TRUE(test::build_mixed_document(doc, {.pages = 1}));
    const int one_page = doc.ObjectCount;
    EXPECT_EQ(one_page, test::mixed_document_records({.pages = 1}));
    EXPECT_FALSE(test::build_mixed_document(doc, {.pages = 100}));  // 1,100 records
    EXPECT_EQ(doc.ObjectCount, one_page);
    ASSERT_TRUE(test::build_mixed_document(doc, {.pages = 90}));  // 990 records
    EXPECT_EQ(doc.ObjectCount, 990);
    EXPECT_EQ(doc.ObjectTable[990].page, 90);
    renew_document(doc);
}

}  // namespace
}  // namespace tivaro
