#pragma once
// What a back end does for the model: show it and report the user's changes. The headless back
// end (tests, library use) and the GTK back end implement this; the model calls it, never the
// other way round except through Object::user_set and the delivery calls of windows and
// drawing areas.

#include <chrono>
#include <span>

#include "platform/gui/attribute.h"
#include "platform/gui/object.h"
#include "platform/gui/requester.h"

namespace tivaro::gui {

class Application;
class DrawingArea;
struct Box;
class Window;
enum class DrawMode;

class BackEnd {
public:
    virtual ~BackEnd() = default;

    // A window joined the application (its whole tree is in place).
    virtual void window_added(Window& window) = 0;
    // An attribute of an object inside the application changed (or state announced under that
    // tag changed: list rows, bubbles). For Origin::User the widget shows it already. Opening
    // and closing a window arrive here too (Attr::Open).
    virtual void attribute_changed(Object& object, Attr attr, Origin origin) = 0;

    // Processes what is pending without blocking (the input call of the loop).
    virtual void process_pending(Application& app) = 0;
    // Blocks until a return ID is queued (returns at once when one is).
    virtual void wait_for_input(Application& app) = 0;

    // The application became busy or stopped being so (Application::begin_busy). While busy,
    // the back end keeps the windows drawn and holds back the user's input to them, except in the
    // busy window; Escape in any window calls Application::request_stop().
    virtual void busy_changed(Application& app) = 0;
    // While busy: runs what is pending for at most `most` (drawing, the window manager's
    // requests), returning early once the user asks to stop.
    virtual void run_busy(Application& app, std::chrono::milliseconds most) = 0;

    // Shows a message requester and returns the 0-based index of the gadget chosen, counted
    // from the left; -1 when it cannot be shown.
    virtual int show_requester(const MessageRequest& request) = 0;
    virtual FileSelection show_file_requester(const FileRequest& request) = 0;

    // The area should be drawn: call area.draw() when the window is shown.
    virtual void redraw(DrawingArea& area, DrawMode mode) = 0;
    // Only some boxes of the area (window coordinates) changed: the area is drawn there alone,
    // once, with everything outside the boxes left as it is on screen. By default the whole
    // area is drawn.
    virtual void redraw_boxes(DrawingArea& area, std::span<const Box> boxes);
    // The area asks for other input classes (a GTK back end adjusts its event mask).
    virtual void input_classes_changed(DrawingArea& /*area*/) {}
    // The area's help bubbles changed (see DrawingArea::bubbles()).
    virtual void bubbles_changed(DrawingArea& /*area*/) {}

    // The toolkit's own about window and settings window.
    virtual void show_toolkit_about(Window* reference) = 0;
    virtual void show_toolkit_settings() = 0;
};

}  // namespace tivaro::gui
