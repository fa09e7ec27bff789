#include "window_manager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tivaro::gui::testing {

namespace {

// The window a window manager names as its own on the root window, and names again on itself
// (the freedesktop check that one is running).
::Window supporting_window(Display* display, ::Window on)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Window found = None;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return found;
}

int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

bool manager_runs(Display* display)
{
    // The window named may be gone (a manager that ended): asking it then is an error to ignore.
    XErrorHandler previous = XSetErrorHandler(ignore_errors);
    const ::Window named = supporting_window(display, DefaultRootWindow(display));
    const bool runs = named != None && supporting_window(display, named) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return runs;
}

}  // namespace

WindowManager::WindowManager()
{
    // The connection stays open while the manager runs: an X server left without clients
    // resets, and a manager connecting meanwhile would find no display.
    display_ = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display_)
        return;
    if (manager_runs(display_)) {
        running_ = true;
        return;
    }
    // openbox from the search path, its messages thrown away; its settings are the system's own
    // (the tests' configuration folder is empty).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char program[] = "openbox";
    char no_session[] = "--sm-disable";
    char* arguments[] = {program, no_session, nullptr};
    const int failed = posix_spawnp(&started_, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        started_ = -1;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(running_ = manager_runs(display_)) && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(started_, nullptr, WNOHANG) == started_) {
            started_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

WindowManager::~WindowManager()
{
    if (started_ > 0) {
        kill(started_, SIGTERM);
        waitpid(started_, nullptr, 0);
    }
    if (display_)
        XCloseDisplay(display_);
}

}  // namespace tivaro::gui::testing
