#pragma once
// The context menu of a drawing area, popped up at the pointer.

#include <gtk/gtk.h>

#include "platform/gui/drawing_area.h"

namespace tivaro::gui::gtk {

// Shows the area's context menu (built the first time it is needed); nothing without one.
void popup_context_menu(DrawingArea& area, const GdkEvent* event);

}  // namespace tivaro::gui::gtk
