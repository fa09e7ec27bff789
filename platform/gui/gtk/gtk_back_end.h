#pragma once
// The GTK 3 back end: shows the GUI object model in real windows and reports the user's changes
// back to it. This header includes no GTK, so the program can choose its back end without
// seeing the toolkit.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gui/back_end.h"

namespace tivaro::gui {

// There is no display to open (no X11 or Wayland session, or it refused us).
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GtkBackEnd : public BackEnd {
public:
    // Opens the display; GTK's own command-line options are taken out of argc/argv when given.
    // Throws DisplayError with a message for the user when no display can be opened.
    explicit GtkBackEnd(int* argc = nullptr, char*** argv = nullptr);
    ~GtkBackEnd() override;
    GtkBackEnd(const GtkBackEnd&) = delete;
    GtkBackEnd& operator=(const GtkBackEnd&) = delete;

    // --- BackEnd
    void window_added(Window& window) override;
    void attribute_changed(Object& object, Attr attr, Origin origin) override;
    void process_pending(Application& app) override;
    void wait_for_input(Application& app) override;
    void busy_changed(Application& app) override;
    void run_busy(Application& app, std::chrono::milliseconds most) override;
    int show_requester(const MessageRequest& request) override;
    FileSelection show_file_requester(const FileRequest& request) override;
    void redraw(DrawingArea& area, DrawMode mode) override;
    void redraw_boxes(DrawingArea& area, std::span<const Box> boxes) override;
    void input_classes_changed(DrawingArea& area) override;
    void bubbles_changed(DrawingArea& area) override;
    void show_toolkit_about(Window* reference) override;
    void show_toolkit_settings() override;
};

}  // namespace tivaro::gui
