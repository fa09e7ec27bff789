/*
 * Builds the "Attribute" window's object list from the document's record table and shows the
 * selected record's flags, sliders, unit and geometry beside it. refresh_object_list drives this
 * after a render: it enables the panel and then, only if the window is open and both list gadgets
 * exist, rebuilds the rows into PanelState::ObjectListRows. The list gadget receives one entry per
 * row plus the positions of the marked rows. The display hook and record_of_row read the rows back
 * by position, so rows and list entries are kept at the same length and order. Choosing a row maps
 * it back to a record, which becomes the document's selection.
 */
#include "app/panel/object_list.h"
#include "app/panel/panel_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <strings.h>

#include "app/panel/attribute_bindings.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/catalog.h"
#include "app/windows/gadgets.h"
#include "canvas/drag.h"
#include "canvas/hit_test.h"
#include "canvas/numbers.h"
#include "canvas/show_page.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/units.h"
#include "core/working_size.h"

namespace tivaro {

namespace {

using gui::Quiet;

// The kinds whose selection moves the position sliders, and whether the scale slider follows
// too; every word found counts.
struct SliderKind {
    ObjectKind kind;
    bool scale;
};
// The scale slider is set if any matching entry has scale true. A record that is only a cell
// anchor or a magnet keeps the previous scale shown.
constexpr SliderKind SliderKinds[] = {
    {ObjectKind::CellAnchor, false}, {ObjectKind::Text, true},     {ObjectKind::Picture, true},
    {ObjectKind::MagnetV, false},    {ObjectKind::MagnetH, false}, {ObjectKind::Line, true},
    {ObjectKind::Rectangle, true},   {ObjectKind::Svg, true},      {ObjectKind::Circle, true},
    {ObjectKind::Ellipse, true},     {ObjectKind::Polyline, true}, {ObjectKind::CustomShape, true},
};

// The kinds whose width and height strings show their extents, and those that show their
// working sizes; every other kind shows none.
constexpr ObjectKinds ExtentKinds = {ObjectKind::Picture,   ObjectKind::Text,   ObjectKind::Line,
                                     ObjectKind::Rectangle, ObjectKind::Circle, ObjectKind::Ellipse};
constexpr ObjectKinds WorkingSizeKinds = {ObjectKind::Polyline, ObjectKind::CustomShape};

// The unit is always passed as a second argument, so a pattern without %s just ignores it. Output
// longer than 63 characters is cut by snprintf.
std::string format(const char* pattern, double value, std::string_view unit = {})
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value, std::string(unit).c_str());
    return text;
}

// For example, 7 gives "7.".
std::string number_dot(int value)
{
    return std::to_string(value) + ".";
}

// Converts points to the unit and prints two decimals followed by the unit text; a value that
// converts to 2.5 in "cm" gives "2.50cm".
std::string length_text(float points, std::string_view unit)
{
    return format("%.2f%s", static_cast<double>(points_to_unit(unit, points)), unit);
}

std::string type_word_text(const ObjectRecord& r)
{
    return to_utf8(text_of(r.type_word));
}

// An index outside 0..TableSize-1 falls back to record 0, so the panel always reads some record.
const ObjectRecord& selected_record(const Document& doc)
{
    const int index = doc.SelectedObject >= 0 && doc.SelectedObject < TableSize ? doc.SelectedObject : 0;
    return doc.ObjectTable[index];
}

// A row is kept only if its record index and every source value match exactly. Any change in x or
// y, the unit or the type word rebuilds it.
bool made_of(const ObjectListRow& row, int index, const ObjectRecord& r, std::string_view unit)
{
    const ObjectListSource& s = row.source;
    return row.record == index && s.x == r.x && s.y == r.y && s.page == r.page && s.type_word == text_of(r.type_word) &&
           s.unit == unit;
}

// Columns are number, type word, x, y and page; record 3 on page 2 gets "3." and "2." in its first
// and last columns. The source keeps the raw values that made_of compares at the next refresh.
ObjectListRow make_row(int index, const ObjectRecord& r, std::string_view unit)
{
    return {{number_dot(index), type_word_text(r), length_text(r.x, unit), length_text(r.y, unit), number_dot(r.page)},
            index,
            {r.x, r.y, r.page, std::string(text_of(r.type_word)), std::string(unit)}};
}

