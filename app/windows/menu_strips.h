#pragma once
// Menu strips of the GUI model made from the program's menu tables (app/menu_tables.h).

#include <memory>
#include <span>

#include "app/windows/menu_tables.h"
#include "platform/gui/menu.h"

namespace tivaro {

// The strip of a table as localize_gui left it: titles, items with their command keys and
// return IDs, separator bars, up to the end entry.
std::unique_ptr<gui::MenuStrip> make_menu_strip(std::span<const MenuEntry> table);

}  // namespace tivaro
