/*
 * Keeps a gauge's value inside 0..Max through the object's attribute hooks. The constructor seeds
 * the attributes, normalise clamps each incoming NumericValue and Max, and after_change sets the
 * value again when Max changes so the new bound applies.
 */
#include "platform/gui/gauge.h"

#include <algorithm>

namespace tivaro::gui {

Gauge::Gauge(int max, bool horizontal, std::string info_text)
{
    init(Attr::Max, std::max(max, 0));
    init(Attr::NumericValue, 0);
    init(Attr::Horizontal, horizontal ? 1 : 0);
    init(Attr::InfoText, std::move(info_text));
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::Gauge));
}

Value Gauge::normalise(Attr attr, Value value) const
{
    if (attr == Attr::NumericValue)
        return std::clamp<std::int64_t>(as_int(value), 0, get_int(Attr::Max));
    if (attr == Attr::Max)
        return std::max<std::int64_t>(as_int(value), 0);
    return value;
}

void Gauge::after_change(Attr attr, Origin origin)
{
    // Setting the value again sends it through normalise against the new Max, so lowering Max from
    // 100 to 40 brings 70 down to 40.
    if (attr == Attr::Max)
        set(Attr::NumericValue, get_int(Attr::NumericValue),
            origin == Origin::ProgramQuiet ? SetMode::Quiet : SetMode::Notify);
}

std::string Gauge::shown_text() const
{
    std::string text = get_text(Attr::InfoText);
    const std::string number = std::to_string(current());
    // The search resumes after the inserted number, so its digits are never rescanned; with value
    // 7, "%ld of %ld" becomes "7 of 7".
    for (std::size_t at = text.find("%ld"); at != std::string::npos; at = text.find("%ld", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

}  // namespace tivaro::gui