// The rows are made here and handed to the list in one step; its entries carry no texts of
// their own (the display hook shows the panel's ObjectListRows), apart from the title entry's type word.
// A row whose object shows the same values as at the last refresh is kept as it was: a drag
// step on a full page changes one row.
void rebuild_list(const Gadgets& g, const Document& doc, PanelState& panel, const ObjectRecord& selected,
                  std::string_view unit)
{
    // Set quietly, so showing the type word is not taken as a choice from the list.
    g.attribute.ObjectListPopup->string().set_contents(type_word_text(selected), Quiet);

    // Prefix placed before the number, X and Y titles. The name and page titles come from the
    // catalog without it.
    const std::string on = "\x1b"
                           "c\x1b"
                           "b\x1b"
                           "u";
    std::vector<ObjectListRow> rows;
    // One slot per record plus the title row; deleted records make this an upper bound.
    rows.reserve(static_cast<std::size_t>(doc.ObjectCount) + 1);
    rows.push_back(
        {{on + "Nr.", get_string(TextId::ListNameColumn), on + "X", on + "Y", get_string(TextId::ListPageColumn)},
         0,
         {}});
    // Entry 0 holds the type word. Each object row adds an empty entry, whose texts come from the
    // display hook.
    std::vector<std::string> entries{type_word_text(selected)};
    // Holds row positions rather than record indices. For example, with record 1 deleted and
    // record 2 marked, the position stored is 1.
    std::set<int> marked;
    // The rows stand for their records in index order, as the last ones did.
    std::size_t last = 1;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& r = doc.ObjectTable[i];
        if (r.deleted != 0) {
            continue;
        }
        if (r.marked == 1) {
            marked.insert(static_cast<int>(rows.size()));
        }
        // Old and new rows are both in ascending record order, so one cursor walks the old rows
        // once. It starts at 1 to skip the old title row and steps over rows of records below i,
        // such as deleted ones.
        while (last < panel.ObjectListRows.size() && panel.ObjectListRows[last].record < i) {
            ++last;
        }
        if (last < panel.ObjectListRows.size() && made_of(panel.ObjectListRows[last], i, r, unit)) {
            // The old row is moved, not copied. The old vector is replaced two lines below, so
            // moved-from rows are never read.
            rows.push_back(std::move(panel.ObjectListRows[last]));
        } else {
            rows.push_back(make_row(i, r, unit));
        }
        entries.emplace_back();
    }
    panel.ObjectListRows = std::move(rows);
    // The entries and marked positions are handed over in one quiet call, sized to match the rows
    // just stored.
    g.attribute.ObjectList->set_rows(std::move(entries), std::move(marked), Quiet);
}

void show_sliders(const Gadgets& g, EditorState& ed, const ObjectRecord& r)
{
    const ObjectKinds kinds = kinds_of(r);
    for (const SliderKind& kind : SliderKinds) {
        if (!kinds.has(kind.kind)) {
            continue;
        }
        // Any matching kind puts the editor in its placement phase; a kind with no entry leaves
        // PlacementPhase unchanged.
        ed.PlacementPhase = true;
        if (kind.scale && g.attribute.transformation.ScaleSlider != nullptr) {
            // Scale is shown in percent, so a scale of 1.25 shows 125.
            g.attribute.transformation.ScaleSlider->set_value(truncate_to_int(r.scale * 100.0f), Quiet);
        }
        if (g.attribute.transformation.ObjectXSlider != nullptr) {
            g.attribute.transformation.ObjectXSlider->set_value(truncate_to_int(r.x), Quiet);
        }
        if (g.attribute.transformation.ObjectYSlider != nullptr) {
            g.attribute.transformation.ObjectYSlider->set_value(truncate_to_int(r.y), Quiet);
        }
    }
    // The angle is set for every record, whatever its kind. The editing state keeps the value as a
    // float, while the slider receives an integer.
    ed.AngleSliderValue = fold_angle_once(r.angle);
    if (g.attribute.transformation.AngleSlider != nullptr) {
        g.attribute.transformation.AngleSlider->set_value(truncate_to_int(ed.AngleSliderValue), Quiet);
    }
}

