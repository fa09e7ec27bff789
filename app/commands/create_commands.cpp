#include "app/commands/create_commands.h"

#include <array>

#include "app/commands/dispatch.h"
#include "app/commands/new_object.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/panel_attributes.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

constexpr Rgb White = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
constexpr Rgb Black = {0, 0, 0};

// A kind that waits, after its command, to be dragged out or entered on the canvas.
struct ArmedKind {
    CommandId command;
    const char* type_word;
    const char* text;
    const char* path;
    float start;  // x, y, extent_x, extent_y: -1 marks "not yet placed"; 0 for a polyline
    float size;   // width and height
    bool white_fill;
    int marked;
};

constexpr std::array<ArmedKind, 6> ArmedKinds = {{
    {CommandId::AddText, "text", "Text", "-", -1.0f, 1.0f, true, -1},
    {CommandId::AddLine, "line", "", "-", -1.0f, 1.0f, false, 0},
    {CommandId::AddRectangle, "rechteck", "", "-", -1.0f, 1.0f, true, 0},
    {CommandId::AddCircle, "kreis", "", "-", -1.0f, 1.0f, true, 0},
    {CommandId::AddEllipse, "elipse", "", "-", -1.0f, 1.0f, true, 0},
    {CommandId::AddPolyline, "poly", "", PointListPlaceholder, 0.0f, 0.0f, true, 0},
}};

// Box sizes of the custom-shape kinds 0..14 (width, height).
constexpr std::array<std::array<float, 2>, 15> ShapeBoxes = {{
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {100, 100},
    {200, 100},  // callout
    {200, 100},  // left arrow
    {100, 200},  // up arrow
    {200, 100},  // left-right arrow
    {100, 100},  // heart
}};

// The chooser's buttons send the kinds' commands in the order of the kinds.
static_assert(command_in_run(CommandId::AddStar4, static_cast<int>(ShapeBoxes.size()) - 1) == CommandId::AddHeart);

void open_window(gui::Window* window, bool open)
{
    if (window == nullptr) {
        return;
    }
    if (open) {
        window->open();
    } else {
        window->close();
    }
}

// Whether a new object may be added now: not while another waits for placement, and not into a
// full table, which the requester of the table says.
bool may_add(Program& program)
{
    if (program.ed.PendingPlacement) {
        return false;
    }
    if (program.doc.ObjectCount >= MaxObjects) {
        append_new_object(program.gadgets.main, program.doc);  // refuses, with its requester
        return false;
    }
    return true;
}

// A record at the table's end with the defaults every new object starts from; its index.
int append_with_defaults(Program& program)
{
    const int index = append_new_object(program.gadgets.main, program.doc);
    write_common_defaults(program.doc, program.doc.ObjectTable[index]);
    return index;
}

// The new object in the attribute panel and on the page, drawn with selected selected.
void show_new_object(Program& program, int index, int selected)
{
    show_object_properties(program.gadgets, program.doc, program.panel, index);
    show_page(program.page_view(), selected);
}

void arm(Program& program, const ArmedKind& kind)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    doc.SelectedObject = 0;
    if (!may_add(program)) {
        return;
    }
    show_object_window(g, program.preferences.KeepToolWindows);
    ed.PlacementPhase = false;
    ed.PendingPlacement = true;
    const int index = append_with_defaults(program);
    ObjectRecord& r = doc.ObjectTable[index];
    if (g.main.MainWindow != nullptr) {
        g.main.MainWindow->set_pointer(gui::PointerShape::Drawing);
    }
    const bool polyline = kind.command == CommandId::AddPolyline;
    if (polyline) {
        ed.PolylinePointCount = 0;
        show_canvas_bubble(g.main.Canvas, bubble_texts::PolylineStart, -40, 350);
        if (g.polyline.CreatePolylineButton != nullptr) {
            g.polyline.CreatePolylineButton->set_disabled(true);
        }
        ed.MouseX = 0.0f;
        ed.MouseY = 0.0f;
    }
    set_text(r.type_word, kind.type_word);
    set_text(r.text_content, kind.text);
    set_text(r.path, kind.path);
    r.x = r.y = kind.start;
    r.extent_x = r.extent_y = kind.start;
    r.width = r.height = kind.size;
    r.fill_rgb = kind.white_fill ? White : Black;
    r.marked = kind.marked;
    if (kind.command == CommandId::AddText) {
        // Framed dashed while it is typed, until the canvas has placed it.
        ed.TextEditMode = true;
        doc.PlainTextLines = false;
    }
    take_panel_attributes(g, doc);
    show_new_object(program, index, 0);
    if (polyline) {
        open_window(g.polyline.PolylineWindow, true);
    }
}

