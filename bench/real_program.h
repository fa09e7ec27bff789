#pragma once
// The real program as a process of its own, for the benchmarks that time what a user waits for:
// build/bin/tivaro started with the settings of a first start (a fresh home) and the arguments
// given, watched from the outside: its windows on the display, its resident memory and the
// processor time it has taken.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/paths.h"

// Xlib's macros (None, Bool, Status) come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace tivaro::bench {

using Clock = std::chrono::steady_clock;

// A line of /proc/<pid>/status in kilobytes: "VmRSS" for the resident memory now, "VmHWM" for
// the most it has been.
inline double status_kilobytes(const std::string& pid, const std::string& field = "VmRSS")
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    }
    return 0.0;
}

// Resident memory of a process in kilobytes (VmRSS of /proc/<pid>/status).
inline double resident_kilobytes(const std::string& pid = "self")
{
    return status_kilobytes(pid, "VmRSS");
}

// The processor time the process's threads have run, in seconds: the sum of the first field of
// each thread's schedstat (nanoseconds), far finer than the clock ticks of /proc/<pid>/stat.
inline double processor_seconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0.0;
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr)
        return 0.0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double nanoseconds = 0.0;
        if (schedstat >> nanoseconds)
            total += nanoseconds / 1e9;
    }
    ::closedir(dir);
    return total;
}

// The display, as another program on it sees the windows.
class DisplayWatch {
public:
    DisplayWatch() : display_(XOpenDisplay(nullptr))
    {
        // A window can go between a question and the next; that is no reason to stop.
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    }
    ~DisplayWatch()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool open() const { return display_ != nullptr; }
    ::Display* get() const { return display_; }

    // The main window of the process once it is on screen, or 0: its largest window, and wider
    // than the A4 page it shows at 100 % (the small progress window of the start-up comes first).
    // Under a window manager the window is the client inside its frame.
    ::Window main_window_of(pid_t pid) const
    {
        ::Window found = 0;
        long largest = 0;
        visit(DefaultRootWindow(display_), 2, [&](::Window window) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable ||
                attributes.override_redirect)
                return;
            const long area = static_cast<long>(attributes.width) * attributes.height;
            if (attributes.width > 595 && area > largest && belongs_to(window, pid)) {
                found = window;
                largest = area;
            }
        });
        return found;
    }

    // A window of the process on screen whose title is the text given, or 0.
    ::Window window_titled(pid_t pid, const std::string& title) const
    {
        ::Window found = 0;
        visit(DefaultRootWindow(display_), 2, [&](::Window window) {
            XWindowAttributes attributes;
            if (found != 0 || !XGetWindowAttributes(display_, window, &attributes) ||
                attributes.map_state != IsViewable)
                return;
            char* name = nullptr;
            if (belongs_to(window, pid) && XFetchName(display_, window, &name) && name) {
                if (title == name)
                    found = window;
                XFree(name);
            }
        });
        return found;
    }

    // The window's place on the screen (its top-left corner in root coordinates).
    void screen_position(::Window window, int& x, int& y) const
    {
        ::Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    }

    // The screen's pixels of a rectangle (root coordinates) as 0xRRGGBB, row by row; empty when
    // it does not lie on the screen.
    std::vector<unsigned long> pixels(int x, int y, int width, int height) const
    {
        const int screen = DefaultScreen(display_);
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > DisplayWidth(display_, screen) ||
            y + height > DisplayHeight(display_, screen))
            return {};
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<unsigned long> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                seen[static_cast<std::size_t>(row * width + column)] = XGetPixel(image, column, row) & 0xFFFFFF;
        XDestroyImage(image);
        return seen;
    }

private:
    // True when the window names the process as its own (_NET_WM_PID).
    bool belongs_to(::Window window, pid_t pid) const
    {
        const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool ours = XGetWindowProperty(display_, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                                             &items, &after, &data) == Success &&
                          data && items == 1 && *reinterpret_cast<long*>(data) == pid;
        if (data)
            XFree(data);
        return ours;
    }

    // Calls visit for the windows below `window`, depth levels down.
    template <class Visit>
    void visit(::Window window, int depth, Visit visit_one) const
    {
        ::Window root_return = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root_return, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            visit_one(children[i]);
            if (depth > 1)
                visit(children[i], depth - 1, visit_one);
        }
        if (children)
            XFree(children);
    }

    ::Display* display_;
};

// The program started with the settings of a first start (a fresh home) and the arguments
// given, ended when dropped.
class ProgramProcess {
public:
    explicit ProgramProcess(const std::filesystem::path& home, const std::vector<std::string>& arguments = {})
    {
        namespace fs = std::filesystem;
        for (const char* name : {"config", "cache", "runtime", "data"})
            fs::create_directories(home / name);
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> variables;
        for (char** v = environ; *v; ++v) {
            const std::string variable = *v;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "NO_AT_BRIDGE")
                variables.push_back(variable);
        }
        variables.push_back("HOME=" + home.string());
        variables.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        variables.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        variables.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        variables.push_back("XDG_DATA_HOME=" + (home / "data").string());
        // No accessibility bus runs beside Xvfb; looking for one would only time out.
        variables.push_back("NO_AT_BRIDGE=1");
        std::vector<char*> envp;
        envp.reserve(variables.size() + 1);
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);

        std::vector<std::string> words{(fs::path(tivaro::program_directory()) / "tivaro").string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        if (posix_spawn(&pid_, words.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = 0;
    Clock::time_point started_;
};

}  // namespace tivaro::bench
