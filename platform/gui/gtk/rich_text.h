#pragma once
// Texts with the text engine's escapes (centre, right, bold, italic, underline) as GTK labels.

#include <string>
#include <string_view>

#include <gtk/gtk.h>

#include "platform/gui/text_engine.h"

namespace tivaro::gui::gtk {

// Pango markup of one line's runs (the run texts escaped).
std::string line_markup(const TextLine& line);

// A box of one label per line, each aligned as its escapes say; lines without an alignment
// escape take default_align.
GtkWidget* make_rich_text(std::string_view text, TextAlign default_align = TextAlign::Left);
// Replaces the lines of a box made by make_rich_text.
void set_rich_text(GtkWidget* box, std::string_view text, TextAlign default_align = TextAlign::Left);

}  // namespace tivaro::gui::gtk
