// The built program as a person starts it: a process of its own on the X display, with the
// settings of a first start. Its main window appears with the menu bar and the white page, and
// closing it as a window manager would leads to the quit question; "No" keeps it running, "Yes"
// ends it with exit code 0.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "../platform/gui/isolated_folders.h"
#include "real_input.h"

// Xlib's macros (None, Bool, Status) would break the test framework's headers: X comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace tivaro::gui::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Polls the condition until it holds or the time is up; returns the condition.
bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The program as a child process, started from an argument vector. Whatever happens in the
// test, the child does not outlive it.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& environment, const fs::path& error_file)
        : error_file_(error_file)
    {
        std::vector<std::string> variables = environment;
        std::vector<char*> envp;
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess()
    {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running() { return started() && !exit_status_ && !reap(); }

    // The exit code once the process has ended within the time; -1 when a signal ended it.
    std::optional<int> exit_code_within(std::chrono::milliseconds timeout)
    {
        if (!started() || !poll_until([this] { return !running(); }, timeout))
            return std::nullopt;
        return WIFEXITED(*exit_status_) ? WEXITSTATUS(*exit_status_) : -1;
    }

    std::string error_output() const
    {
        std::ifstream in(error_file_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    bool reap()
    {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_)
            return false;
        exit_status_ = status;
        return true;
    }

    pid_t pid_ = 0;
    std::optional<int> exit_status_;
    fs::path error_file_;
};

// The test's own connection to the X server, as a window manager or another program has one.
class XConnection {
public:
    XConnection() : display_(XOpenDisplay(nullptr)) {}
    ~XConnection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* get() const { return display_; }
    ::Window root() const { return DefaultRootWindow(display_); }
    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

    // The top-level windows on screen (mapped and viewable), in stacking order.
    std::vector<::Window> viewable_top_levels() const
    {
        ::Window root_return = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        std::vector<::Window> windows;
        if (!XQueryTree(display_, root(), &root_return, &parent, &children, &count))
            return windows;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
                windows.push_back(children[i]);
        }
        if (children)
            XFree(children);
        return windows;
    }

    std::optional<long> cardinal(::Window window, const char* property) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::optional<long> value;
        if (XGetWindowProperty(display_, window, atom(property), 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && format == 32)
            value = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        return value;
    }

    std::string title(::Window window) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(display_, window, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &type,
                               &format, &items, &after, &data) == Success &&
            data)
            text.assign(reinterpret_cast<const char*>(data), items);
        if (data)
            XFree(data);
        return text;
    }

    ::Window transient_for(::Window window) const
    {
        ::Window owner = 0;
        return XGetTransientForHint(display_, window, &owner) ? owner : 0;
    }

    bool override_redirect(::Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) && attributes.override_redirect;
    }

    // The program's top-level windows on screen that a window manager would manage.
    std::vector<::Window> windows_of(pid_t pid) const
    {
        std::vector<::Window> windows;
        for (::Window w : viewable_top_levels()) {
            if (!override_redirect(w) && cardinal(w, "_NET_WM_PID") == pid)
                windows.push_back(w);
        }
        return windows;
    }

    ::Window window_titled(pid_t pid, const std::string& title_text) const
    {
        for (::Window w : windows_of(pid)) {
            if (title(w) == title_text)
                return w;
        }
        return 0;
    }

    // A window's place on the screen and its size.
    struct Frame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Frame frame(::Window window) const
    {
        Frame f;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes))
            return f;
        ::Window child = 0;
        XTranslateCoordinates(display_, window, root(), 0, 0, &f.x, &f.y, &child);
        f.width = attributes.width;
        f.height = attributes.height;
        return f;
    }

    // What a window manager sends when the user clicks a window's close button.
    void ask_to_close(::Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    // Without a window manager, the test gives the window the keyboard as one would.
    void focus(::Window window) const
    {
        XRaiseWindow(display_, window);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

    void tap_key(const char* keysym) const
    {
        const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
    }

    void click_at(int x, int y) const
    {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(50ms);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

    // The screen's pixels inside a window's frame, as a person sees them.
    GdkPixbuf* pixels_of(::Window window) const
    {
        // Only the part on the screen can be read.
        Frame f = frame(window);
        const int screen_width = DisplayWidth(display_, DefaultScreen(display_));
        const int screen_height = DisplayHeight(display_, DefaultScreen(display_));
        f.width = std::min(f.x + f.width, screen_width) - std::max(f.x, 0);
        f.height = std::min(f.y + f.height, screen_height) - std::max(f.y, 0);
        f.x = std::max(f.x, 0);
        f.y = std::max(f.y, 0);
        if (f.width <= 0 || f.height <= 0)
            return nullptr;
        XImage* image = XGetImage(display_, root(), f.x, f.y, static_cast<unsigned>(f.width),
                                  static_cast<unsigned>(f.height), AllPlanes, ZPixmap);
        if (!image)
            return nullptr;
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, f.width, f.height);
        guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                guchar* out = rows + y * stride + x * 3;
                out[0] = static_cast<guchar>((pixel & image->red_mask) >> 16);
                out[1] = static_cast<guchar>((pixel & image->green_mask) >> 8);
                out[2] = static_cast<guchar>(pixel & image->blue_mask);
            }
        }
        XDestroyImage(image);
        return pixbuf;
    }

