#include "platform/gui/window_placement.h"

#include <algorithm>

namespace tivaro::gui {

namespace {

// Between a window and the next, so that their frames do not touch.
constexpr int Gap = 8;

bool overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool inside(const ScreenBox& inner, const ScreenBox& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

void sort_unique(std::vector<int>& values, bool descending = false)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (descending)
        std::reverse(values.begin(), values.end());
}

}  // namespace

ScreenPoint place_beside(const ScreenBox& owner, const std::vector<ScreenBox>& others, int width, int height,
                         const ScreenBox& work_area)
{
    // The columns: right beside the owner and beside every window standing right of it; left
    // of the owner likewise. The rows: level with the owner's top, below every other window, and
    // the work area's top.
    std::vector<int> right_columns{owner.right() + Gap};
    std::vector<int> left_columns{owner.x - Gap - width};
    std::vector<int> rows{owner.y, work_area.y};
    for (const ScreenBox& other : others) {
        if (other.x >= owner.right())
            right_columns.push_back(other.right() + Gap);
        if (other.right() <= owner.x)
            left_columns.push_back(other.x - Gap - width);
        rows.push_back(other.bottom() + Gap);
    }
    sort_unique(right_columns);
    sort_unique(left_columns, true);
    sort_unique(rows);

    const auto free = [&](const ScreenBox& box) {
        if (!inside(box, work_area) || overlap(box, owner))
            return false;
        return std::none_of(others.begin(), others.end(), [&](const ScreenBox& other) { return overlap(box, other); });
    };
    for (const std::vector<int>* columns : {&right_columns, &left_columns}) {
        for (const int x : *columns) {
            for (const int y : rows) {
                if (free({x, y, width, height}))
                    return {x, y};
            }
        }
    }
    const int x = std::max(work_area.x, std::min(owner.right() + Gap, work_area.right() - width));
    const int y = std::max(work_area.y, std::min(owner.y, work_area.bottom() - height));
    return {x, y};
}

}  // namespace tivaro::gui
