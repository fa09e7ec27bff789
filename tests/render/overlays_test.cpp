#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/text_field.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueWhite;
using test::page_pixel;
using test::render;
using test::Rgba;

using test::Blue;
using test::Yellow;
constexpr Rgba LightBlue{179, 179, 255, 255};
using test::Red;
// Red at a quarter over white: the handle of an object that is not selected.
constexpr Rgba FaintRed{255, 191, 191, 255};
// The ruler band over the white page.
constexpr Rgba RulerBand{255, 186, 186, 255};

// The centre of the ink (anything darker than the ruler band) in a box of the page image
// (Overlays::ink_in).
struct Ink {
    double x = 0.0;
    double y = 0.0;
    double weight = 0.0;
};

bool is_reddish(const Rgba& p)
{
    return p.r > p.g + 30 && p.r > p.b + 30;
}

bool is_darkened(const Rgba& p)
{
    return p.r < 250;
}

class Overlays : public test::PageTest {
protected:
    void use_unit(const char* unit) { set_text(doc.ObjectTable[0].unit, unit); }

    ObjectRecord& select(ObjectRecord& r)
    {
        doc.SelectedObject = index_of(r);
        return r;
    }

    void render_selected() { render(doc.CurrentPage, doc.SelectedObject); }

    Ink ink_in(int x0, int y0, int x1, int y1)
    {
        Ink ink;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dark = 255.0 - page_pixel(x, y).r;
                ink.x += dark * x;
                ink.y += dark * y;
                ink.weight += dark;
            }
        }
        if (ink.weight > 0.0) {
            ink.x /= ink.weight;
            ink.y /= ink.weight;
        }
        return ink;
    }

    // Pixels of the box that pass the test.
    template <typename Predicate>
    int count_pixels(int x0, int y0, int x1, int y1, Predicate test)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += test(page_pixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    void TearDown() override
    {
        ed.MouseActionMode = MouseAction::MoveScale;
        PageTest::TearDown();
    }
};

TEST_F(Overlays, RulerBandsRunAlongTheTopAndLeftEdges)
{
    render();
    EXPECT_TRUE(test::near(page_pixel(300, 1), RulerBand)) << testing::PrintToString(page_pixel(300, 1));
    EXPECT_TRUE(test::near(page_pixel(1, 500), RulerBand));
    // Where the bands overlap the colour is laid on twice.
    EXPECT_LT(page_pixel(1, 1).g, page_pixel(300, 1).g - 4);
    EXPECT_EQ(page_pixel(300, 13), OpaqueWhite);
    EXPECT_EQ(page_pixel(13, 500), OpaqueWhite);
    save_page_png("overlays-rulers-pt");
}

TEST_F(Overlays, InchLabelsAreCentredOnTheirInches)
{
    use_unit("inch");
    render();
    // "1" on the top ruler at x = 72; "2" on the left ruler, read upwards, at y = 144.
    const Ink one = ink_in(62, 0, 82, 11);
    ASSERT_GT(one.weight, 0.0);
    EXPECT_NEAR(one.x, 72.0, 1.0);
    EXPECT_NEAR(one.y, 6.0, 1.5);
    const Ink two = ink_in(0, 132, 11, 156);
    ASSERT_GT(two.weight, 0.0);
    EXPECT_NEAR(two.y, 144.0, 1.0);
    EXPECT_NEAR(two.x, 6.0, 1.5);
    // A label reading upwards is taller than it is wide.
    int rows = 0;
    int columns = 0;
    for (int y = 132; y <= 156; ++y) {
        rows += page_pixel(6, y).r < 128 ? 1 : 0;
    }
    for (int x = 0; x <= 11; ++x) {
        columns += page_pixel(x, 144).r < 128 ? 1 : 0;
    }
    EXPECT_GT(rows, 0);
    EXPECT_GT(columns, 0);
    save_page_png("overlays-rulers-inch");
}

TEST_F(Overlays, PointLabelsCountInTwentyFives)
{
    use_unit("pt");
    render();
    const Ink first = ink_in(17, 0, 34, 11);
    ASSERT_GT(first.weight, 0.0);
    EXPECT_NEAR(first.x, 25.0, 1.0);
    // Nothing between the labels 25 and 50.
    EXPECT_EQ(ink_in(36, 2, 39, 10).weight, 0.0);
}