private:
    Display* display_;
};

// A screenshot held for the checks and saved for a person to look at.
class Screenshot {
public:
    Screenshot(GdkPixbuf* pixels, const std::string& name) : pixels_(pixels)
    {
        if (!pixels_)
            return;
        const fs::path folder = TIVARO_TEST_OUTPUT_DIR;
        fs::create_directories(folder);
        path_ = (folder / (name + ".png")).string();
        if (!gdk_pixbuf_save(pixels_, path_.c_str(), "png", nullptr, nullptr))
            path_.clear();
    }
    ~Screenshot()
    {
        if (pixels_)
            g_object_unref(pixels_);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool valid() const { return pixels_ != nullptr; }
    const std::string& path() const { return path_; }
    int width() const { return gdk_pixbuf_get_width(pixels_); }
    int height() const { return gdk_pixbuf_get_height(pixels_); }

    bool white(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) + x * 3;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    bool dark(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) + x * 3;
        return p[0] + p[1] + p[2] < 3 * 100;
    }

    // The largest square of white pixels whose right-bottom corner lies at a point, over the whole
    // image: the side of the biggest white area a person would see.
    int largest_white_square() const
    {
        std::vector<int> above(static_cast<std::size_t>(width()) + 1, 0);
        std::vector<int> current(above.size(), 0);
        int best = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const auto i = static_cast<std::size_t>(x) + 1;
                current[i] = white(x, y) ? 1 + std::min({above[i], above[i - 1], current[i - 1]}) : 0;
                best = std::max(best, current[i]);
            }
            std::swap(above, current);
        }
        return best;
    }

private:
    GdkPixbuf* pixels_;
    std::string path_;
};

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display_available())
            GTEST_SKIP() << "no display to open windows on (the suite runs them under xvfb-run)";
        ASSERT_NE(x.get(), nullptr);
        home = fresh_folder("program-home");
    }

    // The environment of the test with a fresh home and fresh settings folders: a first start.
    std::vector<std::string> first_start_environment() const
    {
        std::vector<std::string> variables;
        const std::set<std::string> replaced = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                                                "XDG_DATA_HOME", "NO_AT_BRIDGE", "GDK_BACKEND"};
        for (char** v = environ; *v; ++v) {
            const std::string variable = *v;
            if (!replaced.contains(variable.substr(0, variable.find('='))))
                variables.push_back(variable);
        }
        for (const char* name : {"config", "cache", "runtime", "data"})
            fs::create_directories(home / name);
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        variables.push_back("HOME=" + home.string());
        variables.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        variables.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        variables.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        variables.push_back("XDG_DATA_HOME=" + (home / "data").string());
        variables.push_back("NO_AT_BRIDGE=1");
        variables.push_back("GDK_BACKEND=x11");
        return variables;
    }

    // The program's window with the title once it is on screen, or 0.
    ::Window wait_for_window(ChildProcess& program, const std::string& title, std::chrono::milliseconds timeout)
    {
        ::Window window = 0;
        poll_until([&] { return !program.running() || (window = x.window_titled(program.pid(), title)) != 0; },
                   timeout);
        return window;
    }

    // A program window that is transient for the main window: a requester it opened.
    ::Window wait_for_requester(ChildProcess& program, ::Window main_window)
    {
        ::Window requester = 0;
        poll_until(
            [&] {
                for (::Window w : x.windows_of(program.pid())) {
                    if (x.transient_for(w) == main_window)
                        requester = w;
                }
                return requester != 0 || !program.running();
            },
            10s);
        return requester;
    }

    bool window_gone(ChildProcess& program, ::Window window, std::chrono::milliseconds timeout)
    {
        return poll_until(
            [&] {
                const auto windows = x.windows_of(program.pid());
                return std::find(windows.begin(), windows.end(), window) == windows.end();
            },
            timeout);
    }

    XConnection x;
    fs::path home;
};

