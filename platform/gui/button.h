#pragma once
// Things the user presses: text buttons, buttons with a built-in image (arrows, pop-up marks),
// picture buttons showing a PNG icon, and checkmarks.
//
// A press is Pressed 1 when the mouse button goes down on it and Pressed 0 when it is released
// over it: "pressed" notifications watch Pressed = 1, "released" ones Pressed = 0.

#include <string>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A button with a text label (escapes allowed; "_" before a letter is not special).
class Button : public Object {
public:
    explicit Button(std::string label);
    ObjectKind kind() const override { return ObjectKind::Button; }
    const std::string& label() const { return get_text(Attr::Contents); }
};

// The built-in images of the toolkit.
enum class BuiltinImage { ArrowLeft, ArrowRight, PopUp, PopFile, PopDrawer, CheckMark, RadioButton };

// A button that shows a built-in image.
class ImageButton : public Object {
public:
    explicit ImageButton(BuiltinImage image);
    ObjectKind kind() const override { return ObjectKind::ImageButton; }
    BuiltinImage image() const { return image_; }

private:
    BuiltinImage image_;
};

// A button that shows a picture file (a PNG icon of the program). Frame Button or None;
// HoverHighlight lights it under the pointer. A missing or unreadable file shows an empty
// button of the icon's usual size; that is the back end's affair.
class PictureButton : public Object {
public:
    explicit PictureButton(std::string path);
    ObjectKind kind() const override { return ObjectKind::PictureButton; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A checkmark: a toggle whose state is Selected. Persisted: Selected.
class Checkmark : public Object {
public:
    explicit Checkmark(bool selected = false);
    ObjectKind kind() const override { return ObjectKind::Checkmark; }
    bool selected() const { return get_int(Attr::Selected) != 0; }
    void set_selected(bool on, SetMode mode = SetMode::Notify) { set(Attr::Selected, on ? 1 : 0, mode); }

    bool has_persisted_value() const override { return true; }
    Attr persisted_attribute() const override { return Attr::Selected; }

protected:
    Value normalise(Attr attr, Value value) const override;
};

}  // namespace tivaro::gui
