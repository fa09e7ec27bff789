#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/point_list.h"
#include "core/text_field.h"
#include "render/cairo_holders.h"
#include "render/kinds.h"
#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueBlack;
using test::OpaqueWhite;
using test::page_pixel;

using test::Red;

class Polyline : public test::BarePageTest {
protected:
    // A polyline whose list points are object-frame points drawn about (x, y): origin (0, 0),
    // a box of no size, scale 1. Red fill for when it is closed.
    ObjectRecord& add_frame_polyline(std::string_view list, float x, float y)
    {
        ObjectRecord& r = add_object("poly");
        EXPECT_TRUE(set_text(r.path, list));
        r.x = x;
        r.y = y;
        r.fill_kind = 1;
        r.fill_rgb = test::colour(255, 0, 0);
        return r;
    }

    // The list of the examples: (10, 20), (110, 20), (110, 80) with its box, drawn at (200, 300).
    ObjectRecord& add_example(std::string_view list)
    {
        ObjectRecord& r = add_frame_polyline(list, 200, 300);
        r.extent_x = 10;
        r.extent_y = 20;
        r.width = 100;
        r.height = 60;
        return r;
    }
};

TEST_F(Polyline, OpenListIsAnUnfilledLineThroughItsVertices)
{
    ObjectRecord& r = add_example("10L 20_,110L 20_,110L 80_,");
    r.line_width = 8;
    render();
    EXPECT_EQ(page_pixel(250, 300), OpaqueBlack);  // (200, 300) to (300, 300)
    EXPECT_EQ(page_pixel(300, 330), OpaqueBlack);  // (300, 300) to (300, 360)
    EXPECT_EQ(page_pixel(280, 320), OpaqueWhite);  // never filled, though the fill is red
    EXPECT_EQ(page_pixel(250, 340), OpaqueWhite);  // and not closed
    EXPECT_EQ(page_pixel(303, 296), OpaqueBlack);  // mitre join: the corner stays square
    EXPECT_EQ(page_pixel(300, 366), OpaqueWhite);  // ends where the list ends
}

TEST_F(Polyline, ClosedListIsFilledWithRoundJoins)
{
    ObjectRecord& r = add_example("10L 20-,110L 20_,110L 80_,");
    r.line_width = 8;
    render();
    EXPECT_EQ(page_pixel(280, 320), Red);
    EXPECT_EQ(page_pixel(250, 330), OpaqueBlack);  // the closing edge back to (200, 300)
    EXPECT_EQ(page_pixel(303, 296), OpaqueWhite);  // round join
    EXPECT_EQ(page_pixel(300, 300), OpaqueBlack);
}

TEST_F(Polyline, SmoothedVertexPullsTheCurveWithoutTouchingIt)
{
    // (0, 0), smoothed (50, 100), (100, 0) in the object frame: one curve with control points
    // (25, 50) and (75, 50), at its middle 37.5 below its ends.
    ObjectRecord& r = add_frame_polyline("0L 0_,50C 100_,100L 0_,", 100, 100);
    r.line_width = 4;
    render();
    EXPECT_EQ(page_pixel(150, 137), OpaqueBlack);
    EXPECT_EQ(page_pixel(150, 160), OpaqueWhite);
    EXPECT_EQ(page_pixel(150, 199), OpaqueWhite);  // the smoothed vertex itself
    EXPECT_EQ(page_pixel(150, 127), OpaqueWhite);
}

TEST_F(Polyline, EndMarkerFollowsTheLastSegmentAfterASmoothedStep)
{
    // The last vertex is smoothed: its step is a straight stretch from (100, 0); the arrowhead
    // sits on (150, 100) turned along that segment, its tip reaching past the end.
    ObjectRecord& r = add_frame_polyline("0L 0_,50C 100_,100L 0_,150C 100_,", 100, 100);
    r.line_width = 4;
    r.end_marker = 3;
    render();
    EXPECT_EQ(page_pixel(251, 202), OpaqueBlack);  // beyond the end, inside the arrowhead
    EXPECT_EQ(page_pixel(225, 150), OpaqueBlack);  // the straight last step
    r.end_marker = 0;
    render();
    EXPECT_EQ(page_pixel(251, 202), OpaqueWhite);
}

TEST_F(Polyline, StartMarkerFollowsTheFirstSegment)
{
    ObjectRecord& r = add_frame_polyline("0L 0_,100L 0_,", 100, 100);
    r.line_width = 4;
    r.start_marker = 4;  // a bar of 8 lw across the start
    render();
    EXPECT_EQ(page_pixel(100, 85), OpaqueBlack);
    EXPECT_EQ(page_pixel(100, 114), OpaqueBlack);
    EXPECT_EQ(page_pixel(199, 85), OpaqueWhite);
}

