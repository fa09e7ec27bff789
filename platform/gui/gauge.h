#pragma once
// The progress gauge.

#include <string>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A gauge from 0 to Max (NumericValue is its current value, kept inside 0..Max; a smaller Max
// brings it down). InfoText is shown on
// it, with "%ld" standing for the current value.
class Gauge : public Object {
public:
    explicit Gauge(int max = 100, bool horizontal = true, std::string info_text = {});
    ObjectKind kind() const override { return ObjectKind::Gauge; }

    int current() const { return static_cast<int>(get_int(Attr::NumericValue)); }
    void set_current(int v, SetMode mode = SetMode::Notify) { set(Attr::NumericValue, v, mode); }
    int max() const { return static_cast<int>(get_int(Attr::Max)); }
    void set_info_text(std::string text) { set(Attr::InfoText, std::move(text)); }
    // The info text as shown, with the current value in place of "%ld".
    std::string shown_text() const;

protected:
    Value normalise(Attr attr, Value value) const override;
    void after_change(Attr attr, Origin origin) override;
};

}  // namespace tivaro::gui