// The page image keeps its labels' measures from one render to the next: a page that drew other
// labels before shows each unit's labels exactly as a page image that never drew any.
TEST_F(Overlays, RulerLabelsKeptFromEarlierRendersLookAsMeasuredAfresh)
{
    for (const char* unit : {"pt", "inch", "pt"}) {
        use_unit(unit);
        render();
        PageImage fresh;
        ASSERT_TRUE(make_page_image(fresh, doc.PageWidth, doc.PageHeight));
        test::render(doc, ed, fresh, work);
        EXPECT_FALSE(page_image.ruler_labels.size() == 0) << unit;
        EXPECT_TRUE(page_image.pixels == fresh.pixels) << unit;
        free_page_image(fresh);
    }
}

TEST_F(Overlays, RulerMarksShowTheSelectedBoxAndItsCentre)
{
    select(add_rectangle(50, 80, 100, 40));
    render_selected();
    EXPECT_EQ(page_pixel(50, 1), Yellow);
    EXPECT_EQ(page_pixel(150, 1), Yellow);
    EXPECT_EQ(page_pixel(1, 80), Yellow);
    EXPECT_EQ(page_pixel(1, 120), Yellow);
    EXPECT_EQ(page_pixel(100, 1), Blue);
    EXPECT_EQ(page_pixel(1, 100), Blue);
    // A mark is a line 12 points long, 2 wide, across the band only.
    EXPECT_EQ(page_pixel(49, 11), Yellow);
    EXPECT_EQ(page_pixel(50, 13), OpaqueWhite);
    EXPECT_NE(page_pixel(75, 1), Yellow);
    save_page_png("overlays-ruler-marks");
}

// The marks are drawn once, over everything: their soft edges (a mark between two pixels) look
// the same whatever the number of objects on the page, and no handle of a later object covers them.
TEST_F(Overlays, RulerMarksAreTheSameOnAFullPageAsOnAnEmptyOne)
{
    const auto marks_with = [this](int others) {
        reset_document();
        select(add_rectangle(50.5f, 80.5f, 100, 40));
        for (int i = 0; i < others; ++i) {
            const int row = i / 10;
            add_rectangle(300.0f + static_cast<float>(i % 10) * 20.0f, 400.0f + static_cast<float>(row) * 20.0f, 10,
                          10);
        }
        render_selected();
        return std::vector<Rgba>{page_pixel(49, 5), page_pixel(50, 5), page_pixel(51, 5),
                                 page_pixel(5, 79), page_pixel(5, 80), page_pixel(5, 81)};
    };
    const std::vector<Rgba> alone = marks_with(0);
    EXPECT_EQ(marks_with(40), alone);
    EXPECT_NE(alone[0], Yellow) << "a soft edge, half covered";
}

TEST_F(Overlays, RulerMarksOfScaledKindsUseTheirOwnBox)
{
    // A custom shape is marked by width x scale, cut to whole points.
    ObjectRecord& shape = select(add_object("customshape"));
    shape.x = 100;
    shape.y = 200;
    shape.width = 50.7f;
    shape.height = 30;
    shape.scale = 2;
    render_selected();
    EXPECT_EQ(page_pixel(201, 1), Yellow);  // 100 + 101
    EXPECT_EQ(page_pixel(150, 1), Blue);    // 100 + 101 / 2
    EXPECT_EQ(page_pixel(1, 260), Yellow);
}

TEST_F(Overlays, NoRulerMarksForAnObjectOfAnotherPageShownEverywhere)
{
    ObjectRecord& r = select(add_rectangle(200, 300, 100, 40));
    r.page = 2;
    r.all_pages = 1;
    render_selected();
    EXPECT_NE(page_pixel(200, 1), Yellow);
    EXPECT_NE(page_pixel(250, 1), Blue);
    // Its handles are drawn all the same: the top-left square.
    EXPECT_EQ(page_pixel(197, 297), LightBlue);
}

TEST_F(Overlays, HiddenRulersHideTheirMarksButNotHandlesOrMagnetLines)
{
    ed.HideRuler = true;
    select(add_rectangle(50, 80, 100, 40));
    ObjectRecord& magnet = add_object("magnetv");
    magnet.x = 300;
    render_selected();
    EXPECT_EQ(page_pixel(300, 1), OpaqueWhite);
    EXPECT_EQ(page_pixel(1, 500), OpaqueWhite);
    EXPECT_EQ(page_pixel(50, 1), OpaqueWhite);
    EXPECT_EQ(page_pixel(47, 77), LightBlue);                     // top-left handle
    EXPECT_GT(count_pixels(305, 0, 305, 841, is_darkened), 300);  // the magnet line
}

// The two kinds of magnet line, at 100 points from the edge, selected.
struct MagnetCase {
    const char* word;
    bool vertical;
};

class MagnetLines : public Overlays, public testing::WithParamInterface<MagnetCase> {};

