// The zoom: a percentage or a page fit typed or chosen in the zoom pop-up becomes ZoomFactor and
// the canvas's size.

#include "app/commands/page_size.h"
#include "app/commands/zoom.h"
#include "canvas/canvas.h"
#include "panel_fixture.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

class Zoom : public PanelTest {
protected:
    void enter_zoom(const std::string& text)
    {
        g.main.ZoomPopup->string().set_contents(text);
        run_queued();
    }
};

TEST_F(Zoom, PercentTextsGiveTheFactorAndTheCanvasSize)
{
    enter_zoom("150%");
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 1.5f);
    EXPECT_EQ(g.main.Canvas->inner_box().width, 892);
    EXPECT_EQ(g.main.Canvas->inner_box().height, 1263);
    enter_zoom("33.3");
    EXPECT_NEAR(ed.ZoomFactor, 0.333f, 1e-6);
    EXPECT_EQ(g.main.Canvas->inner_box().width, 198);
    enter_zoom("75,5%");
    EXPECT_NEAR(ed.ZoomFactor, 0.755f, 1e-6);
}

TEST_F(Zoom, TextsWithoutAZoomAboveZeroAreRefused)
{
    enter_zoom("50%");
    for (const char* text : {"0%", "-25%", "abc", "", "%", "inf", "nan"}) {
        enter_zoom(text);
        EXPECT_FLOAT_EQ(ed.ZoomFactor, 0.5f) << text;
        EXPECT_EQ(g.main.Canvas->inner_box().width, 297) << text;
    }
}

TEST_F(Zoom, AZoomTooLargeForACanvasIsLoweredToTheLargestThatFits)
{
    // 32767 pixels a side is as large as a window or a page image can be: an A4 page's 842
    // points fit 38 times. (Closed, the main window spares the headless back end a window image
    // of that size.)
    g.main.MainWindow->close();
    for (const char* text : {"1e300%", "5000%", "3892%"}) {
        enter_zoom(text);
        EXPECT_FLOAT_EQ(ed.ZoomFactor, 32767.0f / 842.0f) << text;
        EXPECT_EQ(g.main.Canvas->inner_box().height, 32767) << text;
        EXPECT_EQ(g.main.ZoomPopup->string().contents(), "3891%") << text;
    }
    enter_zoom("3800%");
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 38.0f);
    EXPECT_EQ(g.main.ZoomPopup->string().contents(), "3800%");

    // A page made larger at a high zoom lowers it too.
    enter_zoom("300%");
    g.size.PageWidthString->set_contents("14400");
    g.size.PageHeightString->set_contents("14400");
    ASSERT_EQ(apply_page_size(program.gadgets, program.doc, program.ed), 0);
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 32767.0f / 14400.0f);
    EXPECT_GE(g.main.Canvas->inner_box().width, 32766) << "whole pixels of a float zoom";
    EXPECT_LE(g.main.Canvas->inner_box().width, 32767);
    EXPECT_EQ(g.main.ZoomPopup->string().contents(), "227%");
}

TEST_F(Zoom, PageFitFillsTheVisibleWidthTheSameEveryTime)
{
    // 404 pixels seen: 400 for the page inside the canvas's frame.
    g.main.CanvasScrollgroup->user_set(gui::Attr::Width, 404);
    for (int i = 0; i < 3; ++i) {
        enter_zoom(i % 2 == 0 ? "Seite" : "ganze Seite");
        EXPECT_NEAR(ed.ZoomFactor, 400.0f / 595.0f, 1e-6) << "use " << i;
        EXPECT_EQ(g.main.Canvas->inner_box().width, 400);
        EXPECT_EQ(g.main.Canvas->outer_box().width, 404);
    }
    // Before the visible width is known the zoom stays.
    g.main.CanvasScrollgroup->user_set(gui::Attr::Width, 0);
    enter_zoom("100%");
    enter_zoom("Seite");
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 1.0f);
}

TEST_F(Zoom, ChoosingFromTheListSetsTheZoom)
{
    ASSERT_EQ(g.main.ZoomList->count(), 8);
    EXPECT_EQ(g.main.ZoomList->entry(0), "300%");
    EXPECT_EQ(g.main.ZoomList->entry(7), "25%");
    driver->choose_in_popup(*g.main.ZoomPopup, 6);
    run_queued();
    EXPECT_EQ(g.main.ZoomPopup->string().contents(), "50%");
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 0.5f);
    // Opening again on "50%" puts the list on that entry.
    driver->open_popup(*g.main.ZoomPopup);
    EXPECT_EQ(g.main.ZoomList->active(), 6);
    driver->cancel_popup(*g.main.ZoomPopup);
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 0.5f);
}

// The zoom list takes no input of its own: a single click on an entry chooses it, as a double
// click does, and closes the pop-up.
TEST_F(Zoom, ASingleClickOnAnEntryChoosesIt)
{
    driver->open_popup(*g.main.ZoomPopup);
    ASSERT_TRUE(g.main.ZoomPopup->is_open());
    driver->click_row(*g.main.ZoomListview, 2);
    run_queued();
    EXPECT_EQ(g.main.ZoomPopup->string().contents(), "200%");
    EXPECT_FLOAT_EQ(ed.ZoomFactor, 2.0f);
    EXPECT_FALSE(g.main.ZoomPopup->is_open());
}

TEST_F(Zoom, ZoomedCanvasTakesPagePointsFromScaledPixels)
{
    enter_zoom("200%");
    test::add_rectangle(doc, 100, 100, 50, 50);
    driver->drag(*g.main.Canvas, gui::TestDriver::box_point(*g.main.Canvas, 220, 220),
                 gui::TestDriver::box_point(*g.main.Canvas, 420, 320));
    EXPECT_EQ(doc.ObjectTable[1].x, 200);
    EXPECT_EQ(doc.ObjectTable[1].y, 150);
}

}  // namespace
}  // namespace tivaro::app_testing
