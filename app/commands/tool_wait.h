#pragma once
// Waiting for an external tool in the application's windows: the main window shows the busy
// pointer, and a tool that takes more than a moment gets the "Gauge" window (when it is not open
// already) with the tool's name and its Cancel button. The windows keep drawing and answering
// while the tool runs; what the user does in them waits, except Escape or Cancel, which end the
// tool.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/sys/tool_session.h"

namespace tivaro {

struct Gadgets;

class ToolWaitWindows final : public ToolWaiter {
public:
    explicit ToolWaitWindows(Gadgets& gadgets) : gadgets_(gadgets) {}
    ToolWaitWindows(const ToolWaitWindows&) = delete;
    ToolWaitWindows& operator=(const ToolWaitWindows&) = delete;

    void tool_started(const std::string& name) override;
    bool keep_waiting(std::chrono::milliseconds most) override;
    void tool_ended() override;

private:
    // Shows the tool's name and the Cancel button in the Gauge window.
    void show_gauge();

    Gadgets& gadgets_;
    bool waiting_ = false;        // the windows show the wait
    bool gauge_shown_ = false;    // the Gauge window shows this tool
    bool opened_window_ = false;  // the Gauge window was opened for it
    std::string name_;
    std::string info_before_;
    std::int64_t pointer_before_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace tivaro
