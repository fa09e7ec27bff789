#include "app/start_up/build_gui.h"

#include <array>
#include <string_view>

#include "app/commands/requester_folders.h"
#include "app/start_up/catalog.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

constexpr const char* ProgramVersion = "1.0";

// The build date in the system's version-string form, "dd.mm.yyyy".
std::string build_date()
{
    // __DATE__ reads "Mmm dd yyyy".
    constexpr std::string_view Date = __DATE__;
    constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 1;
    for (std::size_t i = 0; i < Months.size(); ++i) {
        if (Date.substr(0, 3) == Months[i])
            month = static_cast<int>(i) + 1;
    }
    const int day = std::stoi(std::string(Date.substr(4, 2)));
    auto two_digits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two_digits(day) + "." + two_digits(month) + "." + std::string(Date.substr(7, 4));
}

}  // namespace

void DisposeApplication::operator()(gui::Application* app) const
{
    // Every window and gadget goes with the application.
    std::unique_ptr<gui::Application> owned(app);
    owned.reset();
    if (program == nullptr)
        return;
    // Every name of a gadget with it, and the "Attribute" window counts as closed.
    program->gadgets = Gadgets{};
    // The next run's requesters start afresh.
    forget_chosen_files(program->request);
}

gui::ApplicationInfo application_info()
{
    return {
        .title = "Tivaro",
        .version = std::string("$VER: Tivaro ") + ProgramVersion + " (" + build_date() + ")",
        .copyright = "© 2026 The Tivaro developers",
        .author = "The Tivaro developers",
        .description = get_string(TextId::ProgramDescription),
        .base_name = "Tivaro",
    };
}

ApplicationOwner build_application(Program& program, gui::BackEnd& back_end,
                                   std::optional<gui::SettingsLocations> locations)
{
    // The windows first, each complete with its gadgets; the application takes them in the
    // order the program names them.
    Gadgets& gadgets = program.gadgets;
    std::vector<std::unique_ptr<gui::Window>> windows;
    windows.push_back(build_main_window(gadgets.main, program));
    windows.push_back(build_object_window(gadgets.object_palette));
    windows.push_back(build_tools_window(gadgets.tools));
    windows.push_back(build_about_window(gadgets.output));
    windows.push_back(build_export_window(gadgets.output));
    windows.push_back(build_print_window(gadgets.output));
    windows.push_back(build_size_window(gadgets.size));
    windows.push_back(build_polyline_window(gadgets.polyline));
    windows.push_back(build_shape_chooser_window(gadgets.shapes));
    windows.push_back(build_attribute_window(gadgets.attribute, program));
    windows.push_back(build_meta_window(gadgets.info));
    windows.push_back(build_move_to_page_window(gadgets.info));
    windows.push_back(build_progress_window(gadgets.info));
    windows.push_back(build_settings_window(gadgets.settings, program));
    windows.push_back(build_font_buffer_window(gadgets.text));
    windows.push_back(build_table_window(gadgets.text));
    windows.push_back(build_text_editor_window(gadgets.text));

    auto made = locations ? std::make_unique<gui::Application>(application_info(), back_end, *locations)
                          : std::make_unique<gui::Application>(application_info(), back_end);
    ApplicationOwner app(made.release(), DisposeApplication{&program});
    gadgets.main.App = app.get();
    // Every other window is a tool window of the main window, as this desktop has them: it
    // stays above the main window, answers to its menu's command keys, and opens the first time
    // beside it rather than over its gadgets; later where the user left it.
    for (auto& window : windows) {
        if (window.get() != gadgets.main.MainWindow) {
            window->set_owner(gadgets.main.MainWindow);
            window->set_position(gui::PositionBesideOwner, gui::PositionBesideOwner);
        }
        app->add_window(std::move(window));
    }
    return app;
}

}  // namespace tivaro