TEST_F(Polyline, MarkersNeedTwoVertices)
{
    // The placeholder and a single vertex have no direction: their markers are left out, and
    // the page goes on.
    for (const char* list : {PointListPlaceholder, "40L 40_,", "", "-", "x,y,"}) {
        reset_document();
        ed.HideRuler = true;
        ObjectRecord& r = add_frame_polyline(list, 100, 100);
        r.line_width = 4;
        r.start_marker = 2;
        r.end_marker = 1;
        add_rectangle(300, 300, 20, 20).line_width = 4;
        render();
        EXPECT_EQ(page_pixel(140, 140), OpaqueWhite) << list;
        EXPECT_EQ(page_pixel(100, 100), OpaqueWhite) << list;
        EXPECT_EQ(page_pixel(300, 310), OpaqueBlack) << list;
    }
}

TEST_F(Polyline, ReadsAllHundredAndFiftyVerticesAndNoMore)
{
    // 149 vertices at the origin, the 150th far out, a 151st beyond the table.
    std::string list;
    for (int i = 0; i < 149; ++i) {
        list += "0L 0_,";
    }
    list += "9L 0_,9L 9_,";
    ObjectRecord& r = add_frame_polyline(list, 100, 100);
    r.scale = 20.0f;
    r.line_width = 4;
    render();
    EXPECT_EQ(page_pixel(190, 100), OpaqueBlack);  // the segment to the 150th vertex
    EXPECT_EQ(page_pixel(280, 190), OpaqueWhite);  // none to the 151st

    // A smoothed 150th vertex is the last one: its step reads no vertex after it.
    list.replace(list.size() - 12, 6, "9C 0_,");
    ASSERT_TRUE(set_text(r.path, list));
    render();
    EXPECT_EQ(page_pixel(190, 100), OpaqueBlack);
    EXPECT_EQ(page_pixel(280, 190), OpaqueWhite);
}

TEST_F(Polyline, HugeOrBrokenNumbersAreSkippedAndThePageGoesOn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    add_frame_polyline("0L 0_,1e30C 1e30_,3e38C -3e38_,100L 0_,", 100, 100).line_width = 4;
    ObjectRecord& broken = add_frame_polyline("0L 0-,50C 50_,100L 0_,", 100, 200);
    broken.scale = nan;
    ObjectRecord& huge = add_frame_polyline("0L 0-,50C 50_,100L 0_,", 100, 300);
    huge.scale = 3e37f;
    ObjectRecord& unplaced = add_frame_polyline("0L 0_,50L 50_,", nan, 100);
    unplaced.width = std::numeric_limits<float>::infinity();
    add_rectangle(300, 300, 20, 20).line_width = 4;
    render();
    EXPECT_EQ(page_pixel(150, 100), OpaqueBlack);  // the readable vertices still form a line
    EXPECT_EQ(page_pixel(300, 310), OpaqueBlack);
}

class PolylineEntry : public Polyline {
protected:
    // A triangle being entered: three vertices, the pointer at (100, 200).
    ObjectRecord& enter_triangle()
    {
        ObjectRecord& r = add_frame_polyline("100L 100-,200L 100-,200L 150-,", 0, 0);
        r.line_width = 2;
        ed.PendingPlacement = true;
        ed.MouseX = 100;
        ed.MouseY = 200;
        return r;
    }
};

TEST_F(PolylineEntry, RubberBandRunsToThePointerAndBack)
{
    enter_triangle();
    render();
    EXPECT_EQ(page_pixel(130, 150), Red);                            // inside only with the pointer vertex
    EXPECT_EQ(page_pixel(100, 150), OpaqueBlack);                    // pointer back to the first vertex
    EXPECT_TRUE(test::near(page_pixel(150, 175), OpaqueBlack, 40));  // last vertex to pointer
}

TEST_F(PolylineEntry, NoRubberBandOnceEntryEndsOrForAnOlderObject)
{
    enter_triangle();
    ed.PendingPlacement = false;
    render();
    EXPECT_EQ(page_pixel(130, 150), OpaqueWhite);

    ed.PendingPlacement = true;
    add_rectangle(400, 400, 10, 10);  // the polyline is no longer the newest object
    render();
    EXPECT_EQ(page_pixel(130, 150), OpaqueWhite);
}

TEST_F(PolylineEntry, FileOutputNeverShowsTheRubberBand)
{
    const ObjectRecord& r = enter_triangle();
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300));
    ContextHolder cr(cairo_create(surface.get()));
    draw_record(drawing_on(cr.get(), ExportDrawing), index_of(r));
    EXPECT_EQ(test::pixel_at(surface.get(), 130, 150).a, 0);
    EXPECT_EQ(test::pixel_at(surface.get(), 180, 130), Red);  // the triangle itself
    draw_record(drawing_on(cr.get(), page_options()), index_of(r));
    EXPECT_EQ(test::pixel_at(surface.get(), 130, 150), Red);
}

}  // namespace
}  // namespace tivaro
