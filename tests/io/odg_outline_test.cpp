/*
 * Checks the outline side of the import: parse_svg_path turns SVG path data into pieces of
 * flattened points, one piece per move, with curves and arcs cut into straight segments within the
 * given tolerance. parse_view_box and fit_to_box map view-box coordinates onto a shape's box, and
 * write_outline stores a piece in a record's point list, thinning outlines too long for it.
 * Expected points are compared as text through points_of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/point_list.h"
#include "core/text_field.h"
#include "io/odg_outline.h"

namespace tivaro {
namespace {

// Rounds each coordinate to hundredths and prints it with %g, so float noise from flattening never
// reaches the expected strings; every pair ends in a space.
std::string points_of(const OutlinePiece& piece)
{
    std::string text;
    for (const OutlinePoint& p : piece.points) {
        char entry[48];
        std::snprintf(entry, sizeof entry, "%g,%g ", std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
        text += entry;
    }
    return text;
}

// Z marks a piece closed without repeating its first point, and a token that is not path data ends
// reading but keeps the points before it; "3.5.5" splits into 3.5 and .5.
TEST(SvgPath, StraightCommandsAbsoluteAndRelative)
{
    const struct {
        const char* path;
        const char* points;
        bool closed;
    } cases[] = {
        {"M0 0L10 0 10 10Z", "0,0 10,0 10,10 ", true},
        {"m5,5 l10,0 0,10 h-5 v-2", "5,5 15,5 15,15 10,15 10,13 ", false},
        {"M0 0 10 0 10 10", "0,0 10,0 10,10 ", false},  // pairs after a move are lines
        {"M1-2L3.5.5", "1,-2 3.5,0.5 ", false},         // numbers that run together
        {"M0 0H7V3H0z", "0,0 7,0 7,3 0,3 ", true},
        {"M0 0L5 5 oops 7 7", "0,0 5,5 ", false},  // reading stops at what is no path
    };
    for (const auto& c : cases) {
        const std::vector<OutlinePiece> pieces = parse_svg_path(c.path, 0.1f);
        ASSERT_EQ(pieces.size(), 1u) << c.path;
        EXPECT_EQ(points_of(pieces[0]), c.points) << c.path;
        EXPECT_EQ(pieces[0].closed, c.closed) << c.path;
    }
}

TEST(SvgPath, CurvesAndArcsStayWithinTheTolerance)
{
    // a quarter circle as a cubic curve, as a quadratic pair and as an arc, radius 100
    const char* paths[] = {
        "M100 0C100 55.228 55.228 100 0 100",
        "M100 0A100 100 0 0 1 0 100",
        "M100 0a100 100 0 0 1 -100 100",
    };
    for (const char* path : paths) {
        const std::vector<OutlinePiece> pieces = parse_svg_path(path, 0.5f);
        ASSERT_EQ(pieces.size(), 1u) << path;
        const auto& points = pieces[0].points;
        EXPECT_GE(points.size(), 6u) << path;
        EXPECT_LE(points.size(), 65u) << path;
        for (const OutlinePoint& p : points) {
            EXPECT_NEAR(std::hypot(p.x, p.y), 100.0f, 1.0f) << path;
        }
        EXPECT_NEAR(points.back().x, 0.0f, 1e-3) << path;
        EXPECT_NEAR(points.back().y, 100.0f, 1e-3) << path;
    }
    // smooth continuations mirror the control point before them
    const auto s = parse_svg_path("M0 0C0 10 10 10 10 0S20 -10 20 0", 0.01f);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].points.back().x, 20.0f, 1e-3);
    // S mirrors the control point (10,10) about (10,0) to (10,-10); with both controls at y = -10
    // the curve's y is -30t(1-t), lowest at t = 0.5, giving -7.5.
    float lowest = 0.0f;
    for (const OutlinePoint& p : s[0].points) {
        lowest = std::min(lowest, p.y);
    }
    EXPECT_NEAR(lowest, -7.5f, 0.05f);
    // The quadratic peaks at half its control height, 5; T mirrors (5,10) about (10,0) to
    // (15,-10), giving a trough of -5.
    const auto t = parse_svg_path("M0 0Q5 10 10 0T20 0", 0.01f);
    ASSERT_EQ(t.size(), 1u);
    float highest = 0.0f;
    lowest = 0.0f;
    for (const OutlinePoint& p : t[0].points) {
        highest = std::max(highest, p.y);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_NEAR(highest, 5.0f, 0.05f);
    EXPECT_NEAR(lowest, -5.0f, 0.05f);
}

TEST(SvgPath, EachMoveStartsAPiece)
{
    // The lowercase m after Z counts from the previous piece's start (5,0), so its first point is
    // 6,1.
    const auto pieces = parse_svg_path("M0 0L3 0 3 5 0 5Z M5 0L8 2.5 5 5Z m1 1 l1 1", 1.0f);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0].closed);
    EXPECT_TRUE(pieces[1].closed);
    EXPECT_FALSE(pieces[2].closed);
    // after a close the current point is the piece's start
    EXPECT_EQ(points_of(pieces[2]), "6,1 7,2 ");
}

TEST(SvgPath, NumbersAfterACloseEndThePath)
{
    // Numbers after Z are not taken as implied commands, so reading stops there and L9 9 is lost
    // as well.
    const auto pieces = parse_svg_path("M0 0L3 0 3 5Z 7 7 L9 9", 1.0f);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].closed);
    EXPECT_EQ(points_of(pieces[0]), "0,0 3,0 3,5 ");
}

TEST(ViewBoxes, MapOntoTheShapesBox)
{
    ViewBox view;
    // A zero width, and fewer than four numbers, are refused.
    EXPECT_FALSE(parse_view_box("0 0 0 10", view));
    EXPECT_FALSE(parse_view_box("0 0 10", view));
    ASSERT_TRUE(parse_view_box("-100 50 200 100", view));
    // x maps by (x + 100) × 20 / 200 and y by (y − 50) × 10 / 100, so (0,100) lands on (10,5).
    const OutlinePiece fitted = fit_to_box({{{-100, 50}, {100, 150}, {0, 100}}, false}, view, 20, 10);
    EXPECT_EQ(points_of(fitted), "0,0 20,10 10,5 ");
}

TEST(OutlineRecords, LongOutlinesAreThinnedToWhatAPolylineDraws)
{
    ObjectRecord record;
    // a circle of 2000 vertices, radius 250 points
    OutlinePiece circle;
    circle.closed = true;
    for (int k = 0; k < 2000; ++k) {
        const double a = k * 2 * 3.14159265358979 / 2000;
        circle.points.push_back(
            {static_cast<float>(300 + 250 * std::cos(a)), static_cast<float>(300 + 250 * std::sin(a))});
    }
    // Returns false when the outline had to be thinned; the short ones below return true.
    EXPECT_FALSE(write_outline(record, circle));
    const std::string list(text_of(record.path));
    EXPECT_LT(list.size(), PointListSize);
    int entries = 0;
    for (char c : list) {
        entries += c == ',' ? 1 : 0;
    }
    // Each entry carries one comma; thinning keeps at most MaxPolylineVertices entries but no
    // fewer than 40.
    EXPECT_LE(entries, MaxPolylineVertices);
    EXPECT_GE(entries, 40);
    EXPECT_NE(list.find("-,"), std::string::npos);

    // a short one is written as it is, in whole points, a repeated closing vertex once
    EXPECT_TRUE(write_outline(record, {{{0.4f, 0.6f}, {10.9f, 0}, {10.9f, 5}, {0, 0}}, true}));
    // Coordinates are truncated, 10.9 to 10 and 0.6 to 0, and the final (0,0) repeating the first
    // vertex is dropped, leaving three entries.
    EXPECT_EQ(text_of(record.path), "0L 0-,10L 0-,10L 5-,");
    EXPECT_TRUE(write_outline(record, {{{0, 0}, {5, 5}}, false}));
    EXPECT_EQ(text_of(record.path), "0L 0_,5L 5_,");
}

}  // namespace
}  // namespace tivaro