void show_unit(const Gadgets& g, std::string_view unit)
{
    if (g.settings.UnitCycle == nullptr) {
        return;
    }
    const char* const units[] = {"cm", "inch", "pt"};
    // Matching is by substring, checked in this order. A unit text containing none of the three
    // leaves the cycle unchanged.
    for (int i = 0; i < 3; ++i) {
        if (unit.find(units[i]) != std::string_view::npos) {
            g.settings.UnitCycle->set_active(i, Quiet);
        }
    }
}

void show_geometry(const Gadgets& g, const ObjectRecord& r, std::string_view unit)
{
    const ObjectKinds kinds = kinds_of(r);
    // Only the shown strings are shifted, by 5 points along the magnet's axis; the record is not
    // changed.
    const float x = kinds.has(ObjectKind::MagnetV) ? r.x + 5.0f : r.x;
    const float y = kinds.has(ObjectKind::MagnetH) ? r.y + 5.0f : r.y;
    std::string width;
    std::string height;
    const WorkingSize size = kinds_working_size(r);
    // Extents and working sizes are both multiplied by the record's scale, so an extent of 100 at
    // scale 0.5 shows 50 points. Kinds in neither set leave width and height empty, which clears
    // their strings.
    if (kinds.has_any(ExtentKinds)) {
        width = length_text(size.extent_x * r.scale, unit);
        height = length_text(size.extent_y * r.scale, unit);
    }
    if (kinds.has_any(WorkingSizeKinds)) {
        width = length_text(size.width * r.scale, unit);
        height = length_text(size.height * r.scale, unit);
    }
    // A missing string gadget skips only its own text. The angle here is r.angle with two
    // decimals, not the value held for the slider.
    const std::pair<gui::StringGadget*, std::string> strings[] = {
        {g.attribute.info.ObjectXString, length_text(x, unit)},
        {g.attribute.info.ObjectYString, length_text(y, unit)},
        {g.attribute.info.ObjectWidthString, width},
        {g.attribute.info.ObjectHeightString, height},
        {g.attribute.info.ObjectAngleString, format("%.2f\xc2\xb0", static_cast<double>(r.angle))},
    };
    for (const auto& [string, text] : strings) {
        if (string != nullptr) {
            string->set_contents(text, Quiet);
        }
    }
    // Each binding with a length string shows its integer record field as a length in the
    // document's unit.
    for (const AttributeBinding& row : attribute_bindings()) {
        if (row.length_string != nullptr && row.length_string(g) != nullptr) {
            row.length_string(g)->set_contents(length_text(static_cast<float>(r.*row.whole), unit), Quiet);
        }
    }
}

}  // namespace

void refresh_object_list(const Gadgets& g, const Document& doc, EditorState& ed, PanelState& panel)
{
    // Runs first, and even while the window is closed, so enabling follows the selection
    // regardless.
    enable_property_gadgets(g, panel, doc.SelectedObject);
    if (g.attribute.AttributeWindowOpen != 1 || g.attribute.ObjectListPopup == nullptr ||
        g.attribute.ObjectList == nullptr) {
        return;
    }
    const ObjectRecord& selected = selected_record(doc);
    // Record 0 carries the document's unit. Every length is printed in it, and a change of unit
    // makes made_of rebuild every row.
    const std::string_view unit = text_of(doc.ObjectTable[0].unit);
    rebuild_list(g, doc, panel, selected, unit);
    if (g.attribute.transformation.LockedCheckmark != nullptr) {
        g.attribute.transformation.LockedCheckmark->set_selected(selected.locked == 1, Quiet);
    }
    if (g.attribute.transformation.AllPagesCheckmark != nullptr) {
        g.attribute.transformation.AllPagesCheckmark->set_selected(selected.all_pages == 1, Quiet);
    }
    show_sliders(g, ed, selected);
    show_unit(g, unit);
    show_geometry(g, selected, unit);
}

