/*
 * Tests reading and writing the point list that a polyline keeps in its record's path field. Each
 * entry is like "xL y_," and the list is turned into a table of vertices. The fixture appends one
 * "poly" record to a document. parse() writes a list into that record's path and runs
 * parse_point_list on it, filling vertices_ and returning how many vertices were read. The tests
 * cover placing points in the object frame, the closed and smoothed marks, which entries are
 * skipped, the locale, the table limit, and the round trip through format_point_list_entry and
 * append_point_list_entry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "tests/core/test_locale.h"

namespace tivaro {
namespace {

class PointList : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the index is kept; record() looks the record up in the document's table on every
        // call.
        index_ = append_object(doc);
        ObjectRecord& r = record();
        set_text(r.type_word, "poly");
        // Scale 1 keeps point offsets unscaled unless a test sets a scale of its own.
        r.scale = 1.0f;
    }
    ObjectRecord& record() { return doc.ObjectTable[index_]; }

    int parse(const std::string& list)
    {
        // A list that does not fit the path field fails the test here, so a test never goes on to
        // parse a list other than the one it wrote.
        EXPECT_TRUE(set_text(record().path, list));
        return parse_point_list(doc, index_, vertices_);
    }

    void expect_vertex(int i, float x, float y)
    {
        EXPECT_FLOAT_EQ(vertices_[i].x, x) << "vertex " << i;
        EXPECT_FLOAT_EQ(vertices_[i].y, y) << "vertex " << i;
    }

    Document doc;
    int index_ = 0;
    // Reused by every parse within a test, so a later parse that reads fewer vertices can leave
    // earlier values behind it.
    PolylineVertices vertices_{};
};

TEST_F(PointList, TurnsListPointsIntoTheObjectFrame)
{
    ObjectRecord& r = record();
    r.extent_x = 10;
    r.extent_y = 20;
    r.width = 100;
    r.height = 60;
    // The box starts at the extents (10, 20) and is 100 by 60, so its centre is (60, 50); the
    // point (10, 20) becomes (-50, -30) and (110, 80) becomes (50, 30).
    ASSERT_EQ(parse("10L 20_,110L 20_,110L 80_,"), 3);
    expect_vertex(0, -50, -30);
    expect_vertex(1, 50, -30);
    expect_vertex(2, 50, 30);
    // "_" after the first entry's y leaves the list open.
    EXPECT_FALSE(vertices_[0].closed);
}

TEST_F(PointList, ScaleMultipliesDistancesFromTheBoxCentre)
{
    ObjectRecord& r = record();
    r.width = 40;
    r.height = 20;
    r.scale = 2.5f;
    // With the box at extent 0,0 its centre is (20, 10); the point (0, 0) lies at (-20, -10) from
    // it, and at scale 2.5 that becomes (-50, -25).
    ASSERT_EQ(parse("0L 0_,40L 20_"), 2);
    expect_vertex(0, -50, -25);
    expect_vertex(1, 50, 25);
}

struct MarkCase {
    const char* list;
    bool closed;
    bool smoothed_first;
    bool smoothed_second;
};

// The same fixture, run once for each MarkCase below.
class PointListMarks : public PointList, public testing::WithParamInterface<MarkCase> {};

TEST_P(PointListMarks, FirstEntryDecidesClosedLetterDecidesSmoothed)
{
    const MarkCase& c = GetParam();
    ASSERT_EQ(parse(c.list), 2);
    EXPECT_EQ(vertices_[0].closed, c.closed);
    EXPECT_EQ(vertices_[0].smoothed, c.smoothed_first);
    EXPECT_EQ(vertices_[1].smoothed, c.smoothed_second);
}

// Only the mark after the first entry's y decides closed ("-" closed, "_" open); a minus before a
// number belongs to the number; the letter "C" smooths its own vertex and "L" does not.
INSTANTIATE_TEST_SUITE_P(Lists, PointListMarks,
                         testing::Values(MarkCase{"10L 20-,110L 20_,", true, false, false},  // closed by the first mark
                                         MarkCase{"10L 20_,110L 20-,", false, false,
                                                  false},  // later marks do not count
                                         MarkCase{"10L -20_,110L 20_,", false, false, false},  // minus of the number
                                         MarkCase{"10L -20-,110L 20_,", true, false, false},
                                         MarkCase{"10C 20_,110C 20_,", false, true, true},
                                         MarkCase{"10L 20_,110C 20_", false, false, true}));  // last entry without ","

TEST_F(PointList, NegativeNumberIsReadWhole)
{
    // "-20_" must read as -20 with an open mark, not as 20 followed by a closing "-".
    ASSERT_EQ(parse("10L -20_,"), 1);
    EXPECT_FLOAT_EQ(vertices_[0].y, -20);
}

TEST_F(PointList, ReadsDecimalPointsInEveryLocale)
{
    const std::string list = "12.5L 7.25_,123.456L 789.125_,";
    ASSERT_EQ(parse(list), 2);
    expect_vertex(0, 12.5f, 7.25f);
    expect_vertex(1, 123.456f, 789.125f);  // an entry of 17 characters, read whole

    // The list is parsed again under a decimal comma to show that the parser does not follow
    // LC_NUMERIC; GTEST_SKIP returns from the test, and the destructor puts the locale back either
    // way.
    testing_support::GermanNumbers german;
    if (!german.active()) {
        GTEST_SKIP() << "no German locale could be made on this machine";
    }
    char probe[16];
    // The probe shows that the C library really formats with a comma now, so the second parse
    // truly runs under the German locale.
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the German locale is not in effect";
    ASSERT_EQ(parse(list), 2);
    expect_vertex(0, 12.5f, 7.25f);
    expect_vertex(1, 123.456f, 789.125f);
}

TEST_F(PointList, SkipsEmptyAndMalformedEntries)
{
    struct Case {
        const char* list;
        int expected;
    };
    // Empty entries between commas are skipped, and a number may stand without its letter ("1
    // 2_"); entries whose x or y is missing, is not a number, is not finite or is too large for a
    // page are dropped without ending the list.
    const Case cases[] = {
        {"", 0},
        {"-", 0},
        {",,,", 0},
        {",1L 2_,,3L 4_,", 2},
        {"1L 2_ 99Z,3L 4_", 2},                          // a third part is ignored
        {"5L,6L 7_,", 1},                                // no y part
        {"L 5_,6L 7_,", 1},                              // x part without a number
        {"5L _,6L 7_,", 1},                              // y part without a number
        {"nanL 1_,infL 2_,1L nan_,1e50L 3_,6L 7_,", 1},  // no numbers a page can hold
        {"1e7L 0_,6L 7_,", 1},                           // beyond any page
        {"1  2_,3\t4_", 2},                              // several blanks, tabs
        {"+3L 4_", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.list), c.expected) << c.list;
    }
}

TEST_F(PointList, SkippedFirstEntryLeavesTheMarkToTheFirstVertexRead)
{
    // "xL 1-" is dropped, so the mark of "1L 2-", the first vertex read, closes the list.
    ASSERT_EQ(parse("xL 1-,1L 2-,3L 4_,"), 2);
    EXPECT_TRUE(vertices_[0].closed);
    EXPECT_FLOAT_EQ(vertices_[0].x, 1);
}

TEST_F(PointList, PlaceholderIsOneClosedVertex)
{
    ASSERT_EQ(parse(PointListPlaceholder), 1);
    EXPECT_TRUE(vertices_[0].closed);
}

TEST_F(PointList, ReadsAtMostTheVertexTable)
{
    // Short entries, so that more than the table holds fit into the field.
    auto list_of = [](int n) {
        // Each entry is six characters ("0L 1_,"), so 166 of them still fit the path field, and
        // parse's check on set_text passes.
        std::string list;
        for (int i = 0; i < n; ++i) {
            list += std::to_string(i % 10) + "L 1_,";
        }
        return list;
    };
    // 150 entries are all read; vertex 149 has x = 149 % 10 = 9.
    EXPECT_EQ(parse(list_of(150)), 150);
    EXPECT_FLOAT_EQ(vertices_[149].x, 9);
    // 166 entries are cut to MaxPolylineVertices, which this test shows lies between 150 and 165,
    // and the vertices before the cut stay as read.
    EXPECT_EQ(parse(list_of(166)), MaxPolylineVertices);
    EXPECT_FLOAT_EQ(vertices_[149].x, 9);
}

TEST_F(PointList, NonFiniteFrameSkipsEveryVertex)
{
    // A NaN scale makes every converted point non-finite, so each vertex is skipped and none is
    // counted.
    record().scale = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(parse("1L 2_,3L 4_"), 0);
}

struct EntryCase {
    float x, y;
    bool smoothed, closed;
    const char* expected;
};

TEST(PointListEntry, WritesTheShortestGeneralFormWithADecimalPoint)
{
    // Numbers are written in the shortest general form with six significant digits (1234567 as
    // 1.23457e+06, 1/3 as 0.333333), then "C" or "L" for smoothed, "-" or "_" for closed, and a
    // closing comma.
    const EntryCase cases[] = {
        {12.5f, 30.0f, false, false, "12.5L 30_,"},
        {100.0f, 30.25f, false, false, "100L 30.25_,"},
        {12.5f, 30.0f, true, true, "12.5C 30-,"},
        {100.0f, 30.25f, true, true, "100C 30.25-,"},
        {-3.5f, 0.0f, false, true, "-3.5L 0-,"},
        {1234567.0f, 0.0001f, false, false, "1.23457e+06L 0.0001_,"},
        {1.0f / 3.0f, 2.0f / 3.0f, false, false, "0.333333L 0.666667_,"},
    };
    // If no German locale can be made, the cases run in the current locale and the test is not
    // skipped.
    testing_support::GermanNumbers german;  // whatever the locale
    for (const EntryCase& c : cases) {
        EXPECT_EQ(format_point_list_entry(c.x, c.y, c.smoothed, c.closed), c.expected);
    }
}

TEST_F(PointList, WrittenEntriesReadBack)
{
    // The first entry carries the closing mark and the second the smoothing letter, so both marks
    // must survive the round trip.
    std::string list = format_point_list_entry(12.5f, 30.0f, false, true);
    list += format_point_list_entry(100.0f, 30.25f, true, false);
    ASSERT_EQ(parse(list), 2);
    EXPECT_TRUE(vertices_[0].closed);
    EXPECT_TRUE(vertices_[1].smoothed);
    EXPECT_FLOAT_EQ(vertices_[1].y, 30.25f);
}

TEST_F(PointList, AppendRefusesAnEntryThatWouldNotFit)
{
    ObjectRecord& r = record();
    set_text(r.path, "");
    // "123.456C 789.123_," is 18 characters, so the count expected below is (PointListSize - 1) /
    // 18, with one byte of the field kept for the terminator.
    const std::string entry = format_point_list_entry(123.456f, 789.123f, true, false);
    int appended = 0;
    while (append_point_list_entry(r, entry)) {
        ++appended;
    }
    const std::string full(text_of(r.path));
    EXPECT_EQ(appended, static_cast<int>((PointListSize - 1) / entry.size()));
    EXPECT_LE(full.size(), PointListSize - 1);
    EXPECT_EQ(full.size() % entry.size(), 0u);  // no entry cut in half
    // A refused append must leave the field as it was, checked against the copy taken before.
    EXPECT_FALSE(append_point_list_entry(r, entry));
    EXPECT_EQ(text_of(r.path), full);
}

}  // namespace
}  // namespace tivaro
