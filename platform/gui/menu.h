#pragma once
// Menus: a menu strip of menus of items, made from a table, for a window's menu bar or an
// area's context menu.
//
// Command keys are Ctrl here. A key is one character and its case counts: where both cases of
// a letter are command keys in one strip ("p" and "P"), the lower case is Ctrl+key and the
// upper case Ctrl+Shift+key; every other key, upper case included ("Q", "N", digits, "?"), is
// Ctrl+key. When two items carry the same key, the first in the table answers to it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/object.h"

namespace tivaro::gui {

// One row of a menu table.
struct MenuEntry {
    enum class Kind { Title, Item, Separator, End };
    Kind kind = Kind::End;
    std::string label;           // UTF-8; for Item, Title
    std::string key;             // command key, one character; empty = none
    bool check_item = false;     // the item shows a check mark
    bool checked = false;        // ... which is on at start
    ReturnId id = ReturnIdNone;  // what choosing the item sends to the input loop

    // Rows for tables.
    static MenuEntry title(std::string label)
    {
        return {Kind::Title, std::move(label), {}, false, false, ReturnIdNone};
    }
    static MenuEntry item(std::string label, std::string key, ReturnId id)
    {
        return {Kind::Item, std::move(label), std::move(key), false, false, id};
    }
    static MenuEntry check_item_entry(std::string label, std::string key, ReturnId id, bool checked = false)
    {
        return {Kind::Item, std::move(label), std::move(key), true, checked, id};
    }
    static MenuEntry separator() { return {Kind::Separator, {}, {}, false, false, ReturnIdNone}; }
    static MenuEntry end() { return {Kind::End, {}, {}, false, false, ReturnIdNone}; }
};

// A menu item (or a separator bar). Choosing it queues its return ID directly, without a
// notification; a check item flips its check mark first. Attributes: Contents (label),
// CommandKey, CheckItem, Checked, Disabled.
class MenuItem : public Object {
public:
    MenuItem(const MenuEntry& entry);
    ObjectKind kind() const override { return ObjectKind::MenuItem; }

    bool separator() const { return separator_; }
    const std::string& label() const { return get_text(Attr::Contents); }
    const std::string& key() const { return get_text(Attr::CommandKey); }
    bool check_item() const { return get_int(Attr::CheckItem) != 0; }
    bool checked() const { return get_int(Attr::Checked) != 0; }
    void set_checked(bool on, SetMode mode = SetMode::Notify) { set(Attr::Checked, on ? 1 : 0, mode); }
    ReturnId return_id() const { return id_; }

    // What the user's choice does: flips a check item, then queues the return ID.
    void choose();

private:
    bool separator_;
    ReturnId id_;
};

// A menu of the strip: its title and items.
class Menu : public Object {
public:
    explicit Menu(std::string title);
    ObjectKind kind() const override { return ObjectKind::Menu; }
    const std::string& title() const { return get_text(Attr::Title); }
    MenuItem* add(const MenuEntry& entry);
    std::vector<MenuItem*> items() const;
};

// The chord that calls a command key: a key (a lower-case letter or another character) with
// Ctrl, and Shift where the rule above asks for it.
struct KeyChord {
    char32_t key = 0;
    bool shift = false;
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

class MenuStrip : public Object {
public:
    MenuStrip() = default;
    // Builds the strip from a table: a Title starts a menu, Items and Separators go into it,
    // End (or the end of the span) stops.
    static std::unique_ptr<MenuStrip> from_table(std::span<const MenuEntry> table);
    ObjectKind kind() const override { return ObjectKind::MenuStrip; }

    Menu* add(std::string title);
    std::vector<Menu*> menus() const;
    std::vector<MenuItem*> items() const;

    // The chord of an item's command key in this strip (none for an item without a key).
    std::optional<KeyChord> chord(const MenuItem& item) const;
    // The item that a chord calls, or null (disabled items included; the caller decides).
    MenuItem* item_for(KeyChord wanted) const;
    // The first item with this label (escapes and all), or null.
    MenuItem* find(std::string_view label) const;
};

}  // namespace tivaro::gui
