/*
 * Turns a record's dash_style into a cairo dash pattern. Styles 1 to 6 index a fixed table of
 * on/off lengths, and any other value gives an empty span. apply_dash_style sets a pattern only
 * when there is one.
 */
#include "render/dash.h"

#include <array>

namespace tivaro {

namespace {

struct DashPattern {
    std::array<double, 4> lengths;
    // How many of the four lengths are used; the unused ones stay zero.
    int count;
};

// Index = dash_style - 1.
constexpr std::array<DashPattern, 6> DashPatterns = {{
    {{2, 2}, 2},
    {{5, 2}, 2},
    {{10, 5}, 2},
    {{10, 10}, 2},
    {{20, 20}, 2},
    {{15, 2, 5, 2}, 4},
}};

}  // namespace

std::span<const double> dash_pattern(int dash_style)
{
    if (dash_style < 1 || dash_style > static_cast<int>(DashPatterns.size())) {
        return {};
    }
    const DashPattern& p = DashPatterns[static_cast<std::size_t>(dash_style - 1)];
    return std::span<const double>(p.lengths.data(), static_cast<std::size_t>(p.count));
}

void apply_dash_style(cairo_t* cr, int dash_style)
{
    const std::span<const double> pattern = dash_pattern(dash_style);
    if (!pattern.empty()) {
        cairo_set_dash(cr, pattern.data(), static_cast<int>(pattern.size()), 0.0);
    }
}

}  // namespace tivaro
