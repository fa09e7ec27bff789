#pragma once
// Pop-up gadgets: a string with a button that opens a pop-up object (a list, say) to choose
// from, and a string with a button that opens a file requester.

#include <functional>
#include <memory>
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/list.h"
#include "platform/gui/object.h"
#include "platform/gui/string_gadget.h"

namespace tivaro::gui {

// A string, a pop button and an object shown in a small pop-up window when the button is
// pressed. PopupOpen is 1 while it is open.
// - The open hook (string to object) runs as it opens and may refuse by returning false.
// - The close hook (object to string) runs when it closes with success.
// - The window hook runs once the pop-up is open, to set up its window (the object that takes
//   the keyboard, say).
class PopObject : public Object {
public:
    PopObject(std::unique_ptr<StringGadget> string, std::unique_ptr<ImageButton> button,
              std::unique_ptr<Object> object);
    ObjectKind kind() const override { return ObjectKind::PopObject; }

    StringGadget& string() const { return *string_; }
    ImageButton& button() const { return *button_; }
    Object& object() const { return *object_; }

    void set_open_hook(std::function<bool(PopObject&)> hook) { open_hook_ = std::move(hook); }
    void set_close_hook(std::function<void(PopObject&)> hook) { close_hook_ = std::move(hook); }
    void set_window_hook(std::function<void(PopObject&)> hook) { window_hook_ = std::move(hook); }

    bool is_open() const { return get_int(Attr::PopupOpen) != 0; }
    // Opens the pop-up (the pop button does this); false when the open hook refused.
    bool open();
    // Closes it; with success the close hook writes the choice into the string.
    void close(bool success);

private:
    StringGadget* string_;
    ImageButton* button_;
    Object* object_;
    std::function<bool(PopObject&)> open_hook_;
    std::function<void(PopObject&)> close_hook_;
    std::function<void(PopObject&)> window_hook_;
};

// The list of a pop-up whose object is a listview.
inline List& list_of(PopObject& popup)
{
    return static_cast<Listview&>(popup.object()).list();
}

// A string with a file pop button: the button opens a file requester with this title, in the
// start folder of the moment (the provider is read each time it opens), for files or for
// folders only; a choice is written into the string as a change by the user.
class PopFile : public Object {
public:
    PopFile(std::unique_ptr<StringGadget> string, std::string title, bool drawers_only);
    ObjectKind kind() const override { return ObjectKind::PopFile; }

    StringGadget& string() const { return *string_; }
    const std::string& title() const { return title_; }
    bool drawers_only() const { return drawers_only_; }
    void set_start_folder(std::function<std::string()> provider) { start_folder_ = std::move(provider); }
    std::string start_folder() const;

    // Opens the file requester (the pop button does this); true when a choice was made.
    bool open();

private:
    StringGadget* string_;
    std::string title_;
    bool drawers_only_;
    std::function<std::string()> start_folder_;
};

}  // namespace tivaro::gui
