/*
 * Turns each entry of a program menu table into a GUI-model menu entry and builds one strip from
 * the resulting list.
 */
#include "app/windows/menu_strips.h"

#include <string>
#include <vector>

namespace tivaro {

namespace {

// A null label or key becomes an empty string. An item with MenuCheckItem set becomes a check
// item. End, and any kind the switch does not name, gives the end entry.
gui::MenuEntry model_entry(const MenuEntry& entry)
{
    const std::string label = entry.label ? entry.label : "";
    const std::string key = entry.key ? entry.key : "";
    switch (entry.kind) {
    case MenuKind::Title: return gui::MenuEntry::title(label);
    case MenuKind::Item:
        if (entry.flags & MenuCheckItem)
            return gui::MenuEntry::check_item_entry(label, key, entry.return_id);
        return gui::MenuEntry::item(label, key, entry.return_id);
    case MenuKind::Separator: return gui::MenuEntry::separator();
    case MenuKind::End: break;
    }
    return gui::MenuEntry::end();
}

}  // namespace

// Converts every table entry in order, including the end entry and anything after it, before
// handing the list to from_table.
std::unique_ptr<gui::MenuStrip> make_menu_strip(std::span<const MenuEntry> table)
{
    std::vector<gui::MenuEntry> entries;
    entries.reserve(table.size());
    for (const MenuEntry& entry : table)
        entries.push_back(model_entry(entry));
    return gui::MenuStrip::from_table(entries);
}

}  // namespace tivaro
