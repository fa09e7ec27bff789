#pragma once
// The real program on a desktop display, driven as a user drives it: a window manager in the
// display, real mouse and keyboard input through the X server's test extension, the page found
// on the screen and the program watched until it is idle.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/document.h"
#include "io/project_files.h"
#include "platform/sys/paths.h"
#include "tests/gtk/window_manager.h"

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/interleaved_main.h"
#include "bench/real_program.h"
#include <X11/extensions/XTest.h>

namespace tivaro::bench {

using namespace std::chrono_literals;

// A benchmark run's folder in the temporary folder, named for the process: its project, the
// programs' homes and their files. Removed at the end.
class RunFolder {
public:
    explicit RunFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~RunFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Saves doc, an A4 page, as a project file by the program's own writer with the archiver built
// beside the program.
inline void save_as_project(Document& doc, const std::filesystem::path& file)
{
    SaveRequest request;
    request.name = file.string();
    request.page = {"595", "842"};
    request.archiver = (std::filesystem::path(program_directory()) / "tivaro-lha").string();
    if (const auto saved = save_project(doc, request); !saved)
        throw std::runtime_error(saved.message);
}
// Waits until the program has taken no processor time for a while; returns when it last did,
// or nothing when it ended or the time ran out.
inline std::optional<Clock::time_point> wait_until_idle(const ProgramProcess& program,
                                                        std::chrono::milliseconds quiet = 400ms,
                                                        std::chrono::seconds timeout = 60s)
{
    const auto deadline = Clock::now() + timeout;
    double used = processor_seconds(program.pid());
    auto last_busy = Clock::now();
    while (Clock::now() < deadline && program.running()) {
        std::this_thread::sleep_for(10ms);
        const double now_used = processor_seconds(program.pid());
        // A few hundred microseconds a tick is the main loop waking, not work.
        if (now_used - used > 0.002)
            last_busy = Clock::now();
        used = now_used;
        if (Clock::now() - last_busy >= quiet)
            return last_busy;
    }
    return std::nullopt;
}

// Where the page lies on the screen: its top-left corner and the canvas's scale. The page is
// the one large area of pure white in the main window (the window's background and its gadgets
// are grey, its string gadgets and icons small): the longest runs of columns and of rows of
// which a tenth or more is pure white. Nothing is found while the window shows no page, or only
// a part of it.
struct PageOnScreen {
    int x = 0;
    int y = 0;
    double zoom = 0.0;
    int screen_x(double page_x) const { return x + static_cast<int>(std::lround(page_x * zoom)); }
    int screen_y(double page_y) const { return y + static_cast<int>(std::lround(page_y * zoom)); }
};

// What a window shows: its place on the screen, its size and its pixels, row by row.
struct WindowPixels {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
    bool white(int column, int row) const { return pixels[static_cast<std::size_t>(row * width + column)] == 0xFFFFFF; }
};

inline std::optional<WindowPixels> window_pixels(const DisplayWatch& display, ::Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes))
        return std::nullopt;
    WindowPixels shown;
    display.screen_position(window, shown.left, shown.top);
    shown.width = attributes.width;
    shown.height = attributes.height;
    shown.pixels = display.pixels(shown.left, shown.top, shown.width, shown.height);
    if (shown.pixels.empty())
        return std::nullopt;
    return shown;
}

inline std::optional<PageOnScreen> find_page(const DisplayWatch& display, ::Window window)
{
    const std::optional<WindowPixels> shown = window_pixels(display, window);
    if (!shown)
        return std::nullopt;
    const int left = shown->left;
    const int top = shown->top;
    const int width = shown->width;
    const int height = shown->height;
    std::vector<int> white_in_column(static_cast<std::size_t>(width));
    std::vector<int> white_in_row(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (shown->white(column, row)) {
                ++white_in_column[static_cast<std::size_t>(column)];
                ++white_in_row[static_cast<std::size_t>(row)];
            }
        }
    }
    // The longest run of columns (or rows) of which enough is white: the icons of the tool
    // buttons beside the page are white too, but only in short runs.
    const auto span = [](const std::vector<int>& counts, int least) {
        std::pair<int, int> longest{-1, 0};
        int first = -1;
        for (int i = 0; i <= static_cast<int>(counts.size()); ++i) {
            const bool white = i < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(i)] >= least;
            if (white && first < 0) {
                first = i;
            } else if (!white && first >= 0) {
                if (i - first > longest.second)
                    longest = {first, i - first};
                first = -1;
            }
        }
        return longest;
    };
    const auto [x, page_width] = span(white_in_column, height / 10);
    const auto [y, page_height] = span(white_in_row, width / 10);
    if (x < 0 || y < 0 || page_width < 100)
        return std::nullopt;
    const double zoom = page_width / 595.0;
    if (std::abs(page_height / 842.0 - zoom) > 0.02 * zoom)
        return std::nullopt;
    return PageOnScreen{left + x, top + y, zoom};
}

inline void move_to(::Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

inline void button(::Display* display, bool down)
{
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
}

inline void tap_keysym(::Display* display, KeySym keysym, bool shift = false)
{
    const KeyCode shift_code = XKeysymToKeycode(display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display, shift_code, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shift_code, False, CurrentTime);
    XSync(display, False);
}

struct DesktopDisplay {
    DisplayWatch watch;
    gui::testing::WindowManager manager;
};

// The display and its window manager, or why there is none.
inline DesktopDisplay* display_or_skip(benchmark::State& state)
{
    static DesktopDisplay display;
    if (!display.watch.open()) {
        bench::skip_run(state, "no display: run the benchmark under xvfb-run");
        return nullptr;
    }
    if (!display.manager.running()) {
        bench::skip_run(state, "no window manager could be started (is openbox installed?)");
        return nullptr;
    }
    return &display;
}

// Presses the left button where the pointer is and lets it go, once an iteration: an iteration's
// time is the program's processor time for the press until it is idle again; the counter
// release_ms is that of the release.
inline void time_presses(benchmark::State& state, const ProgramProcess& program, ::Display* x)
{
    double releases = 0.0;
    for (auto _ : state) {
        const double before = processor_seconds(program.pid());
        button(x, true);
        wait_until_idle(program, 300ms);
        const double pressed = processor_seconds(program.pid());
        button(x, false);
        wait_until_idle(program, 300ms);
        releases += processor_seconds(program.pid()) - pressed;
        state.SetIterationTime(pressed - before);
    }
    state.counters["release_ms"] = 1000.0 * releases / static_cast<double>(state.iterations());
}

}  // namespace tivaro::bench
