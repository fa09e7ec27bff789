#pragma once
// A window manager on the test display, as every user's desktop has one. Tests where the place,
// the stacking or the keyboard focus of windows matters start openbox inside the display
// (scripts/test.sh runs the suite under xvfb-run, whose display has none) and stop it when they
// end. A display that has a window manager already keeps its own.

#include <sys/types.h>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

namespace tivaro::gui::testing {

class WindowManager {
public:
    // Starts one unless the display has one; make it before the test's first window, so that
    // the toolkit finds it when it first looks. running() says whether one runs afterwards.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return running_; }

private:
    _XDisplay* display_ = nullptr;
    pid_t started_ = -1;
    bool running_ = false;
};

}  // namespace tivaro::gui::testing