// A magnet line is placed at once, 10 points wide across the whole page, and not selected.
void add_magnet_line(Program& program, bool vertical)
{
    Document& doc = program.doc;
    doc.SelectedObject = 0;
    if (!may_add(program)) {
        return;
    }
    show_object_window(program.gadgets, program.preferences.KeepToolWindows);
    const int index = append_with_defaults(program);
    ObjectRecord& r = doc.ObjectTable[index];
    set_text(r.type_word, vertical ? type_words::MagnetV : type_words::MagnetH);
    set_text(r.text_content, "-");
    set_text(r.path, "-");
    const float across = static_cast<float>(vertical ? doc.PageHeight : doc.PageWidth) / r.scale;
    r.x = vertical ? 100.0f : 5.0f;
    r.y = vertical ? 5.0f : 100.0f;
    r.width = r.extent_x = vertical ? 10.0f : across;
    r.height = r.extent_y = vertical ? across : 10.0f;
    r.fill_rgb = Black;
    take_panel_attributes(program.gadgets, doc);
    show_new_object(program, index, 0);
}

void open_shape_chooser(Gadgets& g, const Preferences& preferences)
{
    show_object_window(g, preferences.KeepToolWindows);
    open_window(g.shapes.ShapeChooserWindow, true);
}

}  // namespace

void create_custom_shape(Program& program, int kind)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    if (kind < 0 || kind >= static_cast<int>(ShapeBoxes.size()) || !may_add(program)) {
        return;
    }
    open_window(g.shapes.ShapeChooserWindow, false);
    const int index = append_with_defaults(program);
    ed.PlacementPhase = !ed.PlacementPhase;
    ObjectRecord& r = doc.ObjectTable[index];
    set_text(r.path, "-");
    r.x = 100.0f;
    r.y = 100.0f;
    r.fill_rgb = White;
    r.gradient_rgb1 = Black;
    r.gradient_rgb2 = White;
    set_text(r.type_word, type_words::CustomShape);
    take_panel_attributes(g, doc);
    r.shape_kind = kind;
    r.width = ShapeBoxes[static_cast<std::size_t>(kind)][0];
    r.height = ShapeBoxes[static_cast<std::size_t>(kind)][1];
    r.page = doc.CurrentPage;
    doc.SelectedObject = index;
    show_new_object(program, index, doc.SelectedObject);
}

void plug_create_commands(Program& program)
{
    for (const ArmedKind& kind : ArmedKinds) {
        program.commands.plug(kind.command, [&program, &kind] { arm(program, kind); });
    }
    program.commands.plug(CommandId::AddVerticalMagnetLine, [&program] { add_magnet_line(program, true); });
    program.commands.plug(CommandId::AddHorizontalMagnetLine, [&program] { add_magnet_line(program, false); });
    program.commands.plug(CommandId::OpenShapeChooser,
                          [&program] { open_shape_chooser(program.gadgets, program.preferences); });
    program.commands.plug(CommandId::CloseShapeChooser,
                          [&program] { open_window(program.gadgets.shapes.ShapeChooserWindow, false); });
    for (int kind = 0; kind < static_cast<int>(ShapeBoxes.size()); ++kind) {
        program.commands.plug(command_in_run(CommandId::AddStar4, kind),
                              [&program, kind] { create_custom_shape(program, kind); });
    }
}

}  // namespace tivaro
