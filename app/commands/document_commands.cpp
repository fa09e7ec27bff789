/*
 * Handles deleting, moving to a page, turning by 45 degrees, the all-pages and lock flags,
 * duplicating, a new document and the output background, each plugged into program.commands by
 * plug_document_commands. Most commands act on the selected block group if there is one, else on
 * the selected record, through for_each_target, and redraw with show_page afterwards. The handlers
 * capture program members by reference and ask for page_view() each time they run, so a view put
 * in place later is the one drawn. Deleting only marks records, while duplicating appends copies
 * at the table's end and selects the last one.
 */
#include "app/commands/document_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/catalog.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "io/error_text.h"

namespace tivaro {

namespace {

// "Yes|No" with the catalog text; true only for "Yes".
bool confirmed(const MainWindowGadgets& main, TextId question)
{
    // Only an answer of 1, the first button, counts as yes; any other answer is no.
    return main.App->request(main.MainWindow, get_string(TextId::YesNo), get_string(question)) == 1;
}

void refuse(const MainWindowGadgets& main, std::initializer_list<std::string_view> lines)
{
    show_error(main, error_requester_text(lines));
}

// The records a command acts on: the selected block group, or the selected object alone.
void for_each_target(Document& doc, const std::function<void(ObjectRecord&)>& visit)
{
    // A group of 0 means no block group is selected; then only the selected record is visited, and
    // nothing at all when none is selected.
    if (const int group = selected_block_group(doc))
        for_each_group_member(doc, group, visit);
    else if (ObjectRecord* record = selected_record(doc))
        visit(*record);
}

// --- delete

void delete_selected(Gadgets& g, Document& doc, PageView* view, const Preferences& preferences)
{
    // The tools window is shown before the question, even when the answer is no or nothing is
    // selected.
    show_tools_window(g, preferences.KeepToolWindows);
    // The question is asked only when the ConfirmDelete preference is set.
    if (preferences.ConfirmDelete && !confirmed(g.main, TextId::ReallyDelete))
        return;
    if (!selected_record(doc))
        return;
    // Records are only marked deleted, so ObjectCount and every index stay as they were.
    for_each_target(doc, [](ObjectRecord& r) { r.deleted = 1; });
    show_page(view, doc.SelectedObject);
}

// --- move to page

void open_move_to_page(Gadgets& g, Document& doc, const Preferences& preferences)
{
    // Without a selection the window is not opened, and the tools window is shown instead.
    if (selected_record(doc))
        g.info.MoveToPageWindow->open();
    else
        show_tools_window(g, preferences.KeepToolWindows);
}

void move_to_page(Gadgets& g, Document& doc, PageView* view, const Preferences& preferences)
{
    // No value when the string holds no number; then nothing moves and the window just closes.
    const std::optional<long> typed = g.info.MoveToPageString->integer();
    // A page the document cannot have is told, and the window stays for another number.
    if (typed && *typed > LastPage) {
        show_error_over(g.main, g.info.MoveToPageWindow,
                        error_requester_text({"There is no page " + std::to_string(*typed) + ".",
                                              "The pages are numbered from 1 to " + std::to_string(LastPage) + "."}));
        return;
    }
    if (typed && selected_record(doc)) {
        // A typed number below FirstPage moves the targets to FirstPage.
        const int page = static_cast<int>(std::clamp<long>(*typed, FirstPage, LastPage));
        for_each_target(doc, [page](ObjectRecord& r) { r.page = page; });
        show_page(view, doc.SelectedObject);
    }
    // Closed whether or not anything moved.
    g.info.MoveToPageWindow->close();
    show_tools_window(g, preferences.KeepToolWindows);
}

// --- turning by 45 degrees

void turn_by(Gadgets& g, Document& doc, PageView* view, float degrees)
{
    ObjectRecord* record = selected_record(doc);
    // Table cells are never turned.
    if (!record || kinds_of(*record).has(ObjectKind::Cell))
        return;
    // fmod keeps the sign, so 20 - 45 gives -25, which becomes 335; 350 + 45 gives 395, which
    // becomes 35.
    float angle = std::fmod(record->angle + degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    record->angle = angle;
    // The slider follows the record in Quiet mode; the int cast drops any fraction of the angle.
    g.attribute.transformation.AngleSlider->set_value(static_cast<int>(angle), gui::SetMode::Quiet);
    show_page(view, doc.SelectedObject);
}

// Unlike the other commands, only the selected record gets the flag, never its group, and the page
// is redrawn even when nothing is selected.
void set_flag(Document& doc, PageView* view, std::int32_t ObjectRecord::*flag, int value)
{
    if (ObjectRecord* record = selected_record(doc))
        record->*flag = value;
    show_page(view, doc.SelectedObject);
}

// --- duplicate

// The copy of source in a fresh record: moved by 20 points right and down, live, not grabbed or
// fixed, with the document's unit and orientation. Pixels are copied with the record.
void copy_record(const Document& doc, const ObjectRecord& source, ObjectRecord& copy)
{
    // The whole record is copied first and the listed fields are then overwritten.
    copy = source;
    copy.x = source.x + 20.0f;
    copy.y = source.y + 20.0f;
    copy.deleted = 0;
    // Unit and orientation come from record 0, not from the source.
    std::copy(std::begin(doc.ObjectTable[0].unit), std::end(doc.ObjectTable[0].unit), std::begin(copy.unit));
    copy.landscape = doc.ObjectTable[0].landscape;
    copy.drag_mode = DragMode::None;
    copy.locked = 0;
}

void duplicate_selected(Program& program)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    ObjectRecord* source = selected_record(doc);
    // Refused while a new object waits for placement, or when nothing is selected.
    if (program.ed.PendingPlacement || !source)
        return;
    show_tools_window(g, program.preferences.KeepToolWindows);
    // The count before any append, so the loop below visits only the original records and never
    // the copies it adds.
    const int last_source = doc.ObjectCount;
    const int group = selected_block_group(doc);
    const bool cells = kinds_of(*source).has(ObjectKind::Cell);
    int copies = 0;
    if (cells)
        for_each_group_member(doc, group, [&copies](ObjectRecord&) { ++copies; });
    else
        copies = 1;
    // Room for every copy is checked before any is appended, so a table is never copied only in
    // part.
    if (doc.ObjectCount + copies > MaxObjects) {
        refuse(g.main, {"The document has no room for the copy."});
        return;
    }
    if (cells) {
        // The copies' group number is DocPageCount after it is raised by one.
        const int new_group = ++doc.DocPageCount;
        for (int i = 1; i <= last_source; ++i) {
            const ObjectRecord& cell = doc.ObjectTable[static_cast<std::size_t>(i)];
            // With no group selected (group below 1) no cell is copied.
            if (group < 1 || cell_group(cell) != group)
                continue;
            ObjectRecord& copy = doc.ObjectTable[static_cast<std::size_t>(append_object(doc))];
            copy_record(doc, cell, copy);
            // Each copy keeps its source's anchor status, so the new group gets its anchor where
            // the old one had it.
            set_cell_type_word(copy, new_group, is_anchor_cell(cell));
        }
    } else {
        const int copy = append_object(doc);
        copy_record(doc, doc.ObjectTable[static_cast<std::size_t>(doc.SelectedObject)],
                    doc.ObjectTable[static_cast<std::size_t>(copy)]);
    }
    // The last copy is selected; with no anchor grabbed nothing was copied and the selection stays.
    if (copies > 0)
        doc.SelectedObject = doc.ObjectCount;
    // Redrawn with the last copy selected, or with the old selection when nothing was copied.
    show_page(program.page_view(), doc.SelectedObject);
}

// --- "New..."

// A new object that still waits to be dragged out or entered goes with the old document; left
// waiting, it would keep every later "Add" command from starting.
void give_up_placement(Gadgets& g, EditorState& ed)
{
    // Nothing to undo when no new object is waiting.
    if (!ed.PendingPlacement)
        return;
    ed.PendingPlacement = false;
    ed.TextEditMode = false;
    // Hides the canvas bubble, then restores the pointer and closes the polyline window that
    // arming may have opened.
    hide_canvas_bubble(g.main.Canvas);
    g.main.MainWindow->set_pointer(gui::PointerShape::Normal);
    g.polyline.PolylineWindow->close();
}

void new_document(Program& program)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    // An empty document gets no question and stays as it is; a "No" answer also keeps everything.
    if (doc.ObjectCount == 0 || !confirmed(g.main, TextId::ReallyNew))
        return;
    // Done before renew_document, so the editing state no longer waits for a record of the old
    // document.
    give_up_placement(g, program.ed);
    renew_document(doc);
    // Nothing of the old document stays selected or grabbed.
    doc.SelectedObject = 0;
    program.ed.GrabbedBlockGroup = 0;
    // Index 0 leaves the panel showing no object.
    show_object_properties(g, doc, program.panel, 0);
    show_page(program.page_view(), doc.SelectedObject);
}

// --- background of the PNG output

void switch_background(EditorState& ed)
{
    // Each run flips the setting, so two runs restore it.
    ed.OpaqueBackground = !ed.OpaqueBackground;
}

}  // namespace

