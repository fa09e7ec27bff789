/*
 * Loads the stored settings into the program's switches and plugs the Settings window's handlers
 * into the command table. apply_settings reads the check marks and the unit cycle once. After
 * that, each check mark's handler writes the same switch, either through the FlagHandlers table or
 * through its own lambda. settle_pattern_folder hooks the pattern path gadget so the preferences
 * follow every edit. The handlers hold references to the program, its preferences or its gadgets,
 * which must therefore outlive the gadgets and the command table.
 */
#include "app/start_up/settings.h"

#include <array>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/error_text.h"

namespace tivaro {

namespace {

// The entries of the "Dimensioning" cycle, as record 0 keeps the unit.
constexpr std::array<const char*, 3> UnitWords = {"cm", "inch", "pt"};

// Writes the chosen unit word into record 0; for example, entry 1 gives "inch".
void take_unit_from_cycle(const Gadgets& g, Document& doc)
{
    // A missing cycle reads as -1, and any entry outside 0 to 2 leaves the unit as it was.
    const int entry = g.settings.UnitCycle ? g.settings.UnitCycle->active() : -1;
    if (entry >= 0 && entry < static_cast<int>(UnitWords.size()))
        set_text(doc.ObjectTable[0].unit, UnitWords[static_cast<std::size_t>(entry)]);
}

// A missing check mark counts as unticked.
bool checked(const gui::Checkmark* checkmark)
{
    return checkmark && checkmark->selected();
}

void open_palettes(const Gadgets& g)
{
    if (g.tools.ToolsWindow)
        g.tools.ToolsWindow->open();
    if (g.object_palette.ObjectWindow)
        g.object_palette.ObjectWindow->open();
}

void close_palettes(const Gadgets& g)
{
    if (g.tools.ToolsWindow)
        g.tools.ToolsWindow->close();
    if (g.object_palette.ObjectWindow)
        g.object_palette.ObjectWindow->close();
}

void close_settings_window(const Gadgets& g)
{
    if (g.settings.SettingsWindow)
        g.settings.SettingsWindow->close();
}

// "Save" and "Use". A store that cannot be written is said so: the user would otherwise find
// the settings gone at the next start.
void save_settings(const Gadgets& g, gui::SettingsScope scope)
{
    // Without an application nothing is saved and nothing is reported. On a failed save the error
    // is shown first, and the window then closes all the same.
    if (g.main.App && !g.main.App->save_settings(scope)) {
        const auto& places = g.main.App->settings_locations();
        // The error names the persistent store for "Save" and the current store for "Use".
        const std::string where =
            (scope == gui::SettingsScope::CurrentAndPersistent ? places.persistent : places.current).string();
        show_error(g.main, error_requester_text({"The settings could not be written to", where}));
    }
    close_settings_window(g);
}

void redraw(Program& program)
{
    show_page(program.page_view(), program.doc.SelectedObject);
}

// The switches of the program that the check marks set.
bool& hide_ruler(Program& program)
{
    return program.ed.HideRuler;
}
bool& keep_tool_windows(Program& program)
{
    return program.preferences.KeepToolWindows;
}
bool& hide_bubbles(Program& program)
{
    return program.ed.HideBubbles;
}
bool& confirm_quit_switch(Program& program)
{
    return program.preferences.ConfirmQuit;
}
bool& confirm_delete(Program& program)
{
    return program.preferences.ConfirmDelete;
}

// One check-mark handler: the command it answers, the accessor of the switch it sets, the value it
// writes, and whether the page is redrawn afterwards.
struct FlagHandler {
    CommandId command;
    bool& (*flag)(Program&);
    // Written as it stands, so RulerOn and AutoCloseOn write false, because their switches hide
    // the ruler and keep the windows open.
    bool value;
    bool redraw_page;
};

// The check marks whose handlers only set a switch (and perhaps redraw).
const std::array<FlagHandler, 10> FlagHandlers = {{
    {CommandId::RulerOn, hide_ruler, false, true},
    {CommandId::RulerOff, hide_ruler, true, true},
    {CommandId::AutoCloseOn, keep_tool_windows, false, false},
    {CommandId::AutoCloseOff, keep_tool_windows, true, false},
    {CommandId::BubblesOn, hide_bubbles, false, false},
    {CommandId::BubblesOff, hide_bubbles, true, false},
    {CommandId::ConfirmQuitOn, confirm_quit_switch, true, false},
    {CommandId::ConfirmQuitOff, confirm_quit_switch, false, false},
    {CommandId::ConfirmDeleteOn, confirm_delete, true, false},
    {CommandId::ConfirmDeleteOff, confirm_delete, false, false},
}};

}  // namespace

void apply_settings(Program& program)
{
    const Gadgets& g = program.gadgets;
    if (g.main.App)
        g.main.App->load_settings();
    // Every run starts on page 1, and the page number gadget is set to match.
    program.doc.CurrentPage = 1;
    if (g.main.PageNumberGadget)
        g.main.PageNumberGadget->set_contents("1");
    // The ruler and bubble marks mean shown and the auto-close mark means close, so those switches
    // take the inverse. With no gadgets at all, the ruler and bubbles are hidden and the tool
    // windows are kept.
    program.ed.HideRuler = !checked(g.settings.RulerCheckmark);
    program.preferences.AutoOpenToolWindows = checked(g.settings.AutoOpenCheckmark);
    program.preferences.KeepToolWindows = !checked(g.settings.AutoCloseCheckmark);
    program.ed.HideBubbles = !checked(g.settings.BubblesCheckmark);
    take_unit_from_cycle(g, program.doc);
    // No object is selected yet: the attribute panel's object gadgets wait for one.
    enable_property_gadgets(g, program.panel, 0);
}

void settle_pattern_folder(const Gadgets& g, Preferences& preferences, const std::string& program_dir)
{
    // Without the path gadget, the pattern folder stays as it was and nothing is hooked.
    if (!g.settings.PatternPathString)
        return;
    // Only an empty stored path is replaced. The default is written into the gadget so the
    // Settings window shows it.
    if (g.settings.PatternPathString->contents().empty())
        g.settings.PatternPathString->set_contents(program_dir + "/Pattern");
    preferences.PatternFolder = g.settings.PatternPathString->contents();
    // program_dir is copied into the hook because the argument may be a temporary. preferences is
    // held by reference and must outlive the gadget.
    g.settings.PatternPathString->notify(
        gui::Attr::Contents, gui::Trigger::every_change(), [&preferences, program_dir](const gui::Value& value) {
            const std::string& folder = gui::as_text(value);
            // Clearing the field falls back to the default folder, while the gadget itself stays
            // empty.
            preferences.PatternFolder = folder.empty() ? program_dir + "/Pattern" : folder;
        });
}

void plug_settings_handlers(Program& program)
{
    const Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::OpenSettingsWindow, [&g] {
        if (g.settings.SettingsWindow)
            g.settings.SettingsWindow->open();
    });
    program.commands.plug(CommandId::CloseSettingsWindow, [&g] { close_settings_window(g); });
    program.commands.plug(CommandId::SaveSettings,
                          [&g] { save_settings(g, gui::SettingsScope::CurrentAndPersistent); });
    program.commands.plug(CommandId::UseSettings, [&g] { save_settings(g, gui::SettingsScope::Current); });
    // "Cancel" only closes: what was changed in the window stays in force.
    program.commands.plug(CommandId::CancelSettings, [&g] { close_settings_window(g); });

