#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "canvas/show_page.h"
#include "core/document.h"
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
    std::fill(PagePixels.begin(), PagePixels.end(), std::uint8_t{0x40});
    cairo_surface_mark_dirty(PageSurface.get());
    int list_refreshes = 0;
    int canvas_redraws = 0;
    test::SpyPageView view;
    view.on_page_rendered = [&] { ++list_refreshes; };
    view.on_redraw = [&] {
        // The canvas is asked to show the page once it is fully drawn.
        EXPECT_EQ(page_pixel(300, 400), OpaqueWhite);
        ++canvas_redraws;
    };
    view.install();
    CurrentPage = 1;
    show_page(5);
    EXPECT_EQ(list_refreshes, 1);
    EXPECT_EQ(canvas_redraws, 1);
    // White everywhere but under the rulers along the top and left edges.
    EXPECT_EQ(page_pixel(13, 13), OpaqueWhite);
    EXPECT_EQ(page_pixel(594, 841), OpaqueWhite);
    EXPECT_NE(page_pixel(300, 1), OpaqueWhite);
    EXPECT_EQ(cairo_surface_get_reference_count(PageSurface.get()), 1u)
        << "the drawing context lives only during the pass";
}

}  // namespace
}  // namespace tivaro
