#pragma once
// What the door through which files enter the document (open_file.h) does to the application's
// windows: the requesters, the gauge, the busy pointer, the Size and Meta windows' texts, the
// panel, the picture loaders and the tool paths. The application fills these in when it builds
// its GUI (application_services.h); until a service is there, the default does nothing (and
// reports failure where a result is expected), so a door that runs without a GUI, or under a test
// that puts spies in their place, never pretends that a picture was loaded.

#include <functional>
#include <string>

#include "io/import_result.h"
#include "platform/sys/external_tool.h"

namespace tivaro {

struct AppServices {
    // Reads a picture file into the record's fill (or line) pixels; 0 on success, -1 when the
    // file cannot be read as a picture (the record is then unchanged).
    std::function<int(const std::string& path, int index)> load_picture =
        [](const std::string&, int) { return -1; };
    std::function<int(const std::string& path, int index)> load_line_picture =
        [](const std::string&, int) { return -1; };
    // The same into a record that is not (yet) in the table, such as one an import reads.
    PictureReader read_picture = [](const std::string&, ObjectRecord&) { return -1; };
    PictureReader read_line_picture = [](const std::string&, ObjectRecord&) { return -1; };
    // Copies the attribute panel's values into record ObjectCount.
    std::function<void()> take_panel_attributes = [] {};
    // Shows a record in the attribute panel (0 only re-selects the marked rows).
    std::function<void(int index)> show_object_properties = [](int) {};
    // The "Size" window's width and height texts, and applying them as the page size.
    std::function<void(const std::string& width, const std::string& height)> set_page_size_text =
        [](const std::string&, const std::string&) {};
    std::function<std::string()> page_width_text = [] { return std::string("595"); };
    std::function<std::string()> page_height_text = [] { return std::string("842"); };
    std::function<void()> apply_page_size = [] {};
    // The "Meta" window's five strings.
    std::function<void(const std::string& creation_date, const std::string& title,
                       const std::string& subject, const std::string& description,
                       const std::string& editing_cycles)>
        set_meta_data = [](const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) {};
    // The progress gauge (0..100) and the busy pointer.
    std::function<void(int percent)> set_progress = [](int) {};
    std::function<void(bool busy)> set_busy = [](bool) {};
    // An "Error !" requester with one "OK" gadget; lines separated by "\n". The text is shown as
    // it stands: "\033c" at the start of a line centres it (error_requester_text builds one).
    std::function<void(const std::string& message)> show_error = [](const std::string&) {};
    // The configured path of an external tool (the Settings window's strings).
    std::function<std::string(ExternalTool tool)> tool_path = [](ExternalTool) { return std::string(); };
};

// The services of this run; the application installs its own at start-up.
AppServices& app_services();

// Shows the busy pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer() { app_services().set_busy(true); }
    ~BusyPointer() { app_services().set_busy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace tivaro