TEST_F(ProgramProcess, StartsWithTheMenusAndAWhitePageAndClosingItQuitsAfterYes)
{
    ChildProcess program(TIVARO_PROGRAM_PATH, first_start_environment(), home / "stderr.txt");
    ASSERT_TRUE(program.started()) << TIVARO_PROGRAM_PATH;

    const ::Window main_window = wait_for_window(program, "Tivaro", 20s);
    ASSERT_NE(main_window, 0u) << "no main window; the program said:\n" << program.error_output();
    // The progress window of the start-up has gone again, and no tool window opens on a first start.
    EXPECT_TRUE(window_gone(program, x.window_titled(program.pid(), "Create fontbuffer..."), 5s));
    // Give the window time to draw its contents before it is photographed.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(x.windows_of(program.pid()).size(), 1u);

    {
        const Screenshot shot(x.pixels_of(main_window), "program_process_main_window");
        ASSERT_TRUE(shot.valid());
        EXPECT_FALSE(shot.path().empty());
        // The page of the canvas: a large white area (an A4 page at 100 % is 595 points wide;
        // the visible part of it at least a good part of that).
        EXPECT_GE(shot.largest_white_square(), 300) << shot.path();
        // The menu bar along the top: the titles' letters are dark on the window's background.
        int dark_in_menu_bar = 0;
        for (int y = 0; y < std::min(24, shot.height()); ++y) {
            for (int x0 = 0; x0 < std::min(300, shot.width()); ++x0)
                dark_in_menu_bar += shot.dark(x0, y) ? 1 : 0;
        }
        EXPECT_GT(dark_in_menu_bar, 50) << shot.path();
    }

    // A Ctrl-C in the terminal it was started from does not throw the document away.
    ::kill(program.pid(), SIGINT);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(program.running()) << "Ctrl-C ended the program";

    // The first menu title opens its menu under the pointer: the menu bar is really there.
    {
        const auto before = x.viewable_top_levels();
        const XConnection::Frame frame = x.frame(main_window);
        x.click_at(frame.x + 20, frame.y + 12);
        ::Window menu = 0;
        poll_until(
            [&] {
                for (::Window w : x.viewable_top_levels()) {
                    if (x.override_redirect(w) && std::find(before.begin(), before.end(), w) == before.end())
                        menu = w;
                }
                return menu != 0;
            },
            5s);
        ASSERT_NE(menu, 0u) << "the first menu did not open";
        std::this_thread::sleep_for(300ms);
        const Screenshot shot(x.pixels_of(menu), "program_process_first_menu");
        EXPECT_TRUE(shot.valid());
        x.tap_key("Escape");
        EXPECT_TRUE(poll_until(
            [&] {
                const auto now = x.viewable_top_levels();
                return std::find(now.begin(), now.end(), menu) == now.end();
            },
            5s));
    }

    // Closed as a window manager closes it: the program asks first; "No" keeps it running.
    x.ask_to_close(main_window);
    ::Window requester = wait_for_requester(program, main_window);
    ASSERT_NE(requester, 0u) << "closing the main window did not ask; the program said:\n" << program.error_output();
    std::this_thread::sleep_for(500ms);
    {
        const Screenshot shot(x.pixels_of(requester), "program_process_quit_question");
        EXPECT_TRUE(shot.valid());
    }
    x.focus(requester);
    x.tap_key("Escape");
    EXPECT_TRUE(window_gone(program, requester, 5s));
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(program.running());
    EXPECT_NE(x.window_titled(program.pid(), "Tivaro"), 0u);

    // Asked again, "Yes" (the requester's first button, which has the keyboard) ends the program.
    x.ask_to_close(main_window);
    requester = wait_for_requester(program, main_window);
    ASSERT_NE(requester, 0u);
    std::this_thread::sleep_for(300ms);
    x.focus(requester);
    x.tap_key("Return");
    const std::optional<int> exit_code = program.exit_code_within(5s);
    ASSERT_TRUE(exit_code.has_value()) << "the program did not end after \"Yes\"";
    EXPECT_EQ(*exit_code, 0) << program.error_output();

    // The run was clean: no complaint of the toolkit on the console.
    const std::string said = program.error_output();
    EXPECT_EQ(said.find("-CRITICAL"), std::string::npos) << said;
    EXPECT_EQ(said.find("Gtk-WARNING"), std::string::npos) << said;
}

}  // namespace
}  // namespace tivaro::gui::testing