// The handlers hold references into program, so program must outlive every handler plugged here.
void plug_document_commands(Program& program)
{
    Document& doc = program.doc;
    const Preferences& preferences = program.preferences;
    Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::DeleteSelected, [&g, &doc, &preferences, &program] {
        delete_selected(g, doc, program.page_view(), preferences);
    });
    program.commands.plug(CommandId::OpenMoveToPage,
                          [&g, &doc, &preferences] { open_move_to_page(g, doc, preferences); });
    program.commands.plug(CommandId::MoveToTypedPage, [&g, &doc, &preferences, &program] {
        move_to_page(g, doc, program.page_view(), preferences);
    });
    program.commands.plug(CommandId::RotateMinus45,
                          [&g, &doc, &program] { turn_by(g, doc, program.page_view(), -45.0f); });
    program.commands.plug(CommandId::RotatePlus45,
                          [&g, &doc, &program] { turn_by(g, doc, program.page_view(), 45.0f); });
    program.commands.plug(CommandId::AllPagesOn,
                          [&doc, &program] { set_flag(doc, program.page_view(), &ObjectRecord::all_pages, 1); });
    program.commands.plug(CommandId::AllPagesOff,
                          [&doc, &program] { set_flag(doc, program.page_view(), &ObjectRecord::all_pages, 0); });
    program.commands.plug(CommandId::LockOn,
                          [&doc, &program] { set_flag(doc, program.page_view(), &ObjectRecord::locked, 1); });
    program.commands.plug(CommandId::LockOff,
                          [&doc, &program] { set_flag(doc, program.page_view(), &ObjectRecord::locked, 0); });
    program.commands.plug(CommandId::DuplicateSelected, [&program] { duplicate_selected(program); });
    program.commands.plug(CommandId::NewDocument, [&program] { new_document(program); });
    program.commands.plug(CommandId::SwitchBackground, [&program] { switch_background(program.ed); });
}

}  // namespace tivaro