void select_marked_rows(const Gadgets& g, const Document& doc, const PanelState& panel)
{
    if (g.attribute.ObjectList == nullptr) {
        return;
    }
    // Walks only as far as both the rows and the list's entries reach. Rows whose records are out
    // of range, deleted or unmarked are skipped, and selected rows are never cleared.
    for (int row = 1; row < static_cast<int>(panel.ObjectListRows.size()) && row < g.attribute.ObjectList->count();
         ++row) {
        const int i = panel.ObjectListRows[row].record;
        if (i >= 1 && i <= doc.ObjectCount && doc.ObjectTable[i].deleted == 0 && doc.ObjectTable[i].marked == 1) {
            g.attribute.ObjectList->select(row, gui::List::Select::On, Quiet);
        }
    }
}

int record_of_row(const PanelState& panel, int row)
{
    // The title row and any out-of-range row give 0; both callers here treat 0 as no object.
    if (row < 1 || row >= static_cast<int>(panel.ObjectListRows.size())) {
        return 0;
    }
    return panel.ObjectListRows[row].record;
}

std::vector<std::string> object_list_display(const PanelState& panel, int position, std::string_view)
{
    // A position with no row gets five empty columns. The entry text is not used.
    if (position < 0 || position >= static_cast<int>(panel.ObjectListRows.size())) {
        return std::vector<std::string>(5);
    }
    const auto& columns = panel.ObjectListRows[position].columns;
    return {columns.begin(), columns.end()};
}

bool activate_entry_of_string(gui::PopObject& popup)
{
    gui::List& list = gui::list_of(popup);
    const std::string& text = popup.string().contents();
    // If no entry matches, found stays -1 and is passed on as the active entry. The function
    // always returns true, so the pop-up always opens.
    int found = -1;
    for (int i = 0; i < list.count(); ++i) {
        if (::strcasecmp(list.entry(i).c_str(), text.c_str()) == 0) {
            found = i;
            break;
        }
    }
    list.set_active(found, Quiet);
    return true;
}

void give_popup_list_the_keyboard(gui::PopObject& popup)
{
    // A pop-up whose object has no window yet is left alone.
    if (gui::Window* window = popup.object().window()) {
        window->set_default_object(&popup.object());
    }
}

bool object_popup_string_to_list(gui::PopObject& popup)
{
    return activate_entry_of_string(popup);
}

void object_popup_list_to_string(const Gadgets& g, Document& doc, PageView* view, EditorState& ed, PanelState& panel,
                                 gui::PopObject& popup)
{
    // The title row and no choice both map to record 0 and end here.
    const int row = gui::list_of(popup).active();
    const int record = record_of_row(panel, row);
    if (record <= 0) {
        return;
    }
    // The choice is the user's: it selects its object even when its type word is the one the
    // string shows already (and so the string does not change).
    popup.string().set_contents(panel.ObjectListRows[row].columns[1], Quiet);
    choose_listed_object(g, doc, view, ed, panel);
}

void object_popup_window(gui::PopObject& popup)
{
    give_popup_list_the_keyboard(popup);
}

void choose_listed_object(const Gadgets& g, Document& doc, PageView* view, EditorState& ed, PanelState& panel)
{
    if (g.attribute.ObjectList == nullptr || g.attribute.ObjectListPopup == nullptr) {
        return;
    }
    const int record = record_of_row(panel, g.attribute.ObjectList->active());
    // A row whose record lies outside 1..ObjectCount selects nothing.
    if (record <= 0 || record > doc.ObjectCount) {
        return;
    }
    // The selection is set first, because taking the block group, showing the panel and showing
    // the page all read it.
    doc.SelectedObject = record;
    take_block_group_from_selection(doc, ed);
    show_object_properties(g, doc, panel, doc.SelectedObject);
    // Set quietly, so the new string is not taken as another choice.
    g.attribute.ObjectListPopup->string().set_contents(type_word_text(doc.ObjectTable[record]), Quiet);
    show_page(view, doc.SelectedObject);
}

void close_object_popup(const Gadgets& g)
{
    if (g.attribute.ObjectListPopup != nullptr) {
        g.attribute.ObjectListPopup->close(true);
    }
}

}  // namespace tivaro