TEST_P(MagnetLines, DashedLineFivePointsInAndHandlesBesideIt)
{
    ed.HideRuler = true;
    const MagnetCase& c = GetParam();
    ObjectRecord& magnet = select(add_object(c.word));
    magnet.x = 100;
    magnet.y = 100;
    magnet.scale = 2;
    render_selected();
    // Along the line (x = 105 or y = 105) the half-point line darkens the two pixels it
    // touches, in dashes.
    const auto at = [&](int along, int across) {
        return c.vertical ? page_pixel(across, along) : page_pixel(along, across);
    };
    // The pattern 4, 1, 4 repeats as 4 on, 1 off, 4 on, 4 off, 1 on, 4 off, started 1 point in.
    const auto dash_on = [](int i) {
        const int at_pattern = (i + 1) % 18;
        return at_pattern < 4 || (at_pattern >= 5 && at_pattern < 9) || at_pattern == 13;
    };
    const int length = c.vertical ? 842 : 595;
    for (int i = 20; i < length - 20; ++i) {
        EXPECT_EQ(at(i, 105).r < 255, dash_on(i)) << "at " << i;
        EXPECT_EQ(at(i, 110), OpaqueWhite);
        EXPECT_EQ(at(i, 100), OpaqueWhite);
    }
    // Handle squares at 95 and 110, at both ends of the page.
    const int far_end = length - 3;
    EXPECT_EQ(at(2, 97), LightBlue);
    EXPECT_EQ(at(2, 112), LightBlue);
    EXPECT_EQ(at(far_end, 97), LightBlue);
    EXPECT_EQ(at(far_end, 112), LightBlue);
    // The working sizes cover the whole page whatever the scale.
    if (c.vertical) {
        EXPECT_FLOAT_EQ(magnet.width, 5.0f);
        EXPECT_FLOAT_EQ(magnet.height, 421.0f);
    } else {
        EXPECT_FLOAT_EQ(magnet.width, 297.5f);
        EXPECT_FLOAT_EQ(magnet.height, 5.0f);
    }
    save_page_png(std::string("overlays-") + c.word);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, MagnetLines,
                         testing::Values(MagnetCase{"magnetv", true}, MagnetCase{"magneth", false}),
                         [](const auto& param_info) { return std::string(param_info.param.word); });

TEST_F(Overlays, MagnetLineOfScaleZeroStoresNoInfinity)
{
    ObjectRecord& magnet = add_object("magnetv");
    magnet.scale = 0;
    render();
    EXPECT_TRUE(std::isfinite(magnet.width));
    EXPECT_TRUE(std::isfinite(magnet.height));
}

// A rectangle at (100, 100), 100 x 50: centre (150, 125), corner squares just outside.
class MoveHandles : public Overlays {
protected:
    void SetUp() override
    {
        Overlays::SetUp();
        ed.HideRuler = true;
        ed.MouseActionMode = MouseAction::MoveScale;
    }
    ObjectRecord& box() { return add_rectangle(100, 100, 100, 50); }
};

TEST_F(MoveHandles, OnlyTheSelectedObjectHasThem)
{
    select(box());
    ObjectRecord& other = add_rectangle(300, 300, 100, 50);
    render_selected();
    EXPECT_EQ(page_pixel(202, 97), LightBlue);   // top right
    EXPECT_EQ(page_pixel(202, 152), LightBlue);  // bottom right
    EXPECT_EQ(page_pixel(97, 97), LightBlue);    // top left
    EXPECT_EQ(page_pixel(97, 152), LightBlue);   // bottom left
    EXPECT_EQ(page_pixel(150, 125), LightBlue);  // centre
    // The dotted red frame 3 points outside the box.
    EXPECT_GT(count_pixels(100, 96, 200, 97, is_reddish), 50);
    EXPECT_EQ(count_pixels(100, 92, 200, 94, is_reddish), 0);
    // The other rectangle has none.
    EXPECT_EQ(page_pixel(297, 297), OpaqueWhite);
    EXPECT_EQ(page_pixel(350, 325), OpaqueWhite);
    (void)other;
    save_page_png("overlays-move-handles");
}

TEST_F(MoveHandles, CornersTurnYellowWhileACornerIsDragged)
{
    ObjectRecord& r = select(box());
    r.drag_mode = DragMode::Scale;
    render_selected();
    EXPECT_EQ(page_pixel(202, 97), Yellow);
    EXPECT_EQ(page_pixel(97, 152), Yellow);
    EXPECT_EQ(page_pixel(150, 125), LightBlue);
}

