#pragma once
// The raw key codes that drawing areas receive (the canvas's keyboard editing reads them), for
// the keys of a PC keyboard as GTK reports them.

#include <gtk/gtk.h>

namespace tivaro::gui::gtk {

// The raw code of a key symbol, or -1 for a key without one. Letters count in either case.
int raw_key_code(guint keyval);

// The raw code of a key event: its symbol, or the symbol of the same key without modifiers
// ("!" is the key of "1"), or -1.
int raw_key_code(const GdkEventKey& event);

}  // namespace tivaro::gui::gtk
