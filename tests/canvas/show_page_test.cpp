#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "render/page_image.h"
#include "tests/support/page_harness.h"
#include "tests/support/spy_page_view.h"

namespace tivaro {
namespace {

using test::OpaqueWhite;
using test::page_pixel;

class ShowPage : public test::PageTest {};

TEST_F(ShowPage, EmptyDocumentIsWhiteAndReachesTheObserverAndTheCanvas)
{
    // Leave garbage in the image: the pass must start from a white sheet.
    std::fill(page_image.pixels.begin(), page_image.pixels.end(), std::uint8_t{0x40});
    cairo_surface_mark_dirty(page_image.surface.get());
    int list_refreshes = 0;
    int canvas_redraws = 0;
    test::SpyPageView view{doc, ed, page_image, work};
    view.on_page_rendered = [&] { ++list_refreshes; };
    view.on_redraw = [&] {
        // The canvas is asked to show the page once it is fully drawn.
        EXPECT_EQ(page_pixel(300, 400), OpaqueWhite);
        ++canvas_redraws;
    };
    doc.CurrentPage = 1;
    show_page(&view, 5);
    EXPECT_EQ(list_refreshes, 1);
    EXPECT_EQ(canvas_redraws, 1);
    // White everywhere but under the rulers along the top and left edges.
    EXPECT_EQ(page_pixel(13, 13), OpaqueWhite);
    EXPECT_EQ(page_pixel(594, 841), OpaqueWhite);
    EXPECT_NE(page_pixel(300, 1), OpaqueWhite);
    EXPECT_EQ(cairo_surface_get_reference_count(page_image.surface.get()), 1u)
        << "the drawing context lives only during the pass";
}

TEST_F(ShowPage, RendersTheDocumentOfTheViewIntoItsOwnPageImage)
{
    Document other_doc;
    EditorState other_ed;
    PageImage image;
    TextWorkArea text;
    ASSERT_TRUE(make_first_page_image(image, 200, 100));
    set_text(other_doc.ObjectTable[0].unit, "pt");
    other_doc.PageWidth = 200;
    other_doc.PageHeight = 100;
    // The same rectangle in both documents: red in the view's, blue in the run's.
    ObjectRecord& blue = test::fill_with(add_rectangle(50, 40, 60, 30), 0, 0, 255);
    const int index = append_object(other_doc);
    ObjectRecord& r = other_doc.ObjectTable[index];
    r = blue;
    test::fill_with(r, 255, 0, 0);

    int redraws = 0;
    test::SpyPageView view(other_doc, other_ed, image, text);
    view.on_redraw = [&] { ++redraws; };
    show_page(&view, 0);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(test::pixel_at(image.surface.get(), 80, 55), test::Red);
    EXPECT_EQ(cairo_image_surface_get_width(image.surface.get()), 200);
    // The run's page image is left as it was: white.
    EXPECT_EQ(page_pixel(80, 55), OpaqueWhite);

    // An edit of the view's object is drawn in the view's page image too.
    r.x = 20;
    show_page_changes(&view, 0);
    EXPECT_EQ(test::pixel_at(image.surface.get(), 25, 55), test::Red);
    EXPECT_EQ(page_pixel(25, 55), OpaqueWhite);
    free_page_image(image);
}

}  // namespace
}  // namespace tivaro
