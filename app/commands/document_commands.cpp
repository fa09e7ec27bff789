#include "app/commands/document_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/program.h"
#include "app/start_up/catalog.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/error_text.h"

namespace tivaro {

namespace {

constexpr int FirstPage = 1;
constexpr int LastPage = 100;

// "Yes|No" with the catalog text; true only for "Yes".
bool confirmed(TextId question)
{
    return App->request(MainWindow, get_string(TextId::YesNo), get_string(question)) == 1;
}

void refuse(std::initializer_list<std::string_view> lines)
{
    show_error(error_requester_text(lines));
}

// The records a command acts on: the selected block group, or the selected object alone.
void for_each_target(const std::function<void(ObjectRecord&)>& visit)
{
    if (const int group = selected_block_group())
        for_each_group_member(group, visit);
    else if (ObjectRecord* record = selected_record())
        visit(*record);
}

// --- delete

void delete_selected(const Preferences& preferences)
{
    show_tools_window(preferences.KeepToolWindows);
    if (preferences.ConfirmDelete == 1 && !confirmed(TextId::ReallyDelete))
        return;
    if (!selected_record())
        return;
    for_each_target([](ObjectRecord& r) { r.deleted = 1; });
    render_current_page();
}

// --- move to page

void open_move_to_page(const Preferences& preferences)
{
    if (selected_record())
        MoveToPageWindow->open();
    else
        show_tools_window(preferences.KeepToolWindows);
}

void move_to_page(const Preferences& preferences)
{
    const std::optional<long> typed = MoveToPageString->integer();
    if (typed && selected_record()) {
        const int page = static_cast<int>(std::clamp<long>(*typed, FirstPage, LastPage));
        for_each_target([page](ObjectRecord& r) { r.page = page; });
        render_current_page();
    }
    MoveToPageWindow->close();
    show_tools_window(preferences.KeepToolWindows);
}

// --- turning by 45 degrees

void turn_by(float degrees)
{
    ObjectRecord* record = selected_record();
    if (!record || has_type(*record, type_words::Cell))
        return;
    float angle = std::fmod(record->angle + degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    record->angle = angle;
    AngleSlider->set_value(static_cast<int>(angle), gui::SetMode::Quiet);
    render_current_page();
}

void set_flag(std::int32_t ObjectRecord::*flag, int value)
{
    if (ObjectRecord* record = selected_record())
        record->*flag = value;
    render_current_page();
}

// --- duplicate

// The copy of source in a fresh record: moved by 20 points right and down, live, not grabbed or
// fixed, with the document's unit and orientation. Pixels are copied with the record.
void copy_record(const ObjectRecord& source, ObjectRecord& copy)
{
    copy = source;
    copy.x = source.x + 20.0f;
    copy.y = source.y + 20.0f;
    copy.deleted = 0;
    std::copy(std::begin(ObjectTable[0].unit), std::end(ObjectTable[0].unit), std::begin(copy.unit));
    copy.landscape = ObjectTable[0].landscape;
    copy.drag_mode = 0;
    copy.locked = 0;
}

void duplicate_selected(const Preferences& preferences)
{
    ObjectRecord* source = selected_record();
    if (PendingPlacement == 1 || !source)
        return;
    show_tools_window(preferences.KeepToolWindows);
    const int last_source = ObjectCount;
    const int group = selected_block_group();
    int copies = 0;
    if (has_type(*source, type_words::Cell))
        for_each_group_member(group, [&copies](ObjectRecord&) { ++copies; });
    else
        copies = 1;
    if (ObjectCount + copies > MaxObjects) {
        refuse({"The document has no room for the copy."});
        return;
    }
    if (has_type(*source, type_words::Cell)) {
        const int new_group = ++DocPageCount;
        for (int i = 1; i <= last_source; ++i) {
            const ObjectRecord& cell = ObjectTable[static_cast<std::size_t>(i)];
            if (group < 1 || cell_group(cell) != group)
                continue;
            ObjectRecord& copy = ObjectTable[static_cast<std::size_t>(append_object())];
            copy_record(cell, copy);
            set_cell_type_word(copy, new_group, is_anchor_cell(cell));
        }
    } else {
        const int copy = append_object();
        copy_record(ObjectTable[static_cast<std::size_t>(SelectedObject)], ObjectTable[static_cast<std::size_t>(copy)]);
    }
    // The last copy is selected; with no anchor grabbed nothing was copied and the selection stays.
    if (copies > 0)
        SelectedObject = ObjectCount;
    render_current_page();
}

// --- "New..."

// A new object that still waits to be dragged out or entered goes with the old document; left
// waiting, it would keep every later "Add" command from starting.
void give_up_placement()
{
    if (PendingPlacement == 0)
        return;
    PendingPlacement = 0;
    TextEditMode = 0;
    hide_canvas_bubble();
    MainWindow->set_pointer(gui::PointerShape::Normal);
    PolylineWindow->close();
}

void new_document()
{
    if (ObjectCount == 0 || !confirmed(TextId::ReallyNew))
        return;
    give_up_placement();
    renew_document();
    // Nothing of the old document stays selected or grabbed.
    SelectedObject = 0;
    GrabbedBlockGroup = 0;
    show_object_properties(0);
    render_current_page();
}

// --- background of the PNG output

void switch_background()
{
    OpaqueBackground = OpaqueBackground == 1 ? 0 : 1;
}

}  // namespace

void plug_document_commands(Program& program)
{
    const Preferences& preferences = program.preferences;
    plug_handler(CommandId::DeleteSelected, [&preferences] { delete_selected(preferences); });
    plug_handler(CommandId::OpenMoveToPage, [&preferences] { open_move_to_page(preferences); });
    plug_handler(CommandId::MoveToTypedPage, [&preferences] { move_to_page(preferences); });
    plug_handler(CommandId::RotateMinus45, [] { turn_by(-45.0f); });
    plug_handler(CommandId::RotatePlus45, [] { turn_by(45.0f); });
    plug_handler(CommandId::AllPagesOn, [] { set_flag(&ObjectRecord::all_pages, 1); });
    plug_handler(CommandId::AllPagesOff, [] { set_flag(&ObjectRecord::all_pages, 0); });
    plug_handler(CommandId::LockOn, [] { set_flag(&ObjectRecord::locked, 1); });
    plug_handler(CommandId::LockOff, [] { set_flag(&ObjectRecord::locked, 0); });
    plug_handler(CommandId::DuplicateSelected, [&preferences] { duplicate_selected(preferences); });
    plug_handler(CommandId::NewDocument, new_document);
    plug_handler(CommandId::SwitchBackground, switch_background);
}

}  // namespace tivaro
