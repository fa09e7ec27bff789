#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "core/object_record.h"
#include "core/text_field.h"
#include "core/working_size.h"

namespace tivaro {

void PrintTo(const WorkingSize& s, std::ostream* os)
{
    *os << "{w " << s.width << ", h " << s.height << ", ex " << s.extent_x << ", ey " << s.extent_y << "}";
}

namespace {

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr double PageW = 595.0;
constexpr double PageH = 842.0;

// Equal to the bit where a NaN stands for "the same NaN".
bool same(const WorkingSize& a, const WorkingSize& b)
{
    const auto eq = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return eq(a.width, b.width) && eq(a.height, b.height) && eq(a.extent_x, b.extent_x) && eq(a.extent_y, b.extent_y);
}

struct Case {
    const char* what;
    const char* type_word;
    WorkingSize stored;  // width, height, extent_x, extent_y as the record holds them
    float scale;
    float pixels_w;
    float pixels_h;
    float x;  // not finite: a magnet line that was never placed
    WorkingSize expected;
};

ObjectRecord record_of(const Case& c)
{
    ObjectRecord r;
    set_text(r.type_word, c.type_word);
    r.width = c.stored.width;
    r.height = c.stored.height;
    r.extent_x = c.stored.extent_x;
    r.extent_y = c.stored.extent_y;
    r.scale = c.scale;
    r.fill_pixels_w = c.pixels_w;
    r.fill_pixels_h = c.pixels_h;
    r.x = c.x;
    r.y = 10.0f;
    return r;
}

// What drawing each kind has always written into the record, one row a rule and its edges.
const Case Cases[] = {
    {"rectangle: width and height from the extents, below 1 the minimum by scale",
     "rechteck",
     {0, 0, 30, 0.5f},
     2,
     0,
     0,
     10,
     {30, 5, 30, 0.5f}},
    {"circle at scale 0: the minimum itself", "kreis", {7, 7, 0, 40}, 0, 0, 0, 10, {10, 40, 0, 40}},
    {"ellipse: the height is taken before extent_y is raised to 1",
     "elipse",
     {0, 0, 20, 0.5f},
     1,
     0,
     0,
     10,
     {20, 10, 20, 1}},
    {"ellipse at scale 2", "elipse", {0, 0, 0.25f, 5}, 2, 0, 0, 10, {5, 5, 0.25f, 5}},
    {"line: minimum 20", "line", {0, 0, -30, 0.5f}, 1, 0, 0, 10, {20, 20, -30, 0.5f}},
    {"line at an infinite scale", "line", {0, 0, 0.5f, 3}, Inf, 0, 0, 10, {20, 3, 0.5f, 3}},
    {"custom shape: the extents follow width and height",
     "customshape",
     {40, 0.5f, 99, 99},
     1,
     0,
     0,
     10,
     {40, 0.5f, 40, 0.5f}},
    {"polyline keeps what it holds", "poly", {7, 9, 3, 4}, 1, 0, 0, 10, {7, 9, 3, 4}},
    {"table cell keeps what it holds", "3+kasten", {7, 9, 3, 4}, 1, 0, 0, 10, {7, 9, 3, 4}},
    {"picture: from its pixels", "bild", {0, 0, 50, 60}, 2, 64, 0.5f, 10, {64, 5, 50, 60}},
    {"SVG picture: both picture rules, the same result", "SVGbild", {0, 0, 50, 60}, 2, 64, 0.5f, 10, {64, 5, 50, 60}},
    {"text: the extents times the scale", "text", {0, 0, 30, 0.25f}, 2, 0, 0, 10, {60, 5, 30, 0.25f}},
    {"text at a scale that is no number", "text", {0, 0, 30, 0.25f}, Nan, 0, 0, 10, {Nan, Nan, 30, 0.25f}},
    {"poly and line: the line's rule", "polyline", {7, 9, 0.5f, 40}, 1, 0, 0, 10, {20, 40, 0.5f, 40}},
    {"custom shape and rectangle: the rectangle works on the extents just set",
     "customshaperechteck",
     {0.5f, 30, 99, 99},
     1,
     0,
     0,
     10,
     {10, 30, 0.5f, 30}},
    {"vertical magnet line: page high", "magnetv", {0, 0, 3, 4}, 2, 0, 0, 10, {5, 421, 3, 4}},
    {"horizontal magnet line at scale 0", "magneth", {0, 0, 3, 4}, 0, 0, 0, 10, {595, 10, 3, 4}},
    {"magnet line never placed keeps what it holds", "magnetv", {7, 9, 3, 4}, 1, 0, 0, Nan, {7, 9, 3, 4}},
    {"magnet line and line: the magnet line's size last",
     "magnetvline",
     {0, 0, 0.5f, 0.5f},
     1,
     0,
     0,
     10,
     {10, 842, 0.5f, 0.5f}},
};

TEST(WorkingSize, EachKindsRuleGivesTheSizesItsDrawingHasAlwaysWritten)
{
    for (const Case& c : Cases) {
        const ObjectRecord r = record_of(c);
        const WorkingSize got = working_size_of(r, PageW, PageH);
        EXPECT_TRUE(same(got, c.expected))
            << c.what << ": got " << testing::PrintToString(got) << ", expected " << testing::PrintToString(c.expected);
    }
}

TEST(WorkingSize, EachKindIsDrawnWithTheSizesOfTheRulesUpToItsOwn)
{
    // A polyline that is also a line is drawn first as the polyline, with what the record holds,
    // then as the line, with the line's sizes.
    ObjectRecord r;
    set_text(r.type_word, "polyline");
    r.width = 7;
    r.height = 9;
    r.extent_x = 0.5f;
    r.extent_y = 40;
    r.scale = 1;
    std::vector<std::pair<ObjectKind, WorkingSize>> visits;
    for_each_kind(r, [&visits](ObjectKind kind, const WorkingSize& size) { visits.emplace_back(kind, size); });
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].first, ObjectKind::Polyline);
    EXPECT_EQ(visits[0].second, (WorkingSize{7, 9, 0.5f, 40}));
    EXPECT_EQ(visits[1].first, ObjectKind::Line);
    EXPECT_EQ(visits[1].second, (WorkingSize{20, 40, 0.5f, 40}));
    // The record itself is left as it is.
    EXPECT_EQ(stored_working_size(r), (WorkingSize{7, 9, 0.5f, 40}));
}

