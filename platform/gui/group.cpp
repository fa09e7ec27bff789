/*
 * The constructors seed the group attributes, and Register's normalise keeps the active page a
 * valid index into its titles.
 */
#include "platform/gui/group.h"

#include <algorithm>

namespace tivaro::gui {

Group::Group(Direction direction)
{
    init(Attr::Horizontal, direction == Direction::Horizontal ? 1 : 0);
}

void Group::set_frame(FrameKind frame, std::string title)
{
    set(Attr::Frame, static_cast<std::int64_t>(frame));
    set(Attr::FrameTitle, std::move(title));
}

Register::Register(std::vector<std::string> titles)
{
    init(Attr::Entries, std::move(titles));
    init(Attr::Active, 0);
}

Value Register::normalise(Attr attr, Value value) const
{
    if (attr == Attr::Active) {
        const auto last = static_cast<std::int64_t>(titles().size()) - 1;
        // With three titles, page 5 becomes 2 and -1 becomes 0; with no titles the range collapses
        // to 0 alone.
        return std::clamp<std::int64_t>(as_int(value), 0, std::max<std::int64_t>(last, 0));
    }
    return value;
}

ScrollGroup::ScrollGroup(bool use_window_border)
{
    init(Attr::UseWindowBorder, use_window_border ? 1 : 0);
}

Space::Space(Direction direction, int pixels) : direction_(direction), pixels_(pixels) {}

}  // namespace tivaro::gui
