#include "app/start_up/settings.h"

#include <array>
#include <string>

#include "app/commands/error_requester.h"
#include "app/panel/attribute_panel.h"
#include "app/commands/dispatch.h"
#include "app/windows/gui_objects.h"
#include "app/commands/new_object.h"
#include "canvas/canvas.h"
#include "canvas/bubbles.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/error_text.h"

namespace tivaro {

namespace {

// The entries of the "Dimensioning" cycle, as record 0 keeps the unit.
constexpr std::array<const char*, 3> UnitWords = {"cm", "inch", "pt"};

void take_unit_from_cycle()
{
    const int entry = UnitCycle ? UnitCycle->active() : -1;
    if (entry >= 0 && entry < static_cast<int>(UnitWords.size()))
        set_text(ObjectTable[0].unit, UnitWords[static_cast<std::size_t>(entry)]);
}

bool checked(const gui::Checkmark* checkmark)
{
    return checkmark && checkmark->selected();
}

void open_palettes()
{
    if (ToolsWindow)
        ToolsWindow->open();
    if (ObjectWindow)
        ObjectWindow->open();
}

void close_palettes()
{
    if (ToolsWindow)
        ToolsWindow->close();
    if (ObjectWindow)
        ObjectWindow->close();
}

void close_settings_window()
{
    if (SettingsWindow)
        SettingsWindow->close();
}

// "Save" and "Use". A store that cannot be written is said so: the user would otherwise find
// the settings gone at the next start.
void save_settings(gui::SettingsScope scope)
{
    if (App && !App->save_settings(scope)) {
        const auto& places = App->settings_locations();
        const std::string where = (scope == gui::SettingsScope::CurrentAndPersistent ? places.persistent : places.current).string();
        show_error(error_requester_text({"The settings could not be written to", where}));
    }
    close_settings_window();
}

void redraw()
{
    show_page(SelectedObject);
}

struct FlagHandler {
    CommandId command;
    int* flag;
    int value;
    bool redraw_page;
};

// The check marks whose handlers only set a switch (and perhaps redraw).
const std::array<FlagHandler, 10> FlagHandlers = {{
    {CommandId::RulerOn, &HideRuler, 0, true},
    {CommandId::RulerOff, &HideRuler, 1, true},
    {CommandId::AutoCloseOn, &KeepToolWindows, 0, false},
    {CommandId::AutoCloseOff, &KeepToolWindows, 1, false},
    {CommandId::BubblesOn, &HideBubbles, 0, false},
    {CommandId::BubblesOff, &HideBubbles, 1, false},
    {CommandId::ConfirmQuitOn, &ConfirmQuit, 1, false},
    {CommandId::ConfirmQuitOff, &ConfirmQuit, 0, false},
    {CommandId::ConfirmDeleteOn, &ConfirmDelete, 1, false},
    {CommandId::ConfirmDeleteOff, &ConfirmDelete, 0, false},
}};

}  // namespace

void apply_settings()
{
    if (App)
        App->load_settings();
    CurrentPage = 1;
    if (PageNumberGadget)
        PageNumberGadget->set_contents("1");
    HideRuler = checked(RulerCheckmark) ? 0 : 1;
    AutoOpenToolWindows = checked(AutoOpenCheckmark) ? 1 : 0;
    KeepToolWindows = checked(AutoCloseCheckmark) ? 0 : 1;
    HideBubbles = checked(BubblesCheckmark) ? 0 : 1;
    take_unit_from_cycle();
    // No object is selected yet: the attribute panel's object gadgets wait for one.
    enable_property_gadgets(0);
}

void settle_pattern_folder(const std::string& program_dir)
{
    if (!PatternPathString)
        return;
    if (PatternPathString->contents().empty())
        PatternPathString->set_contents(program_dir + "/Pattern");
    PatternFolder = PatternPathString->contents();
    PatternPathString->notify(gui::Attr::Contents, gui::Trigger::every_change(), [program_dir](const gui::Value& value) {
        const std::string& folder = gui::as_text(value);
        PatternFolder = folder.empty() ? program_dir + "/Pattern" : folder;
    });
}

void plug_settings_handlers()
{
    plug_handler(CommandId::OpenSettingsWindow, [] {
        if (SettingsWindow)
            SettingsWindow->open();
    });
    plug_handler(CommandId::CloseSettingsWindow, close_settings_window);
    plug_handler(CommandId::SaveSettings, [] { save_settings(gui::SettingsScope::CurrentAndPersistent); });
    plug_handler(CommandId::UseSettings, [] { save_settings(gui::SettingsScope::Current); });
    // "Cancel" only closes: what was changed in the window stays in force.
    plug_handler(CommandId::CancelSettings, close_settings_window);

    for (const FlagHandler& h : FlagHandlers) {
        plug_handler(h.command, [&h] {
            *h.flag = h.value;
            if (h.redraw_page)
                redraw();
        });
    }
    plug_handler(CommandId::AutoOpenOn, [] {
        AutoOpenToolWindows = 1;
        open_palettes();
    });
    plug_handler(CommandId::AutoOpenOff, [] {
        AutoOpenToolWindows = 0;
        close_palettes();
    });
    plug_handler(CommandId::DoubleBufferOn, [] {
        if (Canvas)
            Canvas->set(gui::Attr::DoubleBuffer, 1);
    });
    plug_handler(CommandId::DoubleBufferOff, [] {
        if (Canvas)
            Canvas->set(gui::Attr::DoubleBuffer, 0);
    });
    tool_window_seams().show_object_window = [] { show_object_window(KeepToolWindows); };
    tool_window_seams().show_tools_window = [] { show_tools_window(KeepToolWindows); };
    plug_handler(CommandId::ChooseUnit, [] {
        take_unit_from_cycle();
        redraw();
    });
}

}  // namespace tivaro