    // h refers to an element of the static table, so the reference stays valid after the loop
    // ends.
    for (const FlagHandler& h : FlagHandlers) {
        program.commands.plug(h.command, [&h, &program] {
            h.flag(program) = h.value;
            if (h.redraw_page)
                redraw(program);
        });
    }
    // Unlike the table's switches, auto-open also acts at once by opening or closing both
    // palettes.
    program.commands.plug(CommandId::AutoOpenOn, [&program] {
        program.preferences.AutoOpenToolWindows = true;
        open_palettes(program.gadgets);
    });
    program.commands.plug(CommandId::AutoOpenOff, [&program] {
        program.preferences.AutoOpenToolWindows = false;
        close_palettes(program.gadgets);
    });
    // Double buffering is not kept in the program; it is only set on the canvas, when there is
    // one.
    program.commands.plug(CommandId::DoubleBufferOn, [&program] {
        if (CanvasClass* canvas = program.gadgets.main.Canvas)
            canvas->set(gui::Attr::DoubleBuffer, 1);
    });
    program.commands.plug(CommandId::DoubleBufferOff, [&program] {
        if (CanvasClass* canvas = program.gadgets.main.Canvas)
            canvas->set(gui::Attr::DoubleBuffer, 0);
    });
    // Reads the newly chosen unit into record 0 and redraws the page.
    program.commands.plug(CommandId::ChooseUnit, [&program] {
        take_unit_from_cycle(program.gadgets, program.doc);
        redraw(program);
    });
}

}  // namespace tivaro
