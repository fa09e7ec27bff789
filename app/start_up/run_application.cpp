#include "app/start_up/run_application.h"

#include "app/commands/dispatch.h"
#include "app/commands/gui_handlers.h"
#include "app/commands/new_object.h"
#include "app/commands/notifications.h"
#include "app/commands/open_file.h"
#include "app/commands/page_size.h"
#include "app/commands/zoom.h"
#include "app/start_up/build_gui.h"
#include "app/start_up/catalog.h"
#include "app/start_up/font_cache.h"
#include "app/start_up/panel_services.h"
#include "app/start_up/program.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace {

// The tools are looked for once: a path changed later is used by the commands but does not
// change whether the tool counts as present.
void check_tools(Program& program)
{
    const Gadgets& g = program.gadgets;
    const auto path = [](const gui::StringGadget* string) { return string ? string->contents() : std::string(); };
    program.ToolAvailable = find_tools({path(g.settings.LhaPathString), path(g.settings.UnpackerPathString),
                                        path(g.settings.AntiwordPathString), path(g.settings.Svg2pngPathString)});
}

void set_font_buffer_gauge(const Gadgets& g, int percent)
{
    if (g.text.FontBufferGauge)
        g.text.FontBufferGauge->set_current(percent);
}

// The object list's title row is the list's first row; the list's display hook gives its texts.
void add_object_list_title_row(const Gadgets& g)
{
    if (g.attribute.ObjectList && g.attribute.ObjectList->count() == 0)
        g.attribute.ObjectList->insert("", gui::List::Top, gui::SetMode::Quiet);
}

void start_up(Program& program, const std::optional<std::string>& file)
{
    const Gadgets& g = program.gadgets;
    program.preferences.ConfirmQuit = true;
    program.preferences.ConfirmDelete = true;

    if (g.text.FontBufferWindow)
        g.text.FontBufferWindow->open();
    set_font_buffer_gauge(g, 50);
    if (g.main.ZoomPopup)
        g.main.ZoomPopup->string().set_contents("100%");
    apply_settings(program);
    check_tools(program);
    settle_pattern_folder(g, program.preferences, program_directory());
    warm_up_font_cache(program.page_image);
    set_font_buffer_gauge(g, 100);
    set_font_buffer_gauge(g, 0);

    if (g.main.MainWindow)
        g.main.MainWindow->open();
    fill_zoom_list(g.main);
    add_object_list_title_row(g);
    apply_page_size(program.gadgets, program.doc, program.ed);
    if (program.preferences.AutoOpenToolWindows) {
        if (g.tools.ToolsWindow)
            g.tools.ToolsWindow->open();
        if (g.object_palette.ObjectWindow)
            g.object_palette.ObjectWindow->open();
    }
    if (g.text.FontBufferWindow)
        g.text.FontBufferWindow->close();

    show_page(program.page_view(), program.doc.SelectedObject);
    if (file)
        load_file(program.doc, program.ed, program.door_windows(), *file, 0);
}

// The run's GUI and everything that reaches into it, taken down on every way out of the run:
// the main window closed, the application disposed with all its windows (and with them the
// hooks set on its gadgets), the handlers unplugged.
class ApplicationRun {
public:
    ApplicationRun(Program& program, gui::BackEnd& back_end, const RunOptions& options)
        : gadgets_(program.gadgets), commands_(program.commands),
          app_(build_application(program, back_end, options.settings))
    {
    }
    ~ApplicationRun()
    {
        if (gadgets_.main.MainWindow)
            gadgets_.main.MainWindow->close();
        app_.reset();
        commands_.unplug_all();
    }
    ApplicationRun(const ApplicationRun&) = delete;
    ApplicationRun& operator=(const ApplicationRun&) = delete;

    gui::Application& app() const { return *app_; }

private:
    const Gadgets& gadgets_;
    CommandTable& commands_;
    ApplicationOwner app_;
};

}  // namespace

bool confirm_quit(const MainWindowGadgets& main, const Preferences& preferences)
{
    if (!preferences.ConfirmQuit)
        return true;
    return main.App &&
           main.App->request(main.MainWindow, get_string(TextId::YesNo), get_string(TextId::ReallyQuit)) == 1;
}

int run_application(Program& program, gui::BackEnd& back_end, const std::optional<std::string>& file,
                    const RunOptions& options)
{
    ApplicationRun run(program, back_end, options);
    gui::Application& app = run.app();
    install_notifications(program);
    plug_gui_handlers(program);
    // The object list, the attribute panel's view of the selection and the zoom.
    install_panel_services(program);
    plug_settings_handlers(program);

    bool running = false;
    program.commands.plug(CommandId::Quit, [&running, &program] {
        if (confirm_quit(program.gadgets.main, program.preferences))
            running = false;
    });

    start_up(program, file);
    if (options.started)
        options.started(app);

    running = true;
    while (running) {
        const gui::ReturnId id = app.input();
        program.commands.dispatch(id);
        if (running)
            app.wait();
    }
    return 1;
}

}  // namespace tivaro
