/*
 * Keeps a list's rows in the Entries attribute and its cursor row in Active, with the selected
 * rows held apart in a set that is not an attribute. normalise turns any Active outside the rows
 * into -1. after_change prunes the selection whenever Entries changes, so neither can point past
 * the last row. Changes of the selection are announced as RowSelection, with an origin that
 * follows the set mode. Listview adopts its list as its child.
 */
#include "platform/gui/list.h"

#include <algorithm>

namespace tivaro::gui {

List::List()
{
    init(Attr::Entries, std::vector<std::string>());
    init(Attr::Active, -1);
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::InputList));
}

const std::string& List::entry(int position) const
{
    // A position outside the rows gets one shared empty string, so callers can hold a reference
    // without checking bounds.
    static const std::string none;
    const auto& all = entries();
    return position >= 0 && position < count() ? all[static_cast<std::size_t>(position)] : none;
}

Value List::normalise(Attr attr, Value value) const
{
    if (attr == Attr::Active) {
        const auto row = as_int(value);
        // Checked against the current count: setting Active to 5 on a list of three rows leaves no
        // active row.
        return row >= 0 && row < count() ? row : std::int64_t{-1};
    }
    return value;
}

void List::after_change(Attr attr, Origin /*origin*/)
{
    // Rows that are gone cannot stay selected.
    if (attr == Attr::Entries)
        std::erase_if(selected_, [this](int row) { return row >= count(); });
}

void List::insert(std::string entry, int position, SetMode mode)
{
    // Example: on a list of 5 rows, a position of -1 (Bottom) or of 7 inserts at 5, after the last
    // row.
    const int at = position < 0 || position > count() ? count() : position;
    // The vector is taken out of the attribute and moved back, so the rows are not copied; if the
    // attribute holds no vector, the list starts empty.
    Value taken = take(Attr::Entries);
    auto* held = std::get_if<std::vector<std::string>>(&taken);
    std::vector<std::string> rows = held ? std::move(*held) : std::vector<std::string>();
    rows.insert(rows.begin() + at, std::move(entry));

    // Rows at or after the new one move down by one, and their marks with them.
    std::set<int> moved;
    // Inserting at 2 with rows 1 and 3 selected leaves rows 1 and 4 selected. The marks move
    // before Entries is set, so the pruning in after_change sees the new count.
    for (int row : selected_)
        moved.insert(row >= at ? row + 1 : row);
    selected_ = std::move(moved);
    // Read before Entries grows, and moved after it, since normalise checks against the new count:
    // active row 4 of 5, with a row inserted at 4, becomes 5 of 6. An Active of -1 never moves.
    const int old_active = active();
    set(Attr::Entries, std::move(rows), mode);
    if (old_active >= at)
        set(Attr::Active, old_active + 1, mode);
}

void List::clear(SetMode mode)
{
    // RowSelection is announced only if rows were selected, and after Active and Entries, so
    // listeners see the empty list.
    const bool had_selection = !selected_.empty();
    selected_.clear();
    set(Attr::Active, -1, mode);
    set(Attr::Entries, std::vector<std::string>(), mode);
    if (had_selection)
        announce(Attr::RowSelection, mode == SetMode::Quiet ? Origin::ProgramQuiet : Origin::Program);
}

void List::set_rows(std::vector<std::string> rows, std::set<int> selected, SetMode mode)
{
    const Origin origin = mode == SetMode::Quiet ? Origin::ProgramQuiet : Origin::Program;
    const int row_count = static_cast<int>(rows.size());
    // Example: with 3 rows, a selection of {-1, 1, 5} keeps only 1.
    std::erase_if(selected, [row_count](int row) { return row < 0 || row >= row_count; });
    const bool selection_changed = selected != selected_;
    selected_ = std::move(selected);
    set(Attr::Active, -1, mode);
    // When set returns false, as it does for the same entries, Entries is still announced, so the
    // rows are shown anew.
    if (!set(Attr::Entries, std::move(rows), mode))
        announce(Attr::Entries, origin);
    if (selection_changed)
        announce(Attr::RowSelection, origin);
}

void List::select(int position, Select how, SetMode mode)
{
    if (position < 0 || position >= count())
        return;
    const bool was = is_selected(position);
    // Toggle flips the current mark. A request that matches the current state announces nothing.
    const bool now = how == Select::On ? true : how == Select::Off ? false : !was;
    if (was == now)
        return;
    if (now)
        selected_.insert(position);
    else
        selected_.erase(position);
    announce(Attr::RowSelection, mode == SetMode::Quiet ? Origin::ProgramQuiet : Origin::Program);
}

void List::select_all(Select how, SetMode mode)
{
    // Announces once for each row whose mark changes, not once for the whole list.
    for (int row = 0; row < count(); ++row)
        select(row, how, mode);
}

int List::column_count() const
{
    const std::string& format = get_text(Attr::ColumnFormat);
    if (format.empty())
        return 1;
    // Example: "A,B" has one comma and so two columns.
    return static_cast<int>(std::count(format.begin(), format.end(), ',')) + 1;
}

std::vector<std::string> List::columns(int position) const
{
    // Without a hook a row shows its entry as a single column, whatever column_count says.
    if (display_hook_)
        return display_hook_(position, entry(position));
    return {entry(position)};
}

Listview::Listview(std::unique_ptr<List> list, bool input)
{
    init(Attr::ListInput, input ? 1 : 0);
    // adopt takes ownership of the list as the view's child; list_ points at the adopted object.
    list_ = static_cast<List*>(adopt(std::move(list)));
}

}  // namespace tivaro::gui
