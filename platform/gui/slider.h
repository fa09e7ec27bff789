#pragma once
// The numeric slider.

#include "platform/gui/object.h"

namespace tivaro::gui {

// A slider over Min..Max (both may change while it runs). Value is kept inside the range: a
// value set outside it is clamped first, and a new Min or Max that leaves the value outside
// moves it to the nearer end, which notifies like any change of the value (quietly when the
// range was set quietly). A Max below Min is taken as Min. Dragging reports every value the
// slider passes. Persisted: Value.
class Slider : public Object {
public:
    Slider(int min, int max, int value, bool horizontal = true);
    ObjectKind kind() const override { return ObjectKind::Slider; }

    int value() const { return static_cast<int>(get_int(Attr::NumericValue)); }
    void set_value(int v, SetMode mode = SetMode::Notify) { set(Attr::NumericValue, v, mode); }
    int min() const { return static_cast<int>(get_int(Attr::Min)); }
    int max() const { return static_cast<int>(get_int(Attr::Max)); }
    void set_min(int v, SetMode mode = SetMode::Notify) { set(Attr::Min, v, mode); }
    void set_max(int v, SetMode mode = SetMode::Notify) { set(Attr::Max, v, mode); }
    bool horizontal() const { return get_int(Attr::Horizontal) != 0; }
    // A slider that shows no number beside its knob.
    void set_value_hidden(bool on) { set(Attr::HideValue, on ? 1 : 0); }

    bool has_persisted_value() const override { return true; }
    Attr persisted_attribute() const override { return Attr::NumericValue; }

protected:
    Value normalise(Attr attr, Value value) const override;
    void after_change(Attr attr, Origin origin) override;
};

}  // namespace tivaro::gui
