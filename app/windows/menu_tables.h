#pragma once
// The main menu and the canvas context menu as data: the GUI builds its menu strips from these
// tables, and choosing an item queues the item's return ID. The tables name their texts by TextId
// and their commands by CommandId; an entry keeps the plain return ID that the GUI queues.

#include <array>
#include <optional>

#include "app/commands/command_ids.h"
#include "app/start_up/text_ids.h"

namespace tivaro {

enum class MenuKind { Title, Item, Separator, End };

enum MenuFlag : unsigned {
    MenuNoFlags = 0,
    // The item shows a check mark (starting without it).
    MenuCheckItem = 1u << 0,
};

struct MenuEntry {
    MenuKind kind = MenuKind::End;
    // The catalog text of the label; none for separators and the end of the table.
    std::optional<TextId> text;
    // The label shown: the built-in text until localize_gui writes the catalog's text;
    // nullptr for separators and the end of the table.
    const char* label = nullptr;
    // The command key, one character; "" for an item without one, nullptr for titles,
    // separators and the end. Upper and lower case are distinct keys.
    const char* key = nullptr;
    unsigned flags = MenuNoFlags;
    // What choosing the item sends: return_id of its CommandId (0 for titles, separators and the
    // end).
    gui::ReturnId return_id = 0;
};

inline constexpr int MainMenuEntryCount = 45;
inline constexpr int ContextMenuEntryCount = 3;

// Titles each followed by their items, ending with one End entry.
extern std::array<MenuEntry, MainMenuEntryCount> MainMenuItems;
extern std::array<MenuEntry, ContextMenuEntryCount> ContextMenuItems;

}  // namespace tivaro
