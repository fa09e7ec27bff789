#pragma once
// The application's windows as the door through which files enter the document sees them
// (file_door_windows.h): its requesters, gauge, pointer, Size and Meta windows, attribute panel,
// picture loaders and Settings strings. Every method checks that its gadget is there, so the
// door may run before the windows are built, after they are gone, or without a GUI at all. The
// panel, the picture loaders and the page size work on the document and editing state the
// windows are made for, the panel with the state it keeps. The program (app/start_up/program.h) owns the application's.

#include <string>

#include "app/commands/file_door_windows.h"
#include "app/commands/tool_wait.h"
#include "app/panel/panel_state.h"
#include "core/document.h"
#include "core/editor_state.h"
#include "platform/sys/picture_store.h"

namespace tivaro {

struct Gadgets;
struct RequestState;

class AppServices : public FileDoorWindows {
public:
    AppServices(Document& doc, EditorState& ed, PanelState& panel, Gadgets& gadgets, RequestState& request,
                PictureStore& pictures, const ToolAvailability& tools, const ToolLimits& limits)
        : doc_(doc), ed_(ed), panel_(panel), gadgets_(gadgets), request_(request), pictures_(pictures),
          tool_wait_(gadgets), tools_(tools), limits_(limits)
    {
    }
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
    virtual ~AppServices() = default;

    Status read_picture(const std::string& path, ObjectRecord& record) override;
    Status read_line_picture(const std::string& path, ObjectRecord& record) override;
    Status read_drawing_picture(const std::string& path, ObjectRecord& record, const SvgDrawing& drawing) override;
    void take_panel_attributes() override;
    void show_object_properties(int index) override;
    void set_page_size_text(const std::string& width, const std::string& height) override;
    std::string page_width_text() override;
    std::string page_height_text() override;
    void apply_page_size() override;
    void set_meta_data(const std::string& creation_date, const std::string& title, const std::string& subject,
                       const std::string& description, const std::string& editing_cycles) override;
    void set_progress(int percent) override;
    void set_busy(bool busy) override;
    void show_error(const std::string& message) override;
    void show_notice(const std::string& message) override;
    std::string tool_path(ExternalTool tool) override;
    void show_page_number() override;
    ToolWaiter* tool_waiter() override { return &tool_wait_; }
    ToolLimits tool_limits() override { return limits_; }
    bool tool_available(ExternalTool tool) override { return tools_[tool]; }
    // The canvas of the main window, unless a view was put in its place.
    PageView* page_view() override;
    // Shows the pages in view instead of on the canvas (a test's spy); nullptr gives the canvas back.
    void put_page_view_in_place(PageView* view) { page_view_in_place_ = view; }

    // The picture loaders into a record of the table by its index.
    int load_picture(const std::string& path, int index);
    int load_line_picture(const std::string& path, int index);

private:
    Document& doc_;
    EditorState& ed_;
    PanelState& panel_;
    Gadgets& gadgets_;
    RequestState& request_;
    PictureStore& pictures_;
    ToolWaitWindows tool_wait_;
    const ToolAvailability& tools_;
    const ToolLimits& limits_;
    PageView* page_view_in_place_ = nullptr;
};

}  // namespace tivaro
