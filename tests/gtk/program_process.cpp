/*
 * Runs the program under test as a separate process and watches it through the test's own X
 * connection. ChildProcess spawns it with posix_spawn from copied arguments and environment, sends
 * its standard error to a file, and reaps it without blocking, so running() and exit_code_within()
 * can be polled; its destructor kills and collects a child that is still running. XConnection
 * finds the child's windows by their _NET_WM_PID property, reads their titles, frames and screen
 * pixels, and fakes keys and clicks through XTest. Screenshot owns a pixbuf read from the screen
 * and answers pixel checks on it. ProgramProcess ties these together: it needs a display, builds a
 * first-start environment under its home, and polls for windows, requesters and drawing within
 * StepTimeout.
 */
#include "program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "../platform/gui/isolated_folders.h"
#include "real_input.h"

// Xlib's macros (None, Bool, Status) would break the test framework's headers: X comes last.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// The test process's own environment, which environment_with copies except for the variables it
// replaces.
extern char** environ;

namespace tivaro::gui::testing {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The header names X window ids as unsigned long to keep Xlib out of it; this check stops the
// build if that differs from Xlib's Window type.
static_assert(std::is_same_v<XWindow, ::Window>);

bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is checked before the clock, so one that already holds returns true at once
    // without sleeping; with a 1000 ms timeout a condition that never holds is tried about 50
    // times, 20 ms apart, before false.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const fs::path& error_file, StandardOutput output)
    : error_file_(error_file)
{
    // posix_spawn takes null-terminated arrays of char*; the strings are copied into local vectors
    // so that data() gives writable pointers, and these copies must live until the spawn returns.
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = argv;
    std::vector<char*> args;
    args.reserve(arguments.size() + 1);
    for (std::string& a : arguments)
        args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The error file is truncated, so error_output() reads only this run's messages.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The dup2 action runs after the open above, so standard output becomes a copy of the already
    // redirected descriptor 2 and both streams land in the error file in the order written.
    if (output == StandardOutput::KeptWithErrors)
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // args[0] is used as a path, with no PATH search. An empty argument vector or a failed spawn
    // leaves pid_ at 0, so started() is false and running(), exit_code_within() and the destructor
    // leave it alone.
    if (arguments.empty() || posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // running() reaps a child that has ended, so only a live child is killed; the blocking waitpid
    // after SIGKILL collects it so it does not outlive the test.
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::running()
{
    // Once exit_status_ holds a reaped status, waitpid is not called again for a pid that is
    // already collected.
    return started() && !exit_status_ && !reap();
}

std::optional<int> ChildProcess::exit_code_within(std::chrono::milliseconds timeout)
{
    // Polling running() is what reaps the child and fills exit_status_, read below.
    if (!started() || !poll_until([this] { return !running(); }, timeout))
        return std::nullopt;
    // A child ended by a signal, such as SIGKILL from the destructor of another run, has no exit
    // code and gives -1.
    return WIFEXITED(*exit_status_) ? WEXITSTATUS(*exit_status_) : -1;
}

std::string ChildProcess::error_output() const
{
    // The file is read whole on each call, so what the child writes later shows up in later calls.
    std::ifstream in(error_file_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ChildProcess::signal_pending(int signal) const
{
    // The process's pending signals, its own and its threads', as hexadecimal masks (bit 0 is
    // signal 1).
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // For SIGTERM (15) the bit is 1 << 14. Both tags are 7 characters long, so substr(7) starts
    // right after the colon and stoull skips the spaces before the hexadecimal digits.
    const unsigned long long bit = 1ULL << (signal - 1);
    // A set bit in either mask counts; once the process is gone its /proc entry cannot be opened,
    // no line is read and the result is false.
    for (std::string line; std::getline(status, line);) {
        if ((line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) &&
            (std::stoull(line.substr(7), nullptr, 16) & bit) != 0)
            return true;
    }
    return false;
}

bool ChildProcess::reap()
{
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child still runs, and -1 when it is no
    // child of this process; both leave exit_status_ empty.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    exit_status_ = status;
    return true;
}

// XOpenDisplay(nullptr) connects to the display named by DISPLAY; on failure display_ is null,
// which ProgramProcess::SetUp asserts against.
XConnection::XConnection() : display_(XOpenDisplay(nullptr)) {}

XConnection::~XConnection()
{
    if (display_)
        XCloseDisplay(display_);
}

namespace {

Atom atom(Display* display, const char* name)
{
    // False lets the server create the atom when it does not exist yet, so a property no window
    // has set still gets an atom.
    return XInternAtom(display, name, False);
}

}  // namespace

std::vector<XWindow> XConnection::viewable_top_levels() const
{
    ::Window root_return = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::vector<XWindow> windows;
    // XQueryTree lists the root's children from bottom to top, so the result keeps the stacking
    // order; a failed query gives an empty list.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Unmapped windows, and windows mapped under an unmapped parent, are not IsViewable and
        // are skipped.
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
            windows.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return windows;
}

std::optional<long> XConnection::cardinal(XWindow window, const char* property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> value;
    // Only one 32-bit CARDINAL item is read; Xlib hands format-32 data back as an array of long,
    // so the cast reads it whole where long is 64 bits too.
    if (XGetWindowProperty(display_, window, atom(display_, property), 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) == Success &&
        data && items == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    // data is freed whenever the server returned any, even when the checks above rejected it.
    if (data)
        XFree(data);
    return value;
}

std::string XConnection::title(XWindow window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length 1024 counts 32-bit units, and for UTF-8 data of format 8 items counts bytes, so
    // assign copies the title's bytes without relying on a terminator; a window without
    // _NET_WM_NAME gives an empty title.
    if (XGetWindowProperty(display_, window, atom(display_, "_NET_WM_NAME"), 0, 1024, False,
                           atom(display_, "UTF8_STRING"), &type, &format, &items, &after, &data) == Success &&
        data)
        text.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    return text;
}

XWindow XConnection::transient_for(XWindow window) const
{
    ::Window owner = 0;
    // 0 means the window carries no WM_TRANSIENT_FOR hint, which is how wait_for_requester tells
    // requesters from other windows.
    return XGetTransientForHint(display_, window, &owner) ? owner : 0;
}

bool XConnection::override_redirect(XWindow window) const
{
    XWindowAttributes attributes;
    // Windows that set override-redirect, such as pop-up menus, are placed by the program itself
    // and are not ones a window manager manages; windows_of leaves them out.
    return XGetWindowAttributes(display_, window, &attributes) && attributes.override_redirect;
}

std::vector<XWindow> XConnection::windows_of(pid_t pid) const
{
    std::vector<XWindow> windows;
    for (XWindow w : viewable_top_levels()) {
        // cardinal gives nullopt when the property is missing, and nullopt never equals a pid, so
        // windows without _NET_WM_PID are dropped.
        if (!override_redirect(w) && cardinal(w, "_NET_WM_PID") == pid)
            windows.push_back(w);
    }
    return windows;
}

XWindow XConnection::window_titled(pid_t pid, const std::string& title_text) const
{
    // The first match in stacking order wins, that is the bottom-most; 0 means no such window is
    // on screen.
    for (XWindow w : windows_of(pid)) {
        if (title(w) == title_text)
            return w;
    }
    return 0;
}

XConnection::Frame XConnection::frame(XWindow window) const
{
    Frame f;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return f;
    ::Window child = 0;
    // The attributes' x and y are relative to the parent, which may be a window manager's frame;
    // translating the window's origin gives its place on the root instead.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &f.x, &f.y, &child);
    f.width = attributes.width;
    f.height = attributes.height;
    return f;
}

void XConnection::ask_to_close(XWindow window) const
{
    // Zero-initialised, so the data words not set below are 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display_, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // An event mask of NoEventMask sends the message only to the client that created the window,
    // as a window manager sends WM_DELETE_WINDOW.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XConnection::focus(XWindow window) const
{
    // Without a window manager nothing raises or focuses a window, so the test does both; XSync
    // waits until the server has acted, so keyboard_focus() read next sees the change.
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

XWindow XConnection::keyboard_focus() const
{
    ::Window window = 0;
    int revert_to = 0;
    XGetInputFocus(display_, &window, &revert_to);
    return window;
}

void XConnection::tap_key(const char* keysym) const
{
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void XConnection::tap_control_key(const char* keysym) const
{
    // Control goes down before the key and up after it, so the key's press carries the Control
    // modifier; tap_key syncs in between.
    const KeyCode control = XKeysymToKeycode(display_, XStringToKeysym("Control_L"));
    XTestFakeKeyEvent(display_, control, True, CurrentTime);
    tap_key(keysym);
    XTestFakeKeyEvent(display_, control, False, CurrentTime);
    XSync(display_, False);
}

void XConnection::type_text(const std::string& text) const
{
    const KeyCode shift = XKeysymToKeycode(display_, XStringToKeysym("Shift_L"));
    for (const char c : text) {
        // Printable ASCII characters are their own key symbols.
        const auto symbol = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        // A character that is not its key's unshifted symbol needs Shift: for 'A' the keycode
        // found is the key of 'a', whose level 0 symbol is 'a', so Shift is held around it.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
        if (shifted)
            XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        // Each character is synced before the next, so the server takes its events in order.
        XSync(display_, False);
    }
}

void XConnection::click_at(int x, int y) const
{
    // Once synced the server has the pointer there, and the press goes to the window under it.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    // The motion is synced before the press so the press lands in the window under the new pointer
    // place, not the old one.
    XSync(display_, False);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

GdkPixbuf* XConnection::pixels_of(XWindow window) const
{
    // Only the part on the screen can be read.
    Frame f = frame(window);
    const int screen_width = DisplayWidth(display_, DefaultScreen(display_));
    const int screen_height = DisplayHeight(display_, DefaultScreen(display_));
    f.width = std::min(f.x + f.width, screen_width) - std::max(f.x, 0);
    f.height = std::min(f.y + f.height, screen_height) - std::max(f.y, 0);
    f.x = std::max(f.x, 0);
    f.y = std::max(f.y, 0);
    // A window wholly off screen, or one whose attributes could not be read and so has zero size,
    // yields null.
    if (f.width <= 0 || f.height <= 0)
        return nullptr;
    // The pixels come from the root, not the window, so they are what is on screen there, windows
    // on top of it included.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), f.x, f.y, static_cast<unsigned>(f.width),
                              static_cast<unsigned>(f.height), AllPlanes, ZPixmap);
    if (!image)
        return nullptr;
    // Three bytes a pixel without alpha; each row starts at the pixbuf's own stride, which may be
    // wider than width * 3.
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
    // The pixbuf goes to the caller; Screenshot takes it over and unrefs it.
    XDestroyImage(image);
    return pixbuf;
}

Screenshot::Screenshot(GdkPixbuf* pixels, const std::string& name) : pixels_(pixels)
{
    // Saved at once, so a named screenshot is on disk even when a later check of the test fails.
    save_as(name);
}

// Takes over pixels, which may be null; valid() is then false.
Screenshot::Screenshot(GdkPixbuf* pixels) : pixels_(pixels) {}

// The moved-from shot is left with null pixels, so only one destructor unrefs the pixbuf.
Screenshot::Screenshot(Screenshot&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)), path_(std::move(other.path_))
{
}

void Screenshot::save_as(const std::string& name)
{
    // A shot without pixels saves nothing and keeps its previous path.
    if (!pixels_)
        return;
    const fs::path folder = TIVARO_TEST_OUTPUT_DIR;
    fs::create_directories(folder);
    path_ = (folder / (name + ".png")).string();
    // A failed save clears path_, so path() is empty rather than naming a file that was not
    // written.
    if (!gdk_pixbuf_save(pixels_, path_.c_str(), "png", nullptr, nullptr))
        path_.clear();
}

Screenshot::~Screenshot()
{
    if (pixels_)
        g_object_unref(pixels_);
}

int Screenshot::width() const
{
    return gdk_pixbuf_get_width(pixels_);
}

int Screenshot::height() const
{
    return gdk_pixbuf_get_height(pixels_);
}

Screenshot::Rgb Screenshot::pixel(int x, int y) const
{
    // Three bytes a pixel, as pixels_of builds it; there is no bounds check, so x and y must lie
    // inside the image.
    const guchar* p = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) + x * 3;
    return {p[0], p[1], p[2]};
}

bool Screenshot::white(int x, int y) const
{
    const Rgb p = pixel(x, y);
    return p.r == 255 && p.g == 255 && p.b == 255;
}

bool Screenshot::dark(int x, int y) const
{
    const Rgb p = pixel(x, y);
    // Dark means an average channel below 100: (90, 90, 90) sums to 270 and counts, (120, 90, 90)
    // sums to 300 and does not.
    return p.r + p.g + p.b < 3 * 100;
}

int Screenshot::largest_white_square() const
{
    // Row by row, current[i] is the side of the largest white square whose bottom-right corner is
    // pixel x of this row: one more than the smallest of the squares ending above, above-left and
    // to the left. Index 0 stays 0, so x = 0 needs no special case. In a 2x2 white block the
    // bottom-right pixel gets 1 + min(1, 1, 1) = 2.
    std::vector<int> above(static_cast<std::size_t>(width()) + 1, 0);
    std::vector<int> current(above.size(), 0);
    int best = 0;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const auto i = static_cast<std::size_t>(x) + 1;
            current[i] = white(x, y) ? 1 + std::min({above[i], above[i - 1], current[i - 1]}) : 0;
            best = std::max(best, current[i]);
        }
        // The old row is reused as the next current row; every entry from 1 on is written before
        // it is read, and entry 0 stays 0.
        std::swap(above, current);
    }
    return best;
}

int Screenshot::count_in(int x, int y, int w, int h, const std::function<bool(Rgb)>& accept) const
{
    int count = 0;
    // The bounds are clipped to the image, so a rectangle partly outside counts only the pixels
    // inside it, and one wholly outside counts 0.
    for (int row = std::max(y, 0); row < std::min(y + h, height()); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + w, width()); ++column)
            count += accept(pixel(column, row)) ? 1 : 0;
    }
    return count;
}

bool Screenshot::shows_text_on_light() const
{
    // A shot without pixels, as pixels_of gives for a window off screen, never counts as drawn.
    if (!valid())
        return false;
    const int light = count_in(0, 0, width(), height(), [](Rgb p) { return p.r >= 200 && p.g >= 200 && p.b >= 200; });
    const int letters = count_in(0, 0, width(), height(), [](Rgb p) { return p.r + p.g + p.b < 3 * 100; });
    // More than half the pixels must be light and at least 20 dark for letters: a window still
    // black fails the first test, a blank light one the second.
    return 2 * light > width() * height() && letters >= 20;
}

void ProgramProcess::SetUp()
{
    // Without a display each test of this fixture is skipped rather than failed.
    if (!display_available())
        GTEST_SKIP() << "no display to open windows on (the suite runs them under xvfb-run)";
    ASSERT_NE(x.get(), nullptr);
    home = fresh_folder("program-home");
}

std::vector<std::string> environment_with(const std::vector<std::string>& changed)
{
    std::set<std::string> replaced;
    for (const std::string& variable : changed)
        replaced.insert(variable.substr(0, variable.find('=')));
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        if (!replaced.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    // The changed variables come last, in the order given; a name given twice is kept twice.
    variables.insert(variables.end(), changed.begin(), changed.end());
    return variables;
}

std::vector<std::string> ProgramProcess::first_start_environment(const std::vector<std::string>& also) const
{
    for (const char* name : {"config", "cache", "runtime", "data"})
        fs::create_directories(home / name);
    // The XDG base directory specification requires XDG_RUNTIME_DIR to be accessible to its owner
    // only (0700), so the permissions replace whatever the umask gave.
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // NO_AT_BRIDGE=1 keeps GTK from connecting to the accessibility bus, and GDK_BACKEND=x11 makes
    // the program draw on X, where XConnection can see its windows.
    std::vector<std::string> changed = {"HOME=" + home.string(),
                                        "XDG_CONFIG_HOME=" + (home / "config").string(),
                                        "XDG_CACHE_HOME=" + (home / "cache").string(),
                                        "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                                        "XDG_DATA_HOME=" + (home / "data").string(),
                                        "NO_AT_BRIDGE=1",
                                        "GDK_BACKEND=x11"};
    changed.insert(changed.end(), also.begin(), also.end());
    return environment_with(changed);
}

XWindow ProgramProcess::wait_for_window(ChildProcess& program, const std::string& title,
                                        std::chrono::milliseconds timeout)
{
    XWindow window = 0;
    // The condition assigns window as it checks; it also stops once the program has ended, leaving
    // window 0 without waiting out the timeout.
    poll_until([&] { return !program.running() || (window = x.window_titled(program.pid(), title)) != 0; }, timeout);
    return window;
}

XWindow ProgramProcess::wait_for_requester(ChildProcess& program, XWindow main_window)
{
    XWindow requester = 0;
    poll_until(
        [&] {
            // Every window transient for the main one is looked at and the last kept, which in
            // stacking order is the topmost.
            for (XWindow w : x.windows_of(program.pid())) {
                if (x.transient_for(w) == main_window)
                    requester = w;
            }
            return requester != 0 || !program.running();
        },
        StepTimeout);
    return requester;
}

bool ProgramProcess::window_gone(ChildProcess& program, XWindow window, std::chrono::milliseconds timeout)
{
    return poll_until(
        [&] {
            const auto windows = x.windows_of(program.pid());
            // Holds once the window is no longer among the program's viewable windows, whether
            // unmapped, destroyed or gone with the program.
            return std::find(windows.begin(), windows.end(), window) == windows.end();
        },
        timeout);
}

Screenshot ProgramProcess::wait_for_drawing(XWindow window, const std::string& contents,
                                            const std::function<bool(const Screenshot&)>& drawn)
{
    std::optional<Screenshot> shot;
    const bool shown = poll_until(
        [&] {
            // A fresh shot is taken on each try; emplace destroys the previous one, so only the
            // last pixels are held.
            shot.emplace(x.pixels_of(window));
            return drawn(*shot);
        },
        StepTimeout);
    if (!shown) {
        // poll_until calls the condition at least once, so shot always holds a value here and
        // below; on timeout the last pixels are saved for a person to look at.
        shot->save_as("not_drawn");
        ADD_FAILURE() << contents << " did not appear within " << StepTimeout.count() << " s; the window shows "
                      << shot->path();
    }
    return std::move(*shot);
}

bool ProgramProcess::focus_when_drawn(XWindow requester)
{
    // A toolkit window takes keys in turn with the events before them: once it has drawn itself
    // it has seen that it is on screen.
    wait_for_drawing(requester, "the requester's text",
                     [](const Screenshot& shot) { return shot.shows_text_on_light(); });
    // Keys go where the keyboard is.
    return poll_until(
        [&] {
            // Focus is asked for again on each try, until the server reports that the requester
            // has the keyboard.
            x.focus(requester);
            return x.keyboard_focus() == requester;
        },
        StepTimeout);
}

void ProgramProcess::close_and_quit(ChildProcess& program, XWindow main_window)
{
    x.ask_to_close(main_window);
    // Closing the main window must bring up the quit question as a window transient for it.
    const XWindow requester = wait_for_requester(program, main_window);
    ASSERT_NE(requester, 0u) << (program.running() ? "closing the main window did not ask"
                                                   : "the program ended instead of asking whether to quit")
                             << "; the program said:\n"
                             << program.error_output();
    // Return goes to the window with the keyboard, so the requester must have it first.
    ASSERT_TRUE(focus_when_drawn(requester)) << "the quit question never had the keyboard";
    // "Yes" is the requester's first button, which has the keyboard.
    x.tap_key("Return");
    const std::optional<int> exit_code = program.exit_code_within(StepTimeout);
    ASSERT_TRUE(exit_code.has_value()) << "the program did not end after \"Yes\"";
    EXPECT_EQ(*exit_code, 0) << program.error_output();
    const std::string said = program.error_output();
    // GLib prints its criticals and warnings tagged with -CRITICAL and -WARNING after the log
    // domain, so neither tag means the toolkit did not complain during the whole run.
    EXPECT_EQ(said.find("-CRITICAL"), std::string::npos) << said;
    EXPECT_EQ(said.find("-WARNING"), std::string::npos) << said;
}

}  // namespace tivaro::gui::testing
