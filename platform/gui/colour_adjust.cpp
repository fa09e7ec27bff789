/*
 * Starts the colour adjuster with every component of Colour at 0.
 */
#include "platform/gui/colour_adjust.h"

namespace tivaro::gui {

ColourAdjust::ColourAdjust()
{
    init(Attr::Colour, Rgb{});
}

}  // namespace tivaro::gui
