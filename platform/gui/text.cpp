/*
 * Stores a text's contents and frame kind as its starting attributes.
 */
#include "platform/gui/text.h"

namespace tivaro::gui {

Text::Text(std::string contents, FrameKind frame)
{
    init(Attr::Contents, std::move(contents));
    init(Attr::Frame, static_cast<std::int64_t>(frame));
}

}  // namespace tivaro::gui
