#pragma once
// Windows for the door through which files enter the document (app/commands/open_file.h) that
// show nothing: each thing the door asks of them goes to a function of the test's choice. Until
// a test sets one, it does nothing, the picture readers refuse every file and the Size window
// holds an A4 page and no tool is found, so a door run under a test never pretends that a picture was loaded.

#include <functional>
#include <string>

#include "app/commands/file_door_windows.h"

namespace tivaro::test {

struct DoorSpies final : FileDoorWindows {
    struct Calls {
        std::function<int(const std::string& path, ObjectRecord& record)> read_picture =
            [](const std::string&, ObjectRecord&) { return -1; };
        std::function<int(const std::string& path, ObjectRecord& record)> read_line_picture =
            [](const std::string&, ObjectRecord&) { return -1; };
        std::function<void()> take_panel_attributes = [] {};
        std::function<void(int index)> show_object_properties = [](int) {};
        std::function<void(const std::string& width, const std::string& height)> set_page_size_text =
            [](const std::string&, const std::string&) {};
        std::function<std::string()> page_width_text = [] { return std::string("595"); };
        std::function<std::string()> page_height_text = [] { return std::string("842"); };
        std::function<void()> apply_page_size = [] {};
        std::function<void(const std::string& creation_date, const std::string& title, const std::string& subject,
                           const std::string& description, const std::string& editing_cycles)>
            set_meta_data = [](const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&) {};
        std::function<void(int percent)> set_progress = [](int) {};
        std::function<void(bool busy)> set_busy = [](bool) {};
        std::function<void(const std::string& message)> show_error = [](const std::string&) {};
        std::function<void(const std::string& message)> show_notice = [](const std::string&) {};
        std::function<std::string(ExternalTool tool)> tool_path = [](ExternalTool) { return std::string(); };
        std::function<ToolWaiter*()> tool_waiter = [] { return static_cast<ToolWaiter*>(nullptr); };
        std::function<void()> show_page_number = [] {};
    };
    Calls calls;
    // The tools the door finds: none until a test says otherwise.
    ToolAvailability tools;
    // The limits its tools run under: the usual until a test says otherwise.
    ToolLimits limits;
    // Where the door shows the page: nowhere until a test says otherwise.
    PageView* view = nullptr;

    static Status read_status(int result, const std::string& path)
    {
        return result == 0 ? Status::success() : Status::failure("The stand-in reads no picture " + path + ".");
    }

    // The stand-ins say 0 or -1, as the loaders of the program do; a refusal names the file.
    Status read_picture(const std::string& path, ObjectRecord& record) override
    {
        return read_status(calls.read_picture(path, record), path);
    }
    Status read_line_picture(const std::string& path, ObjectRecord& record) override
    {
        return read_status(calls.read_line_picture(path, record), path);
    }
    // A drawing's picture is read as any other picture.
    Status read_drawing_picture(const std::string& path, ObjectRecord& record, const SvgDrawing&) override
    {
        return read_picture(path, record);
    }
    void take_panel_attributes() override { calls.take_panel_attributes(); }
    void show_object_properties(int index) override { calls.show_object_properties(index); }
    void set_page_size_text(const std::string& width, const std::string& height) override
    {
        calls.set_page_size_text(width, height);
    }
    std::string page_width_text() override { return calls.page_width_text(); }
    std::string page_height_text() override { return calls.page_height_text(); }
    void apply_page_size() override { calls.apply_page_size(); }
    void set_meta_data(const std::string& creation_date, const std::string& title, const std::string& subject,
                       const std::string& description, const std::string& editing_cycles) override
    {
        calls.set_meta_data(creation_date, title, subject, description, editing_cycles);
    }
    void set_progress(int percent) override { calls.set_progress(percent); }
    void set_busy(bool busy) override { calls.set_busy(busy); }
    void show_error(const std::string& message) override { calls.show_error(message); }
    void show_notice(const std::string& message) override { calls.show_notice(message); }
    std::string tool_path(ExternalTool tool) override { return calls.tool_path(tool); }
    ToolWaiter* tool_waiter() override { return calls.tool_waiter(); }
    ToolLimits tool_limits() override { return limits; }
    bool tool_available(ExternalTool tool) override { return tools[tool]; }
    PageView* page_view() override { return view; }
    void show_page_number() override { calls.show_page_number(); }
};

}  // namespace tivaro::test
