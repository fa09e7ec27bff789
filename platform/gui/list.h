#pragma once
// Lists of text rows, and the list view that shows one with a scroll bar.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/object.h"

namespace tivaro::gui {

// Rows of text. Each row keeps its own copy of its entry. A display hook, when set, gives the
// columns shown for a row from its position and entry (ColumnFormat tells how many: one column
// per comma-separated part, so "BAR,BAR,BAR,BAR," has five). Active is the cursor row, -1 for
// none; selected rows are a separate set (several may be selected).
class List : public Object {
public:
    using DisplayHook = std::function<std::vector<std::string>(int position, std::string_view entry)>;
    static constexpr int Top = 0;
    static constexpr int Bottom = -1;

    List();
    ObjectKind kind() const override { return ObjectKind::List; }

    int count() const { return static_cast<int>(entries().size()); }
    const std::vector<std::string>& entries() const { return as_list(get(Attr::Entries)); }
    const std::string& entry(int position) const;

    // Inserts a row before position (Top = 0, Bottom = after the last; a position past the end
    // means the end). The active row and the selection keep to their rows.
    void insert(std::string entry, int position = Bottom, SetMode mode = SetMode::Notify);
    // Removes every row; no row stays active or selected.
    void clear(SetMode mode = SetMode::Notify);
    // Replaces every row in one step: the entries, and which of them are selected (positions
    // past the end are dropped); no row stays active. The back end hears of it once, and shows
    // the rows anew even when the entries are the same, since a display hook's texts may have
    // changed.
    void set_rows(std::vector<std::string> rows, std::set<int> selected, SetMode mode = SetMode::Notify);

    int active() const { return static_cast<int>(get_int(Attr::Active)); }
    void set_active(int position, SetMode mode = SetMode::Notify) { set(Attr::Active, position, mode); }

    enum class Select { On, Off, Toggle };
    void select(int position, Select how = Select::On, SetMode mode = SetMode::Notify);
    void select_all(Select how, SetMode mode = SetMode::Notify);
    bool is_selected(int position) const { return selected_.contains(position); }
    const std::set<int>& selected_rows() const { return selected_; }

    void set_display_hook(DisplayHook hook) { display_hook_ = std::move(hook); }
    void set_column_format(std::string format) { set(Attr::ColumnFormat, std::move(format)); }
    int column_count() const;
    // The texts shown in a row's columns (through the display hook, or the entry itself).
    std::vector<std::string> columns(int position) const;

protected:
    Value normalise(Attr attr, Value value) const override;
    void after_change(Attr attr, Origin origin) override;

private:
    std::set<int> selected_;
    DisplayHook display_hook_;
};

// A list view: shows its list (its one child) with a scroll bar. ListInput 0 makes its rows
// not selectable with the mouse: a click on a row chooses it at once, reporting DoubleClick
// with the row as a double click does.
class Listview : public Object {
public:
    explicit Listview(std::unique_ptr<List> list, bool input = true);
    ObjectKind kind() const override { return ObjectKind::Listview; }
    List& list() const { return *list_; }

private:
    List* list_;
};

}  // namespace tivaro::gui
