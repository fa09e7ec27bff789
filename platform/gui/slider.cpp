/*
 * Keeps a slider's value inside Min..Max. normalise clamps an incoming value, and raises an
 * incoming Max to Min, before either is stored. after_change reacts to a new Min or Max by lifting
 * Max when needed and setting the value again, so it is clamped to the new range, quietly if the
 * range change was quiet.
 */
#include "platform/gui/slider.h"

#include <algorithm>

namespace tivaro::gui {

Slider::Slider(int min, int max, int value, bool horizontal)
{
    init(Attr::Min, min);
    // A Max below Min is stored as Min: Slider(5, 2, 9) gets Min 5, Max 5 and value 5.
    init(Attr::Max, std::max(min, max));
    init(Attr::NumericValue, std::clamp(value, min, std::max(min, max)));
    init(Attr::Horizontal, horizontal ? 1 : 0);
}

Value Slider::normalise(Attr attr, Value value) const
{
    if (attr == Attr::NumericValue)
        return std::clamp(as_int(value), get_int(Attr::Min), std::max(get_int(Attr::Min), get_int(Attr::Max)));
    if (attr == Attr::Max)
        return std::max(as_int(value), get_int(Attr::Min));
    return value;
}

void Slider::after_change(Attr attr, Origin origin)
{
    if (attr != Attr::Min && attr != Attr::Max)
        return;
    const SetMode mode = origin == Origin::ProgramQuiet ? SetMode::Quiet : SetMode::Notify;
    // A new Min above Max lifts Max with it.
    if (attr == Attr::Min && get_int(Attr::Max) < get_int(Attr::Min))
        set(Attr::Max, get_int(Attr::Min), mode);
    set(Attr::NumericValue, get_int(Attr::NumericValue), mode);
}

}  // namespace tivaro::gui
