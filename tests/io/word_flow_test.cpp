// Imported Word pages laid out anew: lines that would fall onto one another move down, a line that
// does not fit goes onto the next page, and pages end only where the document ends them.

#include "io/word_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_field.h"
#include "io/line_wrap.h"

namespace tivaro {
namespace {

// A reader holding blocks set at (x, y) on antiword's pages, in Times New Roman.
struct Blocks {
    PsReader p;

    int add(int page, float x, float y, int size, const std::string& text)
    {
        const int i = ++p.ObjectCount;
        ObjectRecord& r = p.ObjectTable[i];
        r.page = page;
        r.x = x;
        r.y = y;
        r.font_size = size;
        r.scale = static_cast<float>(size);
        set_text(r.font_name, "Times New Roman");
        set_text(r.text_content, text);
        set_text(r.type_word, "1kasten");
        return i;
    }

    const ObjectRecord& operator[](int i) const { return p.ObjectTable[i]; }

    std::vector<std::int64_t> positions(std::vector<std::int64_t> known) const
    {
        known.insert(known.begin(), -1);
        return known;
    }
};

// How far a block's letters reach, as the page draws it: from its box's top plus its size less
// the font's ascent to its size plus the descent.
struct Reach {
    double top;
    double bottom;
};
Reach reach(const ObjectRecord& r)
{
    LineMeasure measure(r, LineMeasure::Metrics::Unhinted);
    const double top = static_cast<double>(r.y) + r.font_size;
    return {top - measure.design().ascent, top + measure.design().descent};
}

TEST(WordFlow, ALineTooCloseBelowATallOneMovesDownAndTakesWhatFollowsWithIt)
{
    Blocks b;
    const int tall = b.add(1, 72, 100, 30, "A heading set larger");
    const int close = b.add(1, 72, 110, 12, "The body line that antiword set close below it");
    const int next = b.add(1, 72, 124, 12, "And the next line");
    flow_pages(b.p, b.positions({-1, -1, -1}), {});
    EXPECT_FLOAT_EQ(b[tall].y, 100.0f);
    EXPECT_GE(reach(b[close]).top, reach(b[tall]).bottom - 0.01);
    // The spacing antiword gave the lines below stays.
    EXPECT_NEAR(b[next].y - b[close].y, 14.0, 0.01);
    EXPECT_EQ(b[next].page, 1);
}

TEST(WordFlow, BlocksThatOverlapOnOneBaselineTakeLinesOfTheirOwn)
{
    Blocks b;
    const int first = b.add(1, 72, 200, 12, "Words of one line");
    const int over = b.add(1, 90, 200, 12, "words set over them");
    const int beside = b.add(1, 400, 200, 12, "far beside");
    flow_pages(b.p, b.positions({-1, -1, -1}), {});
    EXPECT_FLOAT_EQ(b[first].y, 200.0f);
    EXPECT_FLOAT_EQ(b[beside].y, 200.0f);
    EXPECT_GE(reach(b[over]).top, reach(b[first]).bottom - 0.01);
}

TEST(WordFlow, ALineBelowThePagesFootGoesToTheNextPage)
{
    Blocks b;
    std::vector<int> lines;
    lines.reserve(60);
    for (int n = 0; n < 60; ++n) {
        lines.push_back(b.add(1, 72, 72.0f + 14.0f * static_cast<float>(n), 12, "Line " + std::to_string(n)));
    }
    flow_pages(b.p, b.positions(std::vector<std::int64_t>(60, -1)), {});
    int last_on_first = -1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const ObjectRecord& r = b[lines[n]];
        EXPECT_LE(reach(r).bottom, 842.0) << n;
        if (r.page == 1) {
            last_on_first = static_cast<int>(n);
        }
    }
    ASSERT_GT(last_on_first, 40);
    const ObjectRecord& moved = b[lines[static_cast<std::size_t>(last_on_first) + 1]];
    EXPECT_EQ(moved.page, 2);
    EXPECT_FLOAT_EQ(moved.y, 72.0f);  // at the top of the page, where antiword starts its pages
    EXPECT_EQ(b.p.DocPageCount, 3);
    EXPECT_STREQ(b[lines[0]].type_word, "1+kasten");
    EXPECT_STREQ(moved.type_word, "2+kasten");
    EXPECT_STREQ(b[lines.back()].type_word, "2kasten");
    EXPECT_FLOAT_EQ(b[lines.back()].extent_y, b[lines.back()].y - 72.0f);
}

TEST(WordFlow, PagesEndWhereTheDocumentEndsThem)
{
    // antiword's three pages: the second begins a section that continues the page, the third one
    // that starts a page of its own.
    const auto three_pages = [](Blocks& b) {
        b.add(1, 72, 72, 12, "First page");
        b.add(2, 72, 72, 12, "Continuous section");
        b.add(3, 72, 72, 12, "Section on a new page");
    };
    const std::vector<std::int64_t> positions = {0, 100, 200};
    const auto document = [](std::int64_t after, std::int64_t upto) { return after < 150 && upto >= 150; };

    Blocks told;
    three_pages(told);
    flow_pages(told.p, told.positions(positions), document);
    EXPECT_EQ(told[1].page, 1);
    EXPECT_EQ(told[2].page, 1);
    EXPECT_GT(told[2].y, told[1].y);
    EXPECT_EQ(told[3].page, 2);
    EXPECT_FLOAT_EQ(told[3].y, 72.0f);
    EXPECT_EQ(told.p.DocPageCount, 3);

    // Without the document's word, antiword's pages stand.
    Blocks untold;
    three_pages(untold);
    flow_pages(untold.p, untold.positions(positions), {});
    EXPECT_EQ(untold[2].page, 2);
    EXPECT_EQ(untold[3].page, 3);
}

// The right end of a block's text as the page draws it.
double right_of(const ObjectRecord& r)
{
    LineMeasure measure(r, LineMeasure::Metrics::Unhinted);
    return r.x + measure.width(text_of(r.text_content));
}

TEST(WordFlow, CellsAndLinesThatCannotBeBrokenAnewAreSetSmallerToFit)
{
    Blocks b;
    const int cell = b.add(1, 72, 100, 12, "A cell whose text reaches far into the next one");
    const int next = b.add(1, 200, 100, 12, "Next");
    const int last = b.add(1, 500, 120, 12, "The last cell of a wide row");
    b.p.PsTableCells = {cell, next, last};
    const int head = b.add(1, 72, 200, 12, "A line that antiword set wider than the paper, ");
    const int part = b.add(1, 380, 200, 12, "with a run that reaches well past the edge of the paper");
    b.p.PsTextLines.push_back({head, {part}, 1, 72.0, 642.0, 12.0, "Times-Roman", false});
    fit_table_cells(b.p);
    fit_lines_to_paper(b.p);
    EXPECT_LT(b[cell].font_size, 12);
    EXPECT_LE(right_of(b[cell]), 200.0);
    EXPECT_EQ(b[next].font_size, 12);
    EXPECT_LE(right_of(b[last]), 595.0);
    // The line's runs stay side by side, smaller alike, within the paper.
    EXPECT_LT(b[head].font_size, 12);
    EXPECT_EQ(b[part].font_size, b[head].font_size);
    EXPECT_NEAR(b[part].x, right_of(b[head]), 0.01);
    EXPECT_LE(right_of(b[part]), 595.0);
}

}  // namespace
}  // namespace tivaro
