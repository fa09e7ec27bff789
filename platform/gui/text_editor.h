#pragma once
// The multi-line text editor.

#include <string>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A scrolling text input of several lines ("\n" between lines, UTF-8). Contents notifies on
// every change, typed or set.
class TextEditor : public Object {
public:
    explicit TextEditor(bool multi_line = true);
    ObjectKind kind() const override { return ObjectKind::TextEditor; }

    const std::string& contents() const { return get_text(Attr::Contents); }
    void set_contents(std::string text, SetMode mode = SetMode::Notify) { set(Attr::Contents, std::move(text), mode); }
};

}  // namespace tivaro::gui
