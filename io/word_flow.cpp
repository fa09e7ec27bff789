#include "io/word_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/document.h"
#include "core/text_field.h"
#include "io/line_wrap.h"

namespace tivaro {

namespace {

// Blocks whose baselines lie this close stand on one line.
constexpr float SameLine = 0.5f;
// A block whose baseline lies within this many font sizes of a line's, beside its blocks, is a
// raised or lowered run of that line.
constexpr double Raised = 0.45;
// How many of the lines above a block are looked at for the one it belongs to.
constexpr int RowsLookedAt = 4;
// Blocks that reach this far into each other's width cannot share a line.
constexpr double Overlap = 1.0;
// The page's foot below which antiword sets no line (A4, as it is run), in page points from the
// top; a page it filled further down moves the foot there.
constexpr double FootMargin = 56.0;
// A line whose distance from the one above is not known (the first of one of antiword's pages
// that continues the last) follows it at this many times its font size, at least.
constexpr double LinePitch = 1.15;

// What a block takes up as the page draws it: its width from its left edge, and how far its
// letters reach above and below its box's top (kasten blocks set their baseline one font size
// below the top).
struct Extent {
    double width = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// Measures the blocks, one measure for each look.
class Extents {
public:
    Extent of(const ObjectRecord& block)
    {
        const auto key = std::make_tuple(std::string(text_of(block.font_name)), block.font_size, block.font_weight,
                                         block.font_slant);
        auto found = measures_.find(key);
        if (found == measures_.end()) {
            auto look = std::make_unique<ObjectRecord>(block);
            auto measure = std::make_unique<LineMeasure>(*look, LineMeasure::Metrics::Unhinted);
            found = measures_.emplace(key, Measure{std::move(look), std::move(measure)}).first;
        }
        LineMeasure& measure = *found->second.measure;
        const double size = block.font_size;
        const cairo_font_extents_t& font = measure.design();
        const double ascent = font.ascent > 0.0 && std::isfinite(font.ascent) ? font.ascent : 0.9 * size;
        const double descent = font.descent > 0.0 && std::isfinite(font.descent) ? font.descent : 0.25 * size;
        double width = measure.width(text_of(block.text_content));
        if (!std::isfinite(width)) {
            width = static_cast<double>(text_of(block.text_content).size()) * size * 0.6;
        }
        return {width, size - ascent, size + descent};
    }

private:
    struct Measure {
        std::unique_ptr<ObjectRecord> look;  // the record the measure reads, kept in place
        std::unique_ptr<LineMeasure> measure;
    };
    std::map<std::tuple<std::string, int, int, int>, Measure> measures_;
};

// One line of the page: the blocks on one baseline that stand side by side.
struct Row {
    int page = 0;
    float y = 0.0f;
    std::vector<int> blocks;
    std::vector<std::pair<double, double>> spans;  // the blocks' widths on the line
    double top = 0.0;                              // reach above and below y
    double bottom = 0.0;
    double size = 0.0;
    double lowest = 0.0;      // the lowest baseline of its blocks
    std::int64_t first = -1;  // the earliest and latest text positions of its blocks
    std::int64_t last = -1;

    bool takes(double left, double right) const
    {
        return std::none_of(spans.begin(), spans.end(), [&](const std::pair<double, double>& span) {
            return std::min(right, span.second) - std::max(left, span.first) > Overlap;
        });
    }
};

std::vector<Row> rows_of(const PsReader& p, const std::vector<std::int64_t>& positions, Extents& extents)
{
    std::vector<int> order;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const ObjectRecord& ra = p.ObjectTable[a];
        const ObjectRecord& rb = p.ObjectTable[b];
        return ra.page != rb.page ? ra.page < rb.page : ra.y < rb.y - SameLine;
    });
    std::vector<Row> rows;
    for (const int i : order) {
        const ObjectRecord& block = p.ObjectTable[i];
        const Extent extent = extents.of(block);
        const double left = block.x;
        const double right = block.x + extent.width;
        // The block joins the nearest line above it whose baseline it shares, or from which it is
        // raised or lowered as a superscript or subscript is, when it lies beside that line's
        // blocks; a block that would lie over them takes a line of its own below.
        Row* row = nullptr;
        double nearest = 0.0;
        int looked = 0;
        for (auto r = rows.rbegin(); r != rows.rend() && r->page == block.page && looked < RowsLookedAt;
             ++r, ++looked) {
            const double near = std::max(static_cast<double>(SameLine),
                                         Raised * std::min(r->size, static_cast<double>(block.font_size)));
            // The distance to the nearest baseline of the line's blocks (a line may begin with a
            // raised run).
            const double distance = static_cast<double>(block.y) - r->lowest;
            if (distance > near) {
                continue;
            }
            if (r->takes(left, right) && (row == nullptr || distance <= nearest)) {
                row = &*r;
                nearest = distance;
            }
        }
        if (row == nullptr) {
            rows.push_back({block.page, block.y, {}, {}, extent.top, extent.bottom, 0.0, block.y, -1, -1});
            row = &rows.back();
        }
        const double offset = static_cast<double>(block.y) - row->y;
        row->blocks.push_back(i);
        row->spans.emplace_back(left, right);
        row->top = std::min(row->top, offset + extent.top);
        row->bottom = std::max(row->bottom, offset + extent.bottom);
        row->size = std::max(row->size, static_cast<double>(block.font_size));
        row->lowest = std::max(row->lowest, static_cast<double>(block.y));
        const std::int64_t position = static_cast<std::size_t>(i) < positions.size() ? positions[i] : -1;
        if (position >= 0) {
            row->first = row->first < 0 ? position : std::min(row->first, position);
            row->last = std::max(row->last, position);
        }
    }
    return rows;
}

}  // namespace

