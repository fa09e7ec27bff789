// Start-up of the program, two ways. BM_StartToFirstPage: from run_application's first step
// (building the GUI) to the first rendered page, through the headless back end, and the
// resident memory once started. BM_ProgramProcessStart: what the user waits for, the real
// program on a display (run it under xvfb-run): from the exec of build/bin/tivaro, with the
// settings of a first start, to its main window showing the white page, and the process's
// resident memory 3 s after the exec. The runs are interleaved (see interleaved_main.h).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/commands/app_services.h"
#include "app/start_up/catalog.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/localize_gui.h"
#include "app/start_up/run_application.h"
#include "app/start_up/program.h"
#include "app/start_up/settings.h"
#include "bench/interleaved_main.h"
#include "platform/gui/headless_back_end.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "render/program_fonts.h"

// Xlib's macros (None, Bool, Status) come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Resident memory of a process in kilobytes (VmRSS of /proc/<pid>/status).
double resident_kilobytes(const std::string& pid = "self")
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return 0.0;
}

void BM_StartToFirstPage(benchmark::State& state)
{
    using namespace tivaro;
    const auto folder = fs::temp_directory_path() / ("tivaro-start-up-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const gui::SettingsLocations settings{folder / "current.prefs", folder / "persistent.prefs", folder / "windows"};

    // What main does before the application runs (the page image: each program's, below).
    build_icon_paths(program_directory());
    ensure_program_fonts();
    open_catalog("Tivaro.catalog", 1, 1);
    localize_gui();

    double resident = 0.0;
    for (auto _ : state) {
        gui::HeadlessBackEnd back_end;
        RunOptions options;
        options.settings = settings;
        Clock::duration started{};
        // main makes the program and its first page image before the run, as here.
        Program program;
        make_first_page_image(program.page_image, program.doc.PageWidth, program.doc.PageHeight);
        const auto begin = Clock::now();
        options.started = [&](gui::Application& app) {
            started = Clock::now() - begin;
            resident = resident_kilobytes();
            program.preferences.ConfirmQuit = 0;
            app.push_return_id(gui::ReturnIdQuit);
        };
        run_application(program, back_end, std::nullopt, options);
        state.SetIterationTime(std::chrono::duration<double>(started).count());
    }
    state.counters["resident_kB"] = resident;
    close_catalog();
    fs::remove_all(folder);
}
BENCHMARK(BM_StartToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The real program as a process of its own ----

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

    // The main window of the process once it is on screen, or 0: its largest window, and wider
    // than the A4 page it shows at 100 % (the small progress window of the start-up comes first).
    ::Window main_window_of(pid_t pid) const
    {
        ::Window root = DefaultRootWindow(display_);
        ::Window root_return = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;
        long largest = 0;
        if (!XQueryTree(display_, root, &root_return, &parent, &children, &count))
            return 0;
        const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable ||
                attributes.override_redirect)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool ours = XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type,
                                                 &format, &items, &after, &data) == Success &&
                              data && items == 1 && *reinterpret_cast<long*>(data) == pid;
            if (data)
                XFree(data);
            const long area = static_cast<long>(attributes.width) * attributes.height;
            if (ours && attributes.width > 595 && area > largest) {
                found = children[i];
                largest = area;
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // True once the window shows the white page: the canvas fills the right part of the main
    // window, and the window's own background is grey until the page is painted.
    bool shows_white_page(::Window window) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.width < 10 || attributes.height < 10)
            return false;
        // Read from the screen, where the window is seen.
        ::Window root = DefaultRootWindow(display_);
        ::Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display_, window, root, attributes.width * 2 / 3, attributes.height / 2, &x, &y, &child);
        const int screen = DefaultScreen(display_);
        if (x < 0 || y < 0 || x >= DisplayWidth(display_, screen) || y >= DisplayHeight(display_, screen))
            return false;
        XImage* image = XGetImage(display_, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const bool white = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
        XDestroyImage(image);
        return white;
    }

private:
    ::Display* display_;
};

// The program started with the settings of a first start (a fresh home), ended when dropped.
class ProgramProcess {
public:
    explicit ProgramProcess(const fs::path& home)
    {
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
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);

        std::string program = (fs::path(tivaro::program_directory()) / "tivaro").string();
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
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

void BM_ProgramProcessStart(benchmark::State& state)
{
    const DisplayWatch display;
    if (!display.open()) {
        state.SkipWithError("no display: run the benchmark under xvfb-run");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("tivaro-process-bench-" + std::to_string(::getpid()));
    double resident = 0.0;
    int round = 0;
    for (auto _ : state) {
        const ProgramProcess program(folder / std::to_string(++round));
        ::Window window = 0;
        while (program.running() && (window == 0 || !display.shows_white_page(window)) &&
               Clock::now() - program.started() < 30s) {
            window = display.main_window_of(program.pid());
            std::this_thread::sleep_for(1ms);
        }
        const auto shown = Clock::now();
        if (!program.running() || shown - program.started() >= 30s) {
            state.SkipWithError(window == 0 ? "the program showed no window" : "the program's window showed no page");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - program.started()).count());
        std::this_thread::sleep_until(program.started() + 3s);
        resident = std::max(resident, resident_kilobytes(std::to_string(program.pid())));
    }
    state.counters["resident_kB_after_3s"] = resident;
    fs::remove_all(folder);
}
BENCHMARK(BM_ProgramProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
