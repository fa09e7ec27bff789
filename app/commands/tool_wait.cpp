#include "app/commands/tool_wait.h"

#include <thread>

#include "app/windows/gadgets.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/gauge.h"
#include "platform/gui/window.h"

namespace tivaro {

namespace {

// A tool that ends within this gets no window of its own: the busy pointer says enough, and a
// window that opens and closes at once only flickers.
constexpr std::chrono::milliseconds GaugeDelay{500};

}  // namespace

void ToolWaitWindows::tool_started(const std::string& name)
{
    const InfoWindowGadgets& info = gadgets_.info;
    gui::Application* app = gadgets_.main.App;
    waiting_ = app != nullptr && info.ProgressWindow != nullptr && info.ProgressGauge != nullptr &&
               info.ProgressCancelButton != nullptr;
    if (!waiting_) {
        return;
    }
    name_ = name;
    started_ = std::chrono::steady_clock::now();
    if (gui::Window* main = gadgets_.main.MainWindow) {
        pointer_before_ = main->get_int(gui::Attr::Pointer);
        main->set_pointer(gui::PointerShape::Busy);
    }
    app->begin_busy(info.ProgressWindow);
    // A Gauge window already open (a project being opened or saved) names the tool at once.
    if (info.ProgressWindow->is_open()) {
        show_gauge();
    }
}

void ToolWaitWindows::show_gauge()
{
    const InfoWindowGadgets& info = gadgets_.info;
    gauge_shown_ = true;
    opened_window_ = !info.ProgressWindow->is_open();
    info_before_ = info.ProgressGauge->get_text(gui::Attr::InfoText);
    info.ProgressGauge->set_info_text(name_ + " is working: Escape or Cancel stops it");
    info.ProgressCancelButton->set_visible(true);
    if (opened_window_) {
        info.ProgressWindow->open();
    }
}

bool ToolWaitWindows::keep_waiting(std::chrono::milliseconds most)
{
    if (!waiting_) {
        // No windows to keep alive: the wait is all there is.
        std::this_thread::sleep_for(most);
        return true;
    }
    if (!gauge_shown_ && std::chrono::steady_clock::now() - started_ >= GaugeDelay) {
        show_gauge();
    }
    return gadgets_.main.App->busy_wait(most);
}

void ToolWaitWindows::tool_ended()
{
    if (!waiting_) {
        return;
    }
    const InfoWindowGadgets& info = gadgets_.info;
    gadgets_.main.App->end_busy();
    if (gauge_shown_) {
        info.ProgressCancelButton->set_visible(false);
        info.ProgressGauge->set_info_text(info_before_);
        if (opened_window_) {
            info.ProgressWindow->close();
        }
    }
    if (gui::Window* main = gadgets_.main.MainWindow) {
        main->set_pointer(static_cast<gui::PointerShape>(pointer_before_));
    }
    waiting_ = gauge_shown_ = opened_window_ = false;
}

}  // namespace tivaro
