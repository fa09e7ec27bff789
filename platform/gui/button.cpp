/*
 * Constructors give each button kind its starting attributes, and the checkmark stores Selected as
 * a 0/1 flag.
 */
#include "platform/gui/button.h"

namespace tivaro::gui {

Button::Button(std::string label)
{
    init(Attr::Contents, std::move(label));
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::Button));
    // Text buttons and checkmarks join the Tab cycle here; image and picture buttons are not put
    // in it.
    init(Attr::CycleChain, 1);
}

ImageButton::ImageButton(BuiltinImage image) : image_(image)
{
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::Button));
}

PictureButton::PictureButton(std::string path) : path_(std::move(path))
{
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::Button));
}

Checkmark::Checkmark(bool selected)
{
    init(Attr::Selected, selected ? 1 : 0);
    init(Attr::CycleChain, 1);
}

Value Checkmark::normalise(Attr attr, Value value) const
{
    // Any non-zero value becomes 1, e.g. 5 gives 1, so selected() and the persisted value see only
    // 0 or 1.
    if (attr == Attr::Selected)
        return std::int64_t{as_int(value) != 0 ? 1 : 0};
    return value;
}

}  // namespace tivaro::gui