TEST(WorkingSize, HandlesLeaveOutTheMagnetLineAndStoringWritesTheFourFieldsAlone)
{
    ObjectRecord r;
    set_text(r.type_word, "magnetvline");
    r.extent_x = 0.5f;
    r.extent_y = 30;
    r.scale = 1;
    r.x = 10;
    r.y = 10;
    r.angle = 12;
    EXPECT_EQ(kinds_working_size(r), (WorkingSize{20, 30, 0.5f, 30}));
    store_working_size(r, PageW, PageH);
    EXPECT_EQ(stored_working_size(r), (WorkingSize{10, 842, 0.5f, 30}));
    EXPECT_EQ(r.angle, 12);
    // The ellipse's height is taken before its extent is raised, so a second drawing gives
    // another height: what is stored depends on how often the page was drawn.
    ObjectRecord e;
    set_text(e.type_word, "elipse");
    e.extent_x = 20;
    e.extent_y = 0.5f;
    e.scale = 1;
    store_working_size(e, PageW, PageH);
    EXPECT_EQ(stored_working_size(e), (WorkingSize{20, 10, 20, 1}));
    store_working_size(e, PageW, PageH);
    EXPECT_EQ(stored_working_size(e), (WorkingSize{20, 1, 20, 1}));
}

}  // namespace
}  // namespace tivaro
