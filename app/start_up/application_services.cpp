/*
 * Fills the shared AppServices table with capture-free lambdas that reach the program's global
 * gadgets. These cover the page size and metadata strings, the progress gauge, the busy pointer,
 * error display and external tool paths. The table also gains the picture services and the panel's
 * attribute taking. Each lambda looks its gadget up when it runs, so gadgets built or taken down
 * after installation are seen at that moment.
 */
#include "app/start_up/application_services.h"

#include <string>
#include <utility>

#include "app/commands/app_services.h"
#include "app/commands/error_requester.h"
#include "app/commands/picture_loading.h"
#include "app/panel/panel_attributes.h"
#include "app/windows/gui_objects.h"

namespace tivaro {

namespace {

// A tool value not named in the switch gives null, which tool_path turns into an empty string.
gui::StringGadget* tool_path_string(ExternalTool tool)
{
    switch (tool) {
    case ExternalTool::Lha:
        return LhaPathString;
    case ExternalTool::Unpacker:
        return UnpackerPathString;
    case ExternalTool::Antiword:
        return AntiwordPathString;
    case ExternalTool::Svg2png:
        return Svg2pngPathString;
    }
    return nullptr;
}

}  // namespace

void install_application_services()
{
    // Every service checks that its gadget is there: the application may be gone while an
    // importer still holds the services.
    AppServices& services = app_services();
    // Width and height are set only together; with either gadget missing, neither changes, and a
    // missing gadget reads back as an empty string.
    services.set_page_size_text = [](const std::string& width, const std::string& height) {
        if (PageWidthString && PageHeightString) {
            PageWidthString->set_contents(gui_text(width));
            PageHeightString->set_contents(gui_text(height));
        }
    };
    services.page_width_text = [] { return PageWidthString ? PageWidthString->contents() : std::string(); };
    services.page_height_text = [] { return PageHeightString ? PageHeightString->contents() : std::string(); };
    services.set_meta_data = [](const std::string& creation_date, const std::string& title, const std::string& subject,
                                const std::string& description, const std::string& editing_cycles) {
        // A missing gadget skips only its own field.
        const std::pair<gui::StringGadget*, const std::string*> fields[] = {
            {MetaCreationDateString, &creation_date}, {MetaTitleString, &title}, {MetaSubjectString, &subject},
            {MetaDescriptionString, &description}, {MetaEditingCyclesString, &editing_cycles}};
        for (const auto& [string, text] : fields) {
            if (string)
                string->set_contents(gui_text(*text));
        }
    };
    services.set_progress = [](int percent) {
        if (ProgressGauge)
            ProgressGauge->set_current(percent);
    };
    services.set_busy = [](bool busy) {
        if (MainWindow)
            MainWindow->set_pointer(busy ? gui::PointerShape::Busy : gui::PointerShape::Normal);
    };
    services.show_error = [](const std::string& message) { show_error(message); };
    services.tool_path = [](ExternalTool tool) {
        const gui::StringGadget* string = tool_path_string(tool);
        return string ? string->contents() : std::string();
    };

    install_picture_services();
    // Installed as a plain function, since take_panel_attributes checks its gadgets and the record
    // range itself.
    services.take_panel_attributes = take_panel_attributes;
}

}  // namespace tivaro
