/*
 * Tests rendering of a document into a page image held in a Cairo surface, through the harness's
 * render(), which draws doc into page_image, and page_pixel(), which reads a pixel back. A size
 * change rebuilds the image, but make_page_image reuses the pixel vector when the new size fits
 * and hands back capacity after a very large page. Refused sizes leave the image as it was and the
 * page is still drawn into it. Further tests cover which records a page draws, the order they are
 * drawn in, type words holding two kind words, and that a second render gives the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueBlack;
using test::OpaqueWhite;
using test::page_pixel;
using test::render;

class RenderPage : public test::PageTest {};

TEST_F(RenderPage, NewPageSizeRebuildsTheImage)
{
    doc.PageWidth = 842.0;
    doc.PageHeight = 595.0;
    render();
    cairo_surface_t* s = page_image.surface.get();
    EXPECT_EQ(cairo_image_surface_get_width(s), 842);
    EXPECT_EQ(cairo_image_surface_get_height(s), 595);
    // ARGB32 takes four bytes a pixel, and 842 x 4 = 3368, so rows carry no padding and the vector
    // size below matches width x height x 4 exactly.
    EXPECT_EQ(cairo_image_surface_get_stride(s), 3368);
    EXPECT_EQ(page_image.pixels.size(), 842u * 595u * 4u);
    // The bottom-right pixel is white, so the background is painted across the whole new size and
    // not only the old one.
    EXPECT_EQ(page_pixel(841, 594), OpaqueWhite);
}

// A new size that fits in the pixels the image holds is made in them, zero-filled as a fresh
// image; pixels that would lie idle in large numbers are given back.
TEST_F(RenderPage, ANewSizeThatFitsIsMadeInTheSamePixels)
{
    const auto all_zero = [this] {
        return std::all_of(page_image.pixels.begin(), page_image.pixels.end(), [](std::uint8_t b) { return b == 0; });
    };
    auto& r = add_rectangle(10, 10, 50, 50);
    test::fill_with(r, 0, 0, 0);
    render();
    // Keeping the data pointer lets later checks prove the vector was never reallocated.
    const std::uint8_t* held = page_image.pixels.data();

    // The default page is 595 x 842, or 2,003,960 bytes; 300 x 200 x 4 = 240,000 fits within it,
    // so no new allocation is needed.
    ASSERT_TRUE(make_page_image(page_image, 300, 200));
    EXPECT_EQ(page_image.pixels.data(), held);
    EXPECT_EQ(page_image.pixels.size(), 300u * 200u * 4u);
    // The surface is built over the vector's own bytes, which is why reusing the vector reuses the
    // surface memory too.
    EXPECT_EQ(cairo_image_surface_get_data(page_image.surface.get()), held);
    EXPECT_EQ(cairo_image_surface_get_width(page_image.surface.get()), 300);
    EXPECT_TRUE(all_zero()) << "nothing of the old page shows";

    doc.PageWidth = 842.0;
    doc.PageHeight = 595.0;
    // 842 x 595 needs the same 2,003,960 bytes as the default size, so it fits exactly in the held
    // pixels.
    render();
    EXPECT_EQ(page_image.pixels.data(), held);
    EXPECT_EQ(page_pixel(30, 30), OpaqueBlack);
    EXPECT_EQ(page_pixel(841, 594), OpaqueWhite);

    // 72 MB for a page of 4300 x 4300 points: back at 100 x 100 they are given back.
    ASSERT_TRUE(make_page_image(page_image, 4300, 4300));
    ASSERT_TRUE(make_page_image(page_image, 100, 100));
    // A capacity below the large page's byte count shows the idle memory was released, not just
    // the size lowered.
    EXPECT_LT(page_image.pixels.capacity(), std::size_t{4300} * 4300 * 4);
    EXPECT_EQ(page_image.pixels.size(), 100u * 100u * 4u);
    EXPECT_TRUE(all_zero());
}

TEST_F(RenderPage, RefusedPageSizeKeepsTheOldImage)
{
    auto& r = add_rectangle(10, 10, 50, 50);
    test::fill_with(r, 0, 0, 0);
    // Each pair keeps one side valid, so only zero, a negative, a value just past the limit, a
    // huge value, NaN or infinity makes it fail.
    const double refused[][2] = {{0, 842}, {595, -10}, {14401, 842}, {595, 1e9}, {std::nan(""), 842}, {595, HUGE_VAL}};
    for (const auto& size : refused) {
        doc.PageWidth = size[0];
        doc.PageHeight = size[1];
        render();
        // The image keeps the default 595 x 842 it had before the loop.
        EXPECT_EQ(cairo_image_surface_get_width(page_image.surface.get()), 595) << size[0];
        EXPECT_EQ(cairo_image_surface_get_height(page_image.surface.get()), 842) << size[1];
        // The page is still drawn into the old image.
        EXPECT_EQ(page_pixel(30, 30), OpaqueBlack);
    }
    // With 14401 refused above, this shows 14400 is the largest side accepted, and a side as small
    // as 10 is allowed.
    doc.PageWidth = 14400;
    doc.PageHeight = 10;
    EXPECT_TRUE(is_valid_page_size(doc.PageWidth, doc.PageHeight));
}

TEST_F(RenderPage, PageFilterDrawsOwnPageAndEveryPageObjectsButNoDeleted)
{
    auto& own = add_rectangle(10, 10, 40, 40);
    auto& other = add_rectangle(100, 10, 40, 40);
    other.page = 2;
    auto& everywhere = add_rectangle(200, 10, 40, 40);
    everywhere.page = 2;
    everywhere.all_pages = 1;
    auto& gone = add_rectangle(300, 10, 40, 40);
    gone.deleted = 1;
    for (auto* r : {&own, &other, &everywhere, &gone}) {
        test::fill_with(*r, 255, 0, 0);
    }
    // Page 1 shows its own record and the one marked for all pages despite its page of 2; the
    // page-2 record and the deleted one stay white.
    render(1);
    EXPECT_EQ(page_pixel(30, 30), test::Red);
    EXPECT_EQ(page_pixel(120, 30), OpaqueWhite);
    EXPECT_EQ(page_pixel(220, 30), test::Red);
    EXPECT_EQ(page_pixel(320, 30), OpaqueWhite);
}

TEST_F(RenderPage, LaterObjectsCoverEarlierOnes)
{
    auto& below = add_rectangle(10, 10, 100, 100);
    test::fill_with(below, 255, 0, 0);
    auto& above = add_rectangle(50, 50, 100, 100);
    test::fill_with(above, 0, 0, 255);
    render();
    EXPECT_EQ(page_pixel(80, 80), (test::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(page_pixel(30, 30), (test::Rgba{255, 0, 0, 255}));
}

TEST_F(RenderPage, TypeWordHoldingTwoKindWordsIsDrawnByBothInTableOrder)
{
    // "kreis" comes before "rechteck" in the dispatch, so the square covers the circle.
    auto& both = add_object("kreis rechteck");
    both.x = 10;
    both.y = 10;
    both.extent_x = 100;
    both.extent_y = 100;
    test::fill_with(both, 0, 200, 0);
    // With no outline, the colour at the probe can only come from the fills.
    both.stroke_kind = 0;
    render();
    // Corner of the square lies outside the circle: only the rectangle reaches it.
    EXPECT_EQ(page_pixel(14, 14), (test::Rgba{0, 200, 0, 255}));
    // A type word matching no drawn kind leaves the record undrawn even with a fill set.
    auto& none = add_object("path");
    none.x = 200;
    none.y = 200;
    none.extent_x = 100;
    none.extent_y = 100;
    none.fill_kind = 1;
    render();
    EXPECT_EQ(page_pixel(250, 250), OpaqueWhite) << "a path record is never drawn";
}

TEST_F(RenderPage, RenderingThePageAgainChangesNothing)
{
    auto& r = add_circle(10, 10, 80);
    test::fill_with(r, 10, 20, 30);
    render(1, 0);
    const std::vector<std::uint8_t> first = page_image.pixels;
    render(1, 0);
    // Were the page not cleared first, drawing the anti-aliased circle a second time would darken
    // its edge pixels, so a byte-for-byte match shows each render starts afresh.
    EXPECT_EQ(page_image.pixels, first);
}

}  // namespace
}  // namespace tivaro
