#pragma once
// Choosing one of a few fixed entries: the cycle gadget (one entry shown, the others in a pop-up)
// and radio buttons (all entries shown).

#include <string>
#include <vector>

#include "platform/gui/object.h"

namespace tivaro::gui {

// Shared by cycle and radio: Entries (fixed texts) and Active (0-based, kept inside the
// entries). Persisted: Active.
class Choice : public Object {
public:
    const std::vector<std::string>& entries() const { return as_list(get(Attr::Entries)); }
    int active() const { return static_cast<int>(get_int(Attr::Active)); }
    void set_active(int entry, SetMode mode = SetMode::Notify) { set(Attr::Active, entry, mode); }
    const std::string& active_text() const;

    bool has_persisted_value() const override { return true; }
    Attr persisted_attribute() const override { return Attr::Active; }

protected:
    Choice(std::vector<std::string> entries, int active);
    Value normalise(Attr attr, Value value) const override;
};

class Cycle : public Choice {
public:
    explicit Cycle(std::vector<std::string> entries, int active = 0) : Choice(std::move(entries), active) {}
    ObjectKind kind() const override { return ObjectKind::Cycle; }
};

class Radio : public Choice {
public:
    explicit Radio(std::vector<std::string> entries, int active = 0) : Choice(std::move(entries), active) {}
    ObjectKind kind() const override { return ObjectKind::Radio; }
};

}  // namespace tivaro::gui
