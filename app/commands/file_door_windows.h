#pragma once
// What the door through which files enter the document (open_file.h) does to the application's
// windows: the requesters, the gauge, the busy pointer, the Size and Meta windows' texts, the
// panel, the picture readers and the tool paths. The application implements it over its gadgets
// (app_services.h) and hands it to the door; a test hands the door a recorder instead.

#include <string>

#include "core/object_record.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/status.h"
#include "platform/sys/tool_session.h"

namespace tivaro {

class PageView;

class FileDoorWindows {
public:
    // Reads a picture file into the record's fill (or line) pixels; when the file cannot be read
    // as a picture the record is unchanged and the result says why, naming the file.
    virtual Status read_picture(const std::string& path, ObjectRecord& record) = 0;
    virtual Status read_line_picture(const std::string& path, ObjectRecord& record) = 0;
    // Reads the picture an SVG drawing was rasterised into as the picture of that drawing (which
    // the file outputs rasterise again at their resolution), as read_picture does otherwise.
    virtual Status read_drawing_picture(const std::string& path, ObjectRecord& record, const SvgDrawing& drawing) = 0;
    // Copies the attribute panel's values into record ObjectCount.
    virtual void take_panel_attributes() = 0;
    // Shows a record in the attribute panel (0 only re-selects the marked rows).
    virtual void show_object_properties(int index) = 0;
    // The "Size" window's width and height texts, and applying them as the page size.
    virtual void set_page_size_text(const std::string& width, const std::string& height) = 0;
    virtual std::string page_width_text() = 0;
    virtual std::string page_height_text() = 0;
    virtual void apply_page_size() = 0;
    // The "Meta" window's five strings.
    virtual void set_meta_data(const std::string& creation_date, const std::string& title, const std::string& subject,
                               const std::string& description, const std::string& editing_cycles) = 0;
    // The progress gauge (0..100) and the busy pointer.
    virtual void set_progress(int percent) = 0;
    virtual void set_busy(bool busy) = 0;
    // An "Error !" requester with one "OK" gadget; lines separated by "\n". The text is shown as
    // it stands: "\033c" at the start of a line centres it (error_requester_text builds one).
    virtual void show_error(const std::string& message) = 0;
    // A requester that tells what a load that succeeded had to leave out or change: information,
    // not an error; one "OK" gadget, lines separated by "\n".
    virtual void show_notice(const std::string& message) = 0;
    // The configured path of an external tool (the Settings window's strings).
    virtual std::string tool_path(ExternalTool tool) = 0;
    // Who waits while an external tool runs (the windows keep drawing, Escape ends the tool);
    // null: the wait blocks.
    virtual ToolWaiter* tool_waiter() = 0;
    // The limits the tools of one load or save run under.
    virtual ToolLimits tool_limits() = 0;
    // Whether the tool was found when the run looked for it.
    virtual bool tool_available(ExternalTool tool) = 0;
    // Where the page is shown after a load (none: it is not drawn), and the page gadget showing
    // the document's CurrentPage after a load that changed it.
    virtual PageView* page_view() = 0;
    virtual void show_page_number() = 0;

protected:
    ~FileDoorWindows() = default;
};

// Shows the busy pointer in the windows for as long as it lives.
class BusyPointer {
public:
    explicit BusyPointer(FileDoorWindows& windows) : windows_(windows) { windows_.set_busy(true); }
    ~BusyPointer() { windows_.set_busy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    FileDoorWindows& windows_;
};

}  // namespace tivaro
