#pragma once
// The real program as a person starts it: a process of its own, started from an argument vector
// with the environment of a first start, seen from the outside through the test's own connection
// to the X server (its windows, their titles and pixels), and closed as a window manager would.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "real_input.h"

// Xlib's own headers define macros (None, Bool, Status) that break the test framework's: they
// stay in the .cpp, and this header names the two X types it needs by what they are.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

namespace tivaro::gui::testing {

using XWindow = unsigned long;

// Polls the condition until it holds or the time is up; returns the condition.
bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The program as a child process, started from an argument vector (the program's path first)
// with its standard error kept in error_file (its standard output too when asked, else it goes
// to /dev/null). Whatever happens in the test, the child does not outlive it.
class ChildProcess {
public:
    enum class StandardOutput { Discarded, KeptWithErrors };

    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& error_file, StandardOutput output = StandardOutput::Discarded);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running();

    // The exit code once the process has ended within the time; -1 when a signal ended it.
    std::optional<int> exit_code_within(std::chrono::milliseconds timeout);

    std::string error_output() const;

    // Whether a signal sent to the process has not reached it yet (a signal it ignores never
    // waits; one that ends it waits until the process has ended).
    bool signal_pending(int signal) const;

private:
    bool reap();

    pid_t pid_ = 0;
    std::optional<int> exit_status_;
    std::filesystem::path error_file_;
};

// The test's own connection to the X server, as a window manager or another program has one.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    _XDisplay* get() const { return display_; }

    // The top-level windows on screen (mapped and viewable), in stacking order.
    std::vector<XWindow> viewable_top_levels() const;
    std::optional<long> cardinal(XWindow window, const char* property) const;
    std::string title(XWindow window) const;
    XWindow transient_for(XWindow window) const;
    bool override_redirect(XWindow window) const;

    // The program's top-level windows on screen that a window manager would manage.
    std::vector<XWindow> windows_of(pid_t pid) const;
    XWindow window_titled(pid_t pid, const std::string& title_text) const;

    // A window's place on the screen and its size.
    struct Frame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Frame frame(XWindow window) const;

    // What a window manager sends when the user clicks a window's close button.
    void ask_to_close(XWindow window) const;
    // Without a window manager, the test gives the window the keyboard as one would.
    void focus(XWindow window) const;
    // The window that has the keyboard now.
    XWindow keyboard_focus() const;
    void tap_key(const char* keysym) const;
    // A key tapped while Ctrl is held, as a menu's command key is typed.
    void tap_control_key(const char* keysym) const;
    // Printable ASCII typed key by key (Shift where a character needs it).
    void type_text(const std::string& text) const;
    void click_at(int x, int y) const;

    // The screen's pixels inside a window's frame, as a person sees them (null when none of it is
    // on the screen); the caller owns the result.
    GdkPixbuf* pixels_of(XWindow window) const;

private:
    _XDisplay* display_;
};

// A screenshot held for the checks and saved as test-output/<name>.png for a person to look at.
class Screenshot {
public:
    Screenshot(GdkPixbuf* pixels, const std::string& name);
    // Held for the checks only, until it is saved.
    explicit Screenshot(GdkPixbuf* pixels);
    ~Screenshot();
    Screenshot(Screenshot&& other) noexcept;
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    Screenshot& operator=(Screenshot&&) = delete;

    void save_as(const std::string& name);

    struct Rgb {
        int r;
        int g;
        int b;
    };

    bool valid() const { return pixels_ != nullptr; }
    const std::string& path() const { return path_; }
    int width() const;
    int height() const;
    Rgb pixel(int x, int y) const;
    bool white(int x, int y) const;
    bool dark(int x, int y) const;

    // The side of the biggest square of white pixels a person would see anywhere in the image.
    int largest_white_square() const;

    // How many pixels of the rectangle (clipped to the image) the test accepts.
    int count_in(int x, int y, int width, int height, const std::function<bool(Rgb)>& accept) const;

    // Whether it shows a drawn pop-up or requester: light all over, with dark letters. (The toolkit
    // makes a window black until it draws it.)
    bool shows_text_on_light() const;

private:
    GdkPixbuf* pixels_;
    std::string path_;
};

// The test process's own environment with the variables given (NAME=value) added or replaced.
std::vector<std::string> environment_with(const std::vector<std::string>& changed);

// A test that starts the program (or an installed copy of it) as a process of its own, with a
// fresh home: the program's first start.
class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override;

    // The environment of the test with a fresh home and fresh settings folders, and the variables
    // given (NAME=value).
    std::vector<std::string> first_start_environment(const std::vector<std::string>& also = {}) const;

    // The program's window with the title once it is on screen, or 0.
    XWindow wait_for_window(ChildProcess& program, const std::string& title,
                            std::chrono::milliseconds timeout = StepTimeout);
    // A program window that is transient for the main window: a requester it opened.
    XWindow wait_for_requester(ChildProcess& program, XWindow main_window);
    bool window_gone(ChildProcess& program, XWindow window, std::chrono::milliseconds timeout = StepTimeout);
    // The window's pixels once the check finds its contents drawn; when they never are, a failure
    // that names the contents not drawn, and the last pixels read.
    Screenshot wait_for_drawing(XWindow window, const std::string& contents,
                                const std::function<bool(const Screenshot&)>& drawn);
    // Gives a requester the keyboard once it is drawn, so that the keys typed next reach it.
    bool focus_when_drawn(XWindow requester);
    // Closes the main window as a window manager does and answers the quit question with "Yes";
    // the program must end with exit code 0 and without a complaint of the toolkit on the console.
    void close_and_quit(ChildProcess& program, XWindow main_window);

    XConnection x;
    std::filesystem::path home;
};

}  // namespace tivaro::gui::testing
