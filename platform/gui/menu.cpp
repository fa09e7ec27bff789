/*
 * Builds menu strips from tables and maps command keys to items. Items keep their label, key and
 * check state as attributes, Menu and MenuStrip hold only children, and items() flattens a strip
 * in table order. chord derives an item's Ctrl chord from its own key and the other keys of the
 * strip. item_for and find walk items() in order, so the first match answers.
 */
#include "platform/gui/menu.h"

#include <cctype>

#include "platform/gui/application.h"

namespace tivaro::gui {

MenuItem::MenuItem(const MenuEntry& entry) : separator_(entry.kind == MenuEntry::Kind::Separator), id_(entry.id)
{
    init(Attr::Contents, entry.label);
    init(Attr::CommandKey, entry.key);
    init(Attr::CheckItem, entry.check_item ? 1 : 0);
    // Checked starts on only for a check item: a plain item whose entry has checked set starts
    // unchecked.
    init(Attr::Checked, entry.check_item && entry.checked ? 1 : 0);
}

void MenuItem::choose()
{
    // A separator changes nothing and queues no return ID.
    if (separator_)
        return;
    // The mark is flipped through user_set before the ID is queued, so whoever reads the ID sees
    // the new state.
    if (check_item())
        user_set(Attr::Checked, checked() ? 0 : 1);
    // An item with no application only flips its mark.
    if (Application* app = application())
        app->push_return_id(id_);
}

Menu::Menu(std::string title)
{
    init(Attr::Title, std::move(title));
}

MenuItem* Menu::add(const MenuEntry& entry)
{
    return static_cast<MenuItem*>(adopt(std::make_unique<MenuItem>(entry)));
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> all;
    // The cast holds as long as a menu's children are added only through add.
    for (const auto& child : children())
        all.push_back(static_cast<MenuItem*>(child.get()));
    return all;
}

std::unique_ptr<MenuStrip> MenuStrip::from_table(std::span<const MenuEntry> table)
{
    auto strip = std::make_unique<MenuStrip>();
    Menu* menu = nullptr;
    for (const MenuEntry& entry : table) {
        if (entry.kind == MenuEntry::Kind::End)
            break;
        if (entry.kind == MenuEntry::Kind::Title)
            menu = strip->add(entry.label);
        else if (menu)
            menu->add(entry);
    }
    return strip;
}

Menu* MenuStrip::add(std::string title)
{
    return static_cast<Menu*>(adopt(std::make_unique<Menu>(std::move(title))));
}

std::vector<Menu*> MenuStrip::menus() const
{
    std::vector<Menu*> all;
    for (const auto& child : children())
        all.push_back(static_cast<Menu*>(child.get()));
    return all;
}

std::vector<MenuItem*> MenuStrip::items() const
{
    std::vector<MenuItem*> all;
    for (Menu* menu : menus()) {
        for (MenuItem* item : menu->items())
            all.push_back(item);
    }
    return all;
}

namespace {

// The single character of a key text; 0 for none or for a key of several bytes other than one
// UTF-8 character (the program's keys are ASCII).
char32_t key_character(const std::string& key)
{
    // Only a key of one byte has a character: "é" takes two bytes in UTF-8, so it gets 0 and no
    // chord.
    return key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
}

}  // namespace

std::optional<KeyChord> MenuStrip::chord(const MenuItem& item) const
{
    const char32_t key = key_character(item.key());
    if (key == 0 || item.separator())
        return std::nullopt;
    // A character that is not an ASCII letter keeps its value without Shift: "?" is Ctrl+?.
    if (key > 0x7F || !std::isalpha(static_cast<int>(key)))
        return KeyChord{key, false};

    const auto lower = static_cast<char32_t>(std::tolower(static_cast<int>(key)));
    const auto upper = static_cast<char32_t>(std::toupper(static_cast<int>(key)));
    bool has_lower = false;
    bool has_upper = false;
    // The scan includes the item itself. Example: with both "p" and "P" as keys, "P" gives p with
    // Shift and "p" gives p without. With only "Q", "Q" gives q without Shift.
    for (const MenuItem* other : items()) {
        const char32_t k = key_character(other->key());
        has_lower = has_lower || k == lower;
        has_upper = has_upper || k == upper;
    }
    // Only where both cases are keys does case decide, through Shift.
    return KeyChord{lower, has_lower && has_upper && key == upper};
}

MenuItem* MenuStrip::item_for(KeyChord wanted) const
{
    for (MenuItem* item : items()) {
        // Of two items with the same chord the earlier in items() answers; disabled items are not
        // skipped.
        if (auto c = chord(*item); c && *c == wanted)
            return item;
    }
    return nullptr;
}

MenuItem* MenuStrip::find(std::string_view label) const
{
    for (MenuItem* item : items()) {
        // The label is compared exactly as stored.
        if (item->label() == label)
            return item;
    }
    return nullptr;
}

}  // namespace tivaro::gui
