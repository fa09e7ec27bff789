/*
 * Checks that exporting page 1 draws only what a person should see. Each test builds objects with
 * the fixture's helpers and calls exported_page, which writes either the PNG export or a PDF
 * rasterised back into an image. Pixels of that image are then compared at chosen points. The
 * tests cover four things: polyline joins that depend on the export kind, a rubber band and a text
 * frame that stay on the canvas only, and sizes recomputed from extents rather than read from
 * stale record fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/text_field.h"
#include "export/export_document.h"
#include "export/export_png.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"

namespace tivaro {
namespace {

using test::OpaqueBlack;
using test::OpaqueWhite;
using test::Rgba;

class DrawObjectExport : public test::ExportTest {
protected:
    // Page 1 as a person sees it in the file of the format: the PNG export itself, or the
    // document file rasterised.
    SurfaceHolder exported_page(int format, const std::string& name)
    {
        // A negative format selects the PNG export of page 1. Any other format goes through
        // export_document with resolution code 300 and page 1 of the result is rasterised.
        const std::filesystem::path dir = test::export_output_dir();
        if (format < 0) {
            const std::filesystem::path file = dir / (name + ".png");
            const Status status = export_png(1, file.string());
            EXPECT_TRUE(status) << status.message;
            return test::read_png(file);
        }
        const std::filesystem::path file = dir / (name + ".pdf");
        const Status status = export_document(file.string(), format, 300);
        EXPECT_TRUE(status) << status.message;
        const auto pages = test::rasterise_pages(file, format, name);
        if (pages.empty()) {
            // When rasterising yields no page, a 1 by 1 surface is returned, so the pixel checks
            // that follow fail on it.
            return SurfaceHolder(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        }
        return test::read_page_on_paper(pages.front());
    }
};

// The format value exported_page reads as "write a PNG".
constexpr int Png = -1;

// A bend of (100, 300) - (200, 100) - (300, 300), 20 points wide: a mitred corner reaches 22
// points above the vertex, a round one 10.
struct JoinCase {
    bool closed;
    int format;
    // Whether the pixel 17 points above the vertex, at y 83, should be inked. A mitred join
    // reaches y 78 and a round one only y 90.
    bool mitred;
};

class PolylineJoins : public DrawObjectExport, public testing::WithParamInterface<JoinCase> {};

TEST_P(PolylineJoins, FollowTheExportKind)
{
    const JoinCase& c = GetParam();
    ObjectRecord& r = add_object("poly");
    // The two path texts differ only in the mark after each point, chosen by closed.
    set_text(r.path, c.closed ? "100L 300-,200L 100-,300L 300-," : "100L 300_,200L 100_,300L 300_,");
    r.line_width = 20;
    const std::string name =
        std::string("join-") + (c.closed ? "closed" : "open") + (c.format == Png ? "-png" : "-pdf");
    SurfaceHolder page = exported_page(c.format, name);
    ASSERT_EQ(cairo_surface_status(page.get()), CAIRO_STATUS_SUCCESS);
    // y 95 lies 5 points above the vertex, inside both join shapes, so this pixel is black for
    // every case.
    EXPECT_EQ(test::pixel_at(page.get(), 200, 95), OpaqueBlack) << "both joins cover the vertex";
    const Rgba tip = test::pixel_at(page.get(), 200, 83);
    EXPECT_EQ(tip, c.mitred ? OpaqueBlack : OpaqueWhite) << name;
}

// The PNG joins polylines as the canvas does; the document files the other way round.
INSTANTIATE_TEST_SUITE_P(PngAndDocument, PolylineJoins,
                         testing::Values(JoinCase{false, Png, true}, JoinCase{true, Png, false},
                                         JoinCase{false, ExportPdf, false}, JoinCase{true, ExportPdf, true}));

TEST_F(DrawObjectExport, PolylineBeingEnteredIsExportedWithoutTheRubberBand)
{
    ObjectRecord& r = add_object("poly");
    set_text(r.path, "100L 100_,200L 100_,");
    r.line_width = 4;
    // With placement pending and the pointer at (200, 300), the canvas would draw a segment from
    // (200, 100) down to the pointer.
    ed.PendingPlacement = true;
    ed.MouseX = 200;
    ed.MouseY = 300;
    for (int format : {Png, ExportPdf}) {
        SurfaceHolder page = exported_page(format, "rubber-band-" + std::to_string(format));
        EXPECT_EQ(test::pixel_at(page.get(), 150, 100), OpaqueBlack);
        // (200, 200) is halfway along that segment, so it must stay white in the file.
        EXPECT_EQ(test::pixel_at(page.get(), 200, 200), OpaqueWhite) << "segment to the pointer";
    }
}

TEST_F(DrawObjectExport, TextObjectSelectedOrBeingTypedIsExportedWithoutItsFrame)
{
    ObjectRecord& r = add_object("text");
    set_text(r.text_content, "Tivaro");
    r.x = 100;
    r.y = 100;
    r.extent_x = 300;
    r.extent_y = 60;
    r.fill_kind = 1;
    r.fill_rgb = test::colour(0, 0, 0);
    doc.SelectedObject = index_of(r);
    ed.TextEditMode = true;
    // The canvas render with the object selected and text being typed must show the frame.
    // Otherwise the export checks below would prove nothing.
    render(1, doc.SelectedObject);
    int framed = 0;
    for (int x = 110; x < 390; ++x) {
        // A column counts as framed when either row 99 or row 100 is dark, which allows for
        // anti-aliasing across the two rows.
        framed += page_pixel(x, 99).r < 250 || page_pixel(x, 100).r < 250 ? 1 : 0;
    }
    ASSERT_GT(framed, 50) << "the canvas shows the frame";
    for (int format : {Png, ExportPdf}) {
        SurfaceHolder page = exported_page(format, "text-frame-" + std::to_string(format));
        int ink = 0;
        int frame = 0;
        for (int y = 95; y < 165; ++y) {
            for (int x = 95; x < 405; ++x) {
                const bool dark = test::pixel_at(page.get(), x, y).r < 250;
                // The frame's edges lie at x 100 and 400 and at y 100 and 160, from x 100 with
                // extent 300 and y 100 with extent 60. Each edge is tested one pixel either side.
                const bool on_edge =
                    y == 99 || y == 100 || y == 159 || y == 160 || x == 99 || x == 100 || x == 399 || x == 400;
                (on_edge ? frame : ink) += dark ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 100) << "the text itself";
        EXPECT_EQ(frame, 0) << "no frame in format " << format;
    }
    ed.TextEditMode = false;
}

TEST_F(DrawObjectExport, SizesAreComputedAfreshNotTakenFromAnEarlierDrawing)
{
    // The ruler is hidden so the canvas render used as reference has no ruler ink.
    ed.HideRuler = true;
    // A gradient rectangle and a radial circle whose working sizes an earlier drawing (or a
    // stored project) left far from their extents.
    ObjectRecord& rect = add_rectangle(50, 50, 200, 100);
    rect.fill_kind = 2;
    rect.gradient_rgb1 = test::colour(255, 0, 0);
    rect.gradient_rgb2 = test::colour(0, 0, 255);
    ObjectRecord& circle = add_circle(300, 50, 150);
    circle.fill_kind = 3;
    circle.gradient_rgb1 = test::colour(255, 255, 0);
    circle.gradient_rgb2 = test::colour(0, 128, 0);
    // The stale sizes are set again before the second export, so each export starts from the same
    // wrong values even if the first one changed them.
    const auto make_stale = [&] {
        rect.width = 2000;
        rect.height = 3;
        circle.width = 5;
        circle.height = 900;
    };
    make_stale();
    SurfaceHolder png = exported_page(Png, "fresh-sizes");
    make_stale();
    SurfaceHolder pdf = exported_page(ExportPdf, "fresh-sizes");
    EXPECT_FLOAT_EQ(rect.width, 2000.0f) << "the record is left as it was";

    // The page image draws from the extents: the files must look the same.
    // Inside the shapes, away from edges that rasterisers smooth each in their own way.
    render(1, 0);
    // The rectangle's edges are 50 to 250 and 50 to 150, kept 3 points in. The circle test keeps
    // within 70 points of (375, 125).
    const auto inside = [](int x, int y) {
        const bool in_rect = x > 53 && x < 247 && y > 53 && y < 147;
        const bool in_circle = std::hypot(x - 375.0, y - 125.0) < 70.0;
        return in_rect || in_circle;
    };
    for (int y = 55; y < 200; y += 9) {
        for (int x = 55; x < 450; x += 9) {
            if (!inside(x, y)) {
                continue;
            }
            const Rgba seen = page_pixel(x, y);
            // The PNG may differ by 2 steps per channel. The PDF, read back by another rasteriser,
            // may differ by 12.
            EXPECT_TRUE(test::near(test::pixel_at(png.get(), x, y), seen, 2)) << x << ", " << y;
            EXPECT_TRUE(test::near(test::pixel_at(pdf.get(), x, y), seen, 12)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace tivaro
