/*
 * Builds cycle and radio choices and keeps Active inside the entry list by clamping.
 */
#include "platform/gui/choice.h"

#include <algorithm>

namespace tivaro::gui {

Choice::Choice(std::vector<std::string> entries, int active)
{
    // Entries go in first because normalise reads entries() to clamp Active; with no list yet,
    // Active would clamp to 0.
    init(Attr::Entries, std::move(entries));
    init(Attr::Active, normalise(Attr::Active, active));
    init(Attr::CycleChain, 1);
}

const std::string& Choice::active_text() const
{
    static const std::string none;
    const auto& all = entries();
    const int i = active();
    return i >= 0 && i < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(i)] : none;
}

Value Choice::normalise(Attr attr, Value value) const
{
    if (attr == Attr::Active) {
        const auto last = static_cast<std::int64_t>(entries().size()) - 1;
        // With 3 entries, 7 gives 2 and -1 gives 0; with none, last is -1 and the bound is raised
        // to 0 so clamp's low stays below high.
        return std::clamp<std::int64_t>(as_int(value), 0, std::max<std::int64_t>(last, 0));
    }
    return value;
}

}  // namespace tivaro::gui
