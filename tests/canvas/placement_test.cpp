/*
 * Sends mouse presses, moves, releases and Escape through a test driver to a canvas window and
 * checks how a newly armed object is placed: its position and extents in page points, the size or
 * position bubbles shown on the way, the pointer shape, and, for polylines, the point list built
 * one vertex at a time. At zoom 2 or 4 a canvas pixel counts as half or a quarter of a page point,
 * so those tests refit the canvas and show the page before reading its inner box. The editor flags
 * PendingPlacement and PlacementPhase decide whether a press places anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/bubbles.h"
#include "canvas/placement.h"
#include "canvas/show_page.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "tests/canvas/canvas_window.h"

namespace tivaro {
namespace {

using test::index_of;

// A new object armed as the creation commands leave it: the newest record, waiting for the
// canvas, its position and size marked as not placed.
class Placement : public test::CanvasWindowTest {
protected:
    void SetUp() override
    {
        CanvasWindowTest::SetUp();
        // Bubble sizes print in points unless a test sets another unit; the bubble and polyline
        // flags are cleared so one test's state does not reach the next.
        set_text(doc.ObjectTable[0].unit, "pt");
        ed.HideBubbles = false;
        canvas->data().CanvasBubble = 0;
        ed.PolylineCurve = false;
        ed.PolygonClosed = false;
        ed.PolylinePointCount = 0;
    }
    void TearDown() override
    {
        // A test may leave a bubble up or bubbles switched off, so both are cleared again.
        canvas->data().CanvasBubble = 0;
        ed.HideBubbles = false;
        set_text(doc.ObjectTable[0].unit, "");
        CanvasWindowTest::TearDown();
    }

    ObjectRecord& arm(const char* type_word)
    {
        ObjectRecord& r = add_object(type_word);
        r.scale = 1.0f;
        r.page = 1;
        r.line_width = 1;
        r.line_alpha = 255;
        r.stroke_kind = 1;
        // -1 for position and extents marks the object as not placed; a circle clicked without a
        // move keeps extent_x at -1.
        r.x = r.y = r.extent_x = r.extent_y = -1.0f;
        r.width = r.height = 1.0f;
        // A polyline starts at zero with the placeholder list; after one click the path holds only
        // that vertex's entry.
        if (std::string_view(type_word) == "poly") {
            r.x = r.y = r.extent_x = r.extent_y = r.width = r.height = 0.0f;
            set_text(r.path, PointListPlaceholder);
        }
        // Pending with the phase false is the state a press places from; nothing is selected until
        // the release.
        ed.PendingPlacement = true;
        ed.PlacementPhase = false;
        doc.SelectedObject = 0;
        return r;
    }

    // The texts of the bubbles the canvas shows now.
    std::vector<std::string> bubble_texts() const
    {
        std::vector<std::string> texts;
        for (const auto& [id, bubble] : canvas->bubbles())
            texts.push_back(bubble.text);
        return texts;
    }

    void click_page(float x, float y)
    {
        driver->mouse_down(*canvas, at(x, y));
        driver->mouse_up(*canvas, at(x, y));
    }

    std::vector<bool>& create_enabled = observer.create_enabled;
};

TEST_F(Placement, RectangleAtDoubleZoomTakesPagePointsFromCanvasPixels)
{
    ed.ZoomFactor = 2.0f;
    fit_canvas_to_page(canvas);
    show_page(canvas, 0);
    set_text(doc.ObjectTable[0].unit, "cm");
    ObjectRecord& r = arm("rechteck");
    const gui::Box inner = canvas->inner_box();
    // At zoom 2 the pixel (100, 50) past the inner box corner is page point (50, 25).
    driver->mouse_down(*canvas, {inner.left + 100, inner.top + 50});
    EXPECT_FLOAT_EQ(r.x, 50.0f);
    EXPECT_FLOAT_EQ(r.y, 25.0f);
    EXPECT_EQ(r.extent_x, 0.0f);
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{bubble_texts::DragHint});
    driver->mouse_move(*canvas, {inner.left + 300, inner.top + 250});
    // The move to pixel (300, 250) is page (150, 125), so the extents are 150 - 50 and 125 - 25.
    EXPECT_FLOAT_EQ(r.extent_x, 100.0f);
    EXPECT_FLOAT_EQ(r.extent_y, 100.0f);
    // 100 points is 100 / 28.3465 = 3.5278 cm, printed to two places.
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{"Width = 3.53cm\nHeight = 3.53cm"});
    driver->mouse_up(*canvas, {inner.left + 300, inner.top + 250});
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_TRUE(ed.PlacementPhase);
    EXPECT_TRUE(canvas->bubbles().empty());
    EXPECT_EQ(canvas->data().CanvasBubble, 0u);
    EXPECT_EQ(window->pointer(), gui::PointerShape::Normal);
}

TEST_F(Placement, DraggedKindsTakeTheirSizesAndKeepTheirLeastSize)
{
    struct Case {
        const char* type_word;
        float dx, dy;  // the drag from (100, 100)
        float extent_x, extent_y;
        const char* bubble;  // the last move's bubble: what the drag said
    };
    // Bubbles report the drag unchanged while the extents keep a least size: negative rectangle
    // and text extents and a negative line height become 0, an ellipse's become 1, and a circle
    // takes its width for both extents.
    const Case cases[] = {
        {"rechteck", 100, 50, 100, 50, "Width = 100.00pt\nHeight = 50.00pt"},
        {"rechteck", -30, -20, 0, 0, "Width = -30.00pt\nHeight = -20.00pt"},
        {"text", -30, 10, 0, 10, "Width = -30.00pt\nHeight = 10.00pt"},
        {"line", 60, -10, 60, 0, "Width = 60.00pt\nHeight = -10.00pt"},
        {"elipse", -30, -20, 1, 1, "Width = -30.00pt\nHeight = -20.00pt"},
        {"kreis", 40, 90, 40, 40, "Width = 40.00pt\nHeight = 40.00pt"},
        {"kreis", -40, 90, 0, 0, "Width = -40.00pt\nHeight = -40.00pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type_word) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        reset_document();
        ObjectRecord& r = arm(c.type_word);
        driver->mouse_down(*canvas, at(100, 100));
        driver->mouse_move(*canvas, at(100 + c.dx, 100 + c.dy));
        EXPECT_EQ(bubble_texts(), std::vector<std::string>{c.bubble});
        driver->mouse_up(*canvas, at(100 + c.dx, 100 + c.dy));
        EXPECT_FLOAT_EQ(r.x, 100.0f);
        EXPECT_FLOAT_EQ(r.y, 100.0f);
        EXPECT_FLOAT_EQ(r.extent_x, c.extent_x);
        EXPECT_FLOAT_EQ(r.extent_y, c.extent_y);
        EXPECT_EQ(doc.SelectedObject, index_of(r));
        EXPECT_FALSE(ed.PendingPlacement);
    }
}

TEST_F(Placement, ClickWithoutMoveLeavesThePressSizes)
{
    // A rectangle gets its position and extent 0 on the press; a circle keeps extent -1 with no
    // move, yet is still selected.
    ObjectRecord& rectangle = arm("rechteck");
    click_page(70, 80);
    EXPECT_EQ(rectangle.extent_x, 0.0f);
    EXPECT_FLOAT_EQ(rectangle.x, 70.0f);
    ObjectRecord& circle = arm("kreis");
    click_page(70, 80);
    EXPECT_EQ(circle.extent_x, -1.0f);
    EXPECT_EQ(doc.SelectedObject, index_of(circle));
}

TEST_F(Placement, TextFrameEndsItsTypingFrameWhenPlaced)
{
    ed.TextEditMode = true;
    arm("text");
    driver->drag(*canvas, at(100, 100), at(200, 150));
    EXPECT_FALSE(ed.TextEditMode);
}

TEST_F(Placement, AnObjectNotWaitingIsNeverPlacedByAClickOnThePage)
{
    // A text frame loaded from a file is the newest object, and the phase says "awaiting its
    // first drag" (a custom shape toggled it): a click on the empty page must leave it alone.
    ObjectRecord& r = add_rectangle(300, 300, 50, 40);
    // Only the type word becomes a text frame's; with neither flag set the drag on the empty page
    // must not reach it.
    set_text(r.type_word, "text");
    ed.PendingPlacement = false;
    ed.PlacementPhase = false;
    driver->drag(*canvas, at(100, 100), at(150, 150));
    EXPECT_FLOAT_EQ(r.x, 300.0f);
    EXPECT_FLOAT_EQ(r.extent_x, 50.0f);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_TRUE(canvas->bubbles().empty());
}

TEST_F(Placement, PolylineVerticesMakeThePointList)
{
    struct Case {
        int curve, closed;
        const char* first;
        const char* both;
    };
    // An entry is x, then L for straight or C for curved, then y, then _ for an open or - for a
    // closed path, then a comma.
    const Case cases[] = {
        {0, 0, "12.5L 30_,", "12.5L 30_,100L 30.25_,"},
        {1, 1, "12.5C 30-,", "12.5C 30-,100C 30.25-,"},
        {0, 1, "12.5L 30-,", "12.5L 30-,100L 30.25-,"},
        {1, 0, "12.5C 30_,", "12.5C 30_,100C 30.25_,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.both);
        reset_document();
        create_enabled.clear();
        ed.PolylinePointCount = 0;
        ed.PolylineCurve = c.curve;
        ed.PolygonClosed = c.closed;
        ObjectRecord& r = arm("poly");
        // Page points that are not whole pixels: straight through the placement at 400 %.
        ed.ZoomFactor = 4.0f;
        fit_canvas_to_page(canvas);
        show_page(canvas, 0);
        const gui::Box inner = canvas->inner_box();
        // At zoom 4 pixel (50, 120) is page (12.5, 30), and the second press at (400, 121) is
        // (100, 30.25), so quarter points reach the list.
        driver->mouse_down(*canvas, {inner.left + 50, inner.top + 120});
        EXPECT_EQ(text_of(r.path), c.first);
        driver->mouse_up(*canvas, {inner.left + 50, inner.top + 120});
        driver->mouse_down(*canvas, {inner.left + 400, inner.top + 121});
        EXPECT_EQ(text_of(r.path), c.both);
        driver->mouse_up(*canvas, {inner.left + 400, inner.top + 121});
        EXPECT_EQ(ed.PolylinePointCount, 2);
        // Vertices are counted from 1, so the second sits at index 2.
        EXPECT_FLOAT_EQ(ed.PolylinePoints[2][0], 100.0f);
        EXPECT_FLOAT_EQ(ed.PolylinePoints[2][1], 30.25f);
        // The create command is disabled at the first vertex and enabled again at the second.
        EXPECT_EQ(create_enabled, (std::vector<bool>{false, true}));
        EXPECT_TRUE(ed.PendingPlacement);
        EXPECT_EQ(doc.SelectedObject, 0);
        ed.ZoomFactor = 1.0f;
        fit_canvas_to_page(canvas);
    }
}

TEST_F(Placement, PolylineEntryShowsPositionAndNextStepBubbles)
{
    arm("poly");
    driver->mouse_down(*canvas, at(100, 50));
    EXPECT_EQ(window->pointer(), gui::PointerShape::Drawing);
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{bubble_texts::DragHint});
    driver->mouse_move(*canvas, at(120, 60));
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{"X - Achse = 120.00pt\nY - Achse = 60.00pt"});
    EXPECT_FLOAT_EQ(ed.MouseX, 120.0f);
    EXPECT_FLOAT_EQ(ed.MouseY, 60.0f);
    driver->mouse_up(*canvas, at(120, 60));
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{bubble_texts::NextSegment});
    EXPECT_TRUE(ed.PendingPlacement);
}

TEST_F(Placement, TheHundredAndFirstVertexIsRefused)
{
    ObjectRecord& r = arm("poly");
    // Fifty clicks a row, at x 1 to 50 and y 1 and 2, give the 100 vertices the limit allows.
    for (int i = 0; i < MaxPolylinePoints; ++i) {
        const int row = i / 50;
        click_page(static_cast<float>(1 + i % 50), static_cast<float>(1 + row));
    }
    EXPECT_EQ(ed.PolylinePointCount, 100);
    const std::string list(text_of(r.path));
    // The refusal raises a requester, answered here in advance, and leaves the count, list and
    // pending state as they were.
    driver->answer_requester("OK", "Maximum of vectors are reached!");
    click_page(300, 300);
    EXPECT_EQ(ed.PolylinePointCount, 100);
    EXPECT_EQ(text_of(r.path), list);
    EXPECT_TRUE(ed.PendingPlacement);
}

TEST_F(Placement, AVertexWhoseEntryWouldNotFitIsRefusedLikeTheLimit)
{
    // Entries such as "123.25L 456.75_," fill the point list's 999 characters long before 100.
    ed.ZoomFactor = 4.0f;
    fit_canvas_to_page(canvas);
    show_page(canvas, 0);
    ObjectRecord& r = arm("poly");
    const gui::Box inner = canvas->inner_box();
    int added = 0;
    for (;;) {
        const std::string before(text_of(r.path));
        const std::string entry = format_point_list_entry(123.25f + static_cast<float>(added), 456.75f, false, false);
        // The first entry fits; a later one fits only while the list plus the entry stays below
        // PointListSize.
        const bool fits = added == 0 || before.size() + entry.size() < PointListSize;
        if (!fits)
            driver->answer_requester("OK", "Maximum of vectors are reached!");
        // At zoom 4, pixels 493 + 4 * added and 1827 are the page points 123.25 + added and 456.75
        // the entry was formatted from.
        const gui::TestDriver::Point p{inner.left + 493 + 4 * added, inner.top + 1827};
        driver->mouse_down(*canvas, p);
        driver->mouse_up(*canvas, p);
        if (!fits) {
            EXPECT_EQ(text_of(r.path), before);
            break;
        }
        ++added;
        // The size limit has to refuse a vertex before the count limit of 100 does, or the test
        // would not reach it.
        ASSERT_LT(added, MaxPolylinePoints);
    }
    EXPECT_EQ(ed.PolylinePointCount, added);
    EXPECT_LT(text_of(r.path).size(), PointListSize);
    // TearDown restores neither the vertices nor the zoom, so they are cleared here.
    ed.PolylinePoints = {};
    ed.ZoomFactor = 1.0f;
}

TEST_F(Placement, SwitchedOffBubblesShowNothingAndAVertexRemovesTheOldOne)
{
    ed.HideBubbles = true;
    arm("rechteck");
    driver->mouse_down(*canvas, at(100, 100));
    driver->mouse_move(*canvas, at(200, 150));
    EXPECT_TRUE(canvas->bubbles().empty());
    EXPECT_EQ(canvas->data().CanvasBubble, 0u);
    driver->mouse_up(*canvas, at(200, 150));

    // Switched off during polyline entry: the next vertex removes the bubble still shown and
    // shows none; the one after removes nothing.
    ed.HideBubbles = false;
    arm("poly");
    click_page(50, 50);
    EXPECT_EQ(canvas->bubbles().size(), 1u);
    ed.HideBubbles = true;
    driver->mouse_down(*canvas, at(80, 50));
    EXPECT_TRUE(canvas->bubbles().empty());
    EXPECT_EQ(canvas->data().CanvasBubble, 0u);
    driver->mouse_up(*canvas, at(80, 50));
    click_page(90, 60);
    EXPECT_TRUE(canvas->bubbles().empty());
}

// Between the clicks of a polyline the pointer moves with no button held: the rubber band runs
// from the last vertex to the pointer, in the page image and in the window, and is gone from
// where the pointer was. Before the first vertex there is no band to draw, and nothing is drawn.
TEST_F(Placement, TheRubberBandFollowsThePointerBetweenClicks)
{
    arm("poly");
    show_page(canvas, 0);
    // The count before any move, to show that a move before the first vertex draws nothing.
    const int draws = back_end.draw_count(*canvas);
    driver->mouse_move(*canvas, at(300, 300));
    EXPECT_EQ(back_end.draw_count(*canvas), draws) << "no band before the first vertex";
    EXPECT_EQ(page_pixel(150, 150), test::OpaqueWhite);

    click_page(100, 100);
    driver->mouse_move(*canvas, at(200, 100));
    click_page(200, 100);
    driver->mouse_move(*canvas, at(200, 300));
    EXPECT_FLOAT_EQ(ed.MouseX, 200.0f);
    EXPECT_FLOAT_EQ(ed.MouseY, 300.0f);
    EXPECT_TRUE(ed.PendingPlacement);
    EXPECT_EQ(ed.PolylinePointCount, 2) << "a move adds no vertex";
    EXPECT_NE(page_pixel(200, 200), test::OpaqueWhite) << "the band from the last vertex down";
    // Window pixels are the page points shifted by 12 and 22 at this zoom.
    EXPECT_NE(window_pixel(12 + 200, 22 + 200), test::OpaqueWhite);
    test::save_png(back_end.window_image(*window), "canvas_polyline_rubber_band_down");

    driver->mouse_move(*canvas, at(350, 250));
    EXPECT_EQ(page_pixel(200, 200), test::OpaqueWhite) << "the band left the place it was";
    EXPECT_EQ(window_pixel(12 + 200, 22 + 200), test::OpaqueWhite);
    // (275, 175) is midway between the last vertex (200, 100) and the pointer (350, 250).
    EXPECT_NE(page_pixel(275, 175), test::OpaqueWhite) << "halfway to the pointer";
    EXPECT_NE(window_pixel(12 + 275, 22 + 175), test::OpaqueWhite);
    test::save_png(back_end.window_image(*window), "canvas_polyline_rubber_band_across");
}

// Escape while a new object waits for its place drops it: deleted, the placement over, the
// normal pointer back and no bubble; a drag on the page afterwards places nothing. A polyline
// being entered goes the same way.
TEST_F(Placement, EscapeDropsTheObjectWaitingForItsPlace)
{
    int dropped = 0;
    // The document is not reset between words, so each armed object is a new newest record and the
    // dropped count rises by one each time.
    for (const char* word : {"rechteck", "text", "kreis", "poly"}) {
        SCOPED_TRACE(word);
        ObjectRecord& r = arm(word);
        // Only the text frame starts with text editing on, to check that Escape ends it.
        ed.TextEditMode = std::string_view(word) == "text";
        window->set_pointer(gui::PointerShape::Drawing);
        if (std::string_view(word) == "poly") {
            // A polyline needs one vertex first so a bubble is up for Escape to remove.
            click_page(100, 100);
            ASSERT_FALSE(canvas->bubbles().empty());
        }
        driver->escape(*window);
        EXPECT_EQ(r.deleted, 1);
        EXPECT_FALSE(ed.PendingPlacement);
        EXPECT_TRUE(ed.PlacementPhase);
        EXPECT_FALSE(ed.TextEditMode);
        EXPECT_EQ(window->pointer(), gui::PointerShape::Normal);
        EXPECT_TRUE(canvas->bubbles().empty());
        EXPECT_EQ(observer.placements_dropped, ++dropped);

        const int count = doc.ObjectCount;
        driver->drag(*canvas, at(300, 300), at(400, 380));
        EXPECT_EQ(doc.ObjectCount, count);
        EXPECT_EQ(doc.SelectedObject, 0);
        EXPECT_NE(r.x, 300.0f) << "not placed";
        // (400, 340) lies on the right edge a rectangle dragged from (300, 300) to (400, 380)
        // would have, so white there means nothing was drawn.
        EXPECT_EQ(page_pixel(400, 340), test::OpaqueWhite);
    }
    // With nothing waiting, Escape changes nothing.
    driver->escape(*window);
    EXPECT_EQ(observer.placements_dropped, dropped);
}

TEST_F(Placement, ANewBubbleReplacesTheOldAndRemovalsForgetIt)
{
    // Only one canvas bubble is kept; its id is held in CanvasBubble, which removal sets back to
    // 0.
    show_canvas_bubble(canvas, "one", 10, 10);
    show_canvas_bubble(canvas, "two", 20, 20);
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{"two"});
    hide_canvas_bubble(canvas);
    // A second hide with nothing shown does nothing.
    hide_canvas_bubble(canvas);
    EXPECT_TRUE(canvas->bubbles().empty());
    EXPECT_EQ(canvas->data().CanvasBubble, 0u);
    // While switched off, hiding leaves the bubble; the direct removal takes it.
    show_canvas_bubble(canvas, "three", 20, 20);
    ed.HideBubbles = true;
    hide_canvas_bubble(canvas);
    EXPECT_EQ(bubble_texts(), std::vector<std::string>{"three"});
    remove_canvas_bubble(canvas->data());
    EXPECT_TRUE(canvas->bubbles().empty());
}

}  // namespace
}  // namespace tivaro