void set_page_groups(PsReader& p)
{
    std::vector<ObjectRecord> blocks;
    blocks.reserve(static_cast<std::size_t>(std::max(p.ObjectCount, 0)));
    for (int i = 1; i <= p.ObjectCount; ++i) {
        blocks.push_back(std::move(p.ObjectTable[i]));
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const ObjectRecord& a, const ObjectRecord& b) { return a.page < b.page; });
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        p.ObjectTable[static_cast<int>(i) + 1] = std::move(blocks[i]);
    }
    int anchor = 0;
    int last_page = 0;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        ObjectRecord& block = p.ObjectTable[i];
        char type_word[TypeWordSize] = {};
        if (anchor == 0 || block.page != last_page) {
            anchor = i;
            last_page = block.page;
            std::snprintf(type_word, sizeof type_word, "%d+kasten", block.page);
            block.extent_x = 0.0f;
            block.extent_y = 0.0f;
        } else {
            std::snprintf(type_word, sizeof type_word, "%dkasten", block.page);
            const ObjectRecord& head = p.ObjectTable[anchor];
            block.extent_x = static_cast<float>(static_cast<double>(block.x) - std::trunc(static_cast<double>(head.x)));
            block.extent_y = static_cast<float>(static_cast<double>(block.y) - std::trunc(static_cast<double>(head.y)));
        }
        set_text(block.type_word, type_word, TextFit::Cut);
    }
    p.DocPageCount = last_page + 1;
    p.DocCurrentPage = std::max(last_page, 1);
    p.ImportObjectIndex = p.ObjectCount + 1;
}

void flow_pages(PsReader& p, const std::vector<std::int64_t>& positions, const DocumentPageBreak& page_break)
{
    if (p.ObjectCount < 1) {
        return;
    }
    Extents extents;
    const std::vector<Row> rows = rows_of(p, positions, extents);

    // The top line of antiword's pages, and the lowest foot it set a line on.
    double head = p.PageHeight;
    double foot = p.PageHeight - FootMargin;
    for (const Row& row : rows) {
        head = std::min(head, static_cast<double>(row.y));
        foot = std::max(foot, row.y + row.bottom);
    }
    foot = std::min(foot, p.PageHeight);

    int page = 1;
    double y = 0.0;
    const Row* above = nullptr;
    std::int64_t reached = -1;  // the latest text position laid out so far
    for (const Row& row : rows) {
        double placed = row.y;
        if (above != nullptr) {
            const bool antiword_page = row.page != above->page;
            // Without the document's word, antiword's own page ends stand.
            const bool new_page =
                page_break ? row.first >= 0 && reached >= 0 && page_break(reached, row.first) : antiword_page;
            if (new_page) {
                ++page;
            } else {
                const double gap = antiword_page ? LinePitch * row.size : static_cast<double>(row.y - above->y);
                placed = y + std::max(gap, above->bottom - row.top);
                if (placed + row.bottom > foot && y + above->bottom > head) {
                    ++page;
                    placed = head;
                }
            }
        }
        y = placed;
        const auto shift = static_cast<float>(placed - row.y);
        for (const int block : row.blocks) {
            ObjectRecord& record = p.ObjectTable[block];
            record.y += shift;
            record.page = page;
        }
        above = &row;
        if (row.last >= 0) {
            reached = std::max(reached, row.last);
        }
    }
    set_page_groups(p);
}

}  // namespace tivaro
