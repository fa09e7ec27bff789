#pragma once
// The one-line text input.

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A one-line string. Attributes: Contents (changes notify on every change, typed or set),
// Acknowledge (event: Return pressed; the value is the contents), MaxLength (room counting a
// terminator: at most MaxLength - 1 characters, counted as UTF-8 characters and cut on a
// character boundary; 0 = unlimited; texts set by the program are cut too), Accept (the only
// characters the user may type; the program may set anything), Align, AdvanceOnReturn.
class StringGadget : public Object {
public:
    explicit StringGadget(std::string contents = {}, int max_length = 0);
    ObjectKind kind() const override { return ObjectKind::String; }

    const std::string& contents() const { return get_text(Attr::Contents); }
    void set_contents(std::string text, SetMode mode = SetMode::Notify) { set(Attr::Contents, std::move(text), mode); }

    // An integer string: the contents read as a whole number ("." and "," never part of it),
    // none when the text does not start with one.
    std::optional<long> integer() const;
    void set_integer(long value, SetMode mode = SetMode::Notify);

    int max_length() const { return static_cast<int>(get_int(Attr::MaxLength)); }
    void set_max_length(int n) { set(Attr::MaxLength, n); }
    const std::string& accepted() const { return get_text(Attr::Accept); }
    void set_accepted(std::string characters) { set(Attr::Accept, std::move(characters)); }
    void set_align(TextAlign align) { set(Attr::Align, static_cast<std::int64_t>(align)); }
    void set_advance_on_return(bool on) { set(Attr::AdvanceOnReturn, on ? 1 : 0); }

    // Whether the user may type this character (UTF-8, one character).
    bool accepts(std::string_view character) const;

    bool has_persisted_value() const override { return true; }
    Attr persisted_attribute() const override { return Attr::Contents; }

protected:
    Value normalise(Attr attr, Value value) const override;
    void after_change(Attr attr, Origin origin) override;
};

// Cuts a UTF-8 text to at most max_characters characters, never inside a character.
std::string cut_to_characters(std::string_view text, std::size_t max_characters);

}  // namespace tivaro::gui