TEST_F(MoveHandles, LockedObjectShowsAYellowCentreAndFix)
{
    ObjectRecord& r = select(box());
    r.locked = 1;
    render_selected();
    EXPECT_EQ(page_pixel(150, 125), Yellow);
    // "Fix!" in red, centred 20 points right of the centre.
    int red = 0;
    double x_sum = 0.0;
    for (int y = 110; y <= 140; ++y) {
        for (int x = 150; x <= 195; ++x) {
            if (test::near(page_pixel(x, y), Red, 40)) {
                ++red;
                x_sum += x;
            }
        }
    }
    ASSERT_GT(red, 20);
    EXPECT_NEAR(x_sum / red, 170.0, 3.0);
    save_page_png("overlays-locked");
}

TEST_F(MoveHandles, HandlesTurnWithTheObject)
{
    ObjectRecord& r = select(box());
    r.angle = 90;
    render_selected();
    // Turned a quarter turn about (150, 125): the top-right square (52.5, -27.5 from the
    // centre) now lies at (177.5, 177.5) from (150, 125) seen turned: (150 + 27.5, 125 + 52.5).
    EXPECT_EQ(page_pixel(177, 177), LightBlue);
    EXPECT_EQ(page_pixel(202, 97), OpaqueWhite);
}

// Mode 3: a rectangle at (100, 300), 100 x 50; its rotation handle at c + (65, 40) =
// (215, 365), 76.3 points from the centre (150, 325).
class RotationHandles : public Overlays {
protected:
    void SetUp() override
    {
        Overlays::SetUp();
        ed.HideRuler = true;
        ed.MouseActionMode = MouseAction::ScaleRotate;
    }
};

TEST_F(RotationHandles, EveryObjectShowsAFaintHandle)
{
    add_rectangle(100, 300, 100, 50);
    render();
    EXPECT_TRUE(test::near(page_pixel(215, 365), FaintRed, 3)) << testing::PrintToString(page_pixel(215, 365));
    EXPECT_TRUE(test::near(page_pixel(150, 325), (Rgba{236, 236, 255, 255}), 3));
    save_page_png("overlays-rotation-faint");
}

TEST_F(RotationHandles, TheSelectedObjectShowsTheRing)
{
    select(add_rectangle(100, 300, 100, 50));
    render_selected();
    EXPECT_EQ(page_pixel(215, 365), Yellow);
    EXPECT_EQ(page_pixel(150, 325), LightBlue);
    // The red arc, 81.3 points out, 10 degrees past the handle's direction of 31.6 degrees.
    const double beta = (31.6 + 10.0) * 3.14159265 / 180.0;
    EXPECT_EQ(page_pixel(static_cast<int>(150 + 81.3 * std::cos(beta)), static_cast<int>(325 + 81.3 * std::sin(beta))),
              Red);
    // Opposite the handle the ring is white with the faint guide circles on it.
    const double back = beta + 3.14159265;
    EXPECT_NE(page_pixel(static_cast<int>(150 + 81.3 * std::cos(back)), static_cast<int>(325 + 81.3 * std::sin(back))),
              Red);
    save_page_png("overlays-rotation-selected");
}

TEST_F(RotationHandles, ModesOneAndTwoGiveOtherObjectsNothing)
{
    add_rectangle(100, 300, 100, 50);
    for (int mode : {1, 2, 0, 6}) {
        ed.MouseActionMode = static_cast<MouseAction>(mode);
        render();
        EXPECT_EQ(page_pixel(215, 365), OpaqueWhite) << mode;
        EXPECT_EQ(page_pixel(150, 325), OpaqueWhite) << mode;
    }
}

TEST_F(Overlays, SelectedCellShowsFourCornerSquares)
{
    ed.HideRuler = true;
    ObjectRecord& cell = select(add_object("1+kasten"));
    cell.x = 100;
    cell.y = 100;
    cell.width = 10;
    cell.height = 4;
    cell.scale = 10;
    cell.font_size = 10;
    render_selected();
    EXPECT_EQ(page_pixel(97, 97), LightBlue);
    EXPECT_EQ(page_pixel(97, 142), LightBlue);
    EXPECT_EQ(page_pixel(202, 142), LightBlue);
    EXPECT_EQ(page_pixel(202, 97), LightBlue);

    // The box is drawn by its font size alone; the handles stay at its corners whatever the
    // scale holds.
    cell.scale = 3;
    render_selected();
    EXPECT_EQ(page_pixel(202, 142), LightBlue);
    EXPECT_EQ(page_pixel(202, 97), LightBlue);
    cell.scale = 10;

    cell.locked = 1;
    render_selected();
    EXPECT_EQ(page_pixel(97, 142), Yellow);
    EXPECT_EQ(page_pixel(97, 97), LightBlue);

    // Not selected: no handles.
    render(1, 0);
    EXPECT_EQ(page_pixel(97, 97), OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
