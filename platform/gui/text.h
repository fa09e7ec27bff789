#pragma once
// Texts and labels. Their contents may carry the text engine's escapes (see text_engine.h):
// "\x1b" "c" centres a line, "\x1b" "r" aligns it right, "\x1b" "b" bold, "\x1b" "u" underlined.

#include <string>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A text shown in the window: a label beside a gadget (Frame None) or a framed read-only text.
class Text : public Object {
public:
    explicit Text(std::string contents = {}, FrameKind frame = FrameKind::None);
    ObjectKind kind() const override { return ObjectKind::Text; }

    const std::string& contents() const { return get_text(Attr::Contents); }
    void set_contents(std::string text, SetMode mode = SetMode::Notify) { set(Attr::Contents, std::move(text), mode); }
};

}  // namespace tivaro::gui
