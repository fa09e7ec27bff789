// The real program with a page of camera photographs, as a user meets it: build/bin/tivaro, a
// process of its own with the settings of a first start, on a display with a window manager (run
// the benchmark under xvfb-run; it starts openbox inside the display when none runs), opens a
// project whose page holds ten placements of one 6000 x 4000 JPEG (bench/photo_page.h, saved as
// a project by the program's own writer when the run starts) and is driven by real mouse and
// keyboard input through the X server's test extension. What is timed is the program's own
// processor time (all its threads), except for a drag step, which is the time from the motion
// sent until the screen shows the photograph moved:
//   BM_OpenPhotoProject   from the exec until the page shows the photographs and the program
//                         is idle; counters: its processor time, and its resident memory and
//                         peak resident memory once idle, in MB
//   BM_PressOnPhoto       a press on a photograph; counter: the release after it
//   BM_DragStepOnPhoto    one step of a drag of a photograph; counter: the program's processor
//                         time of a step
//   BM_ExportPhotoPdf     "Export..." as PDF, from the file chooser's Return until the file is
//                         written and the program idle; counter: the file's size
// Their repetitions are interleaved (see interleaved_main.h), as
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/photo_program_bench --benchmark_repetitions=5

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/interleaved_main.h"
#include "bench/photo_page.h"
#include "core/document.h"
#include "io/project_files.h"
#include "platform/sys/paths.h"
#include "tests/gtk/window_manager.h"

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/real_program.h"
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tivaro;
using bench::Clock;
using bench::DisplayWatch;
using bench::ProgramProcess;

// The run's folder: the project, the programs' homes and their exports; removed at the end.
struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("tivaro-photo-program-" + std::to_string(::getpid()));
    RunFolder() { fs::create_directories(path); }
    ~RunFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
const fs::path& run_folder()
{
    static const RunFolder folder;
    return folder.path;
}

// The project of ten placements, saved by the program's own writer with the archiver built
// beside the program.
const fs::path& photo_project()
{
    static const fs::path project = [] {
        Document doc;
        PictureStore store;
        bench::add_photo_placements(doc, bench::read_photo(store));
        const fs::path file = run_folder() / "photos.tvo";
        SaveRequest request;
        request.name = file.string();
        request.page = {"595", "842"};
        request.archiver = (fs::path(program_directory()) / "tivaro-lha").string();
        if (const auto saved = save_project(doc, request); !saved)
            throw std::runtime_error(saved.message);
        return file;
    }();
    return project;
}

// Waits until the program has taken no processor time for a while; returns when it last did,
// or nothing when it ended or the time ran out.
std::optional<Clock::time_point> wait_until_idle(const ProgramProcess& program, std::chrono::milliseconds quiet = 400ms,
                                                 std::chrono::seconds timeout = 60s)
{
    const auto deadline = Clock::now() + timeout;
    double used = bench::processor_seconds(program.pid());
    auto last_busy = Clock::now();
    while (Clock::now() < deadline && program.running()) {
        std::this_thread::sleep_for(10ms);
        const double now_used = bench::processor_seconds(program.pid());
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

std::optional<PageOnScreen> find_page(const DisplayWatch& display, ::Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes))
        return std::nullopt;
    int left = 0;
    int top = 0;
    display.screen_position(window, left, top);
    const int width = attributes.width;
    const int height = attributes.height;
    const std::vector<unsigned long> seen = display.pixels(left, top, width, height);
    if (seen.empty())
        return std::nullopt;
    std::vector<int> white_in_column(static_cast<std::size_t>(width));
    std::vector<int> white_in_row(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (seen[static_cast<std::size_t>(row * width + column)] == 0xFFFFFF) {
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

// The pixels of a strip of the screen, to tell when the window has shown a change there.
std::vector<unsigned long> strip(const DisplayWatch& display, int x, int y, int width)
{
    return display.pixels(x, y, width, 3);
}

// A program on the photographs, opened and idle, its page found on the screen.
struct OpenedProgram {
    std::unique_ptr<ProgramProcess> process;
    ::Window window = 0;
    PageOnScreen page;
    std::optional<Clock::time_point> idle;
};

// The photographs are all drawn: a pixel in the middle of each is no longer white.
bool shows_photos(const DisplayWatch& display, const PageOnScreen& page)
{
    for (const bench::PhotoPlacement& p : bench::PhotoPlacements) {
        const double middle_y = p.y + p.width * bench::PhotoHeight / bench::PhotoWidth / 2;
        const auto seen = display.pixels(page.screen_x(p.x + p.width / 2), page.screen_y(std::min(middle_y, 835.0)), 1, 1);
        if (seen.empty() || seen.front() == 0xFFFFFF)
            return false;
    }
    return true;
}

OpenedProgram open_photos(const DisplayWatch& display, const std::string& home)
{
    OpenedProgram opened;
    opened.process = std::make_unique<ProgramProcess>(run_folder() / home, std::vector<std::string>{photo_project().string()});
    std::optional<PageOnScreen> page;
    while (opened.process->running() && !(page && shows_photos(display, *page)) &&
           Clock::now() - opened.process->started() < 60s) {
        std::this_thread::sleep_for(20ms);
        opened.window = display.main_window_of(opened.process->pid());
        page = opened.window != 0 ? find_page(display, opened.window) : std::nullopt;
    }
    if (!page || !shows_photos(display, *page))
        return opened;
    opened.idle = wait_until_idle(*opened.process);
    page = find_page(display, opened.window);
    if (!page)
        opened.idle.reset();
    else
        opened.page = *page;
    return opened;
}

void move_to(::Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void button(::Display* display, bool down)
{
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
}

void tap_keysym(::Display* display, KeySym keysym, bool shift = false)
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

// Types a path of lower-case letters, digits, '/', '.', '-' and '_'.
void type_path(::Display* display, const std::string& text)
{
    for (const char c : text) {
        switch (c) {
        case '/': tap_keysym(display, XK_slash); break;
        case '.': tap_keysym(display, XK_period); break;
        case '-': tap_keysym(display, XK_minus); break;
        case '_': tap_keysym(display, XK_underscore, true); break;
        default: tap_keysym(display, XStringToKeysym(std::string(1, c).c_str())); break;
        }
    }
}

struct DesktopDisplay {
    bench::DisplayWatch watch;
    gui::testing::WindowManager manager;
};

// The display and its window manager, or why there is none.
DesktopDisplay* display_or_skip(benchmark::State& state)
{
    static DesktopDisplay display;
    if (!display.watch.open()) {
        state.SkipWithError("no display: run the benchmark under xvfb-run");
        return nullptr;
    }
    if (!display.manager.running()) {
        state.SkipWithError("no window manager could be started (is openbox installed?)");
        return nullptr;
    }
    return &display;
}

// The program opened on the photographs, on the display with its window manager, or why not.
std::optional<OpenedProgram> opened_or_skip(benchmark::State& state, const std::string& home)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return std::nullopt;
    OpenedProgram opened = open_photos(display->watch, home);
    if (!opened.idle) {
        state.SkipWithError("the program did not show the photographs within a minute");
        return std::nullopt;
    }
    return opened;
}

void BM_OpenPhotoProject(benchmark::State& state)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return;
    int round = 0;
    double processor = 0.0;
    double resident = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        const OpenedProgram opened = open_photos(display->watch, "open-" + std::to_string(++round));
        if (!opened.idle) {
            state.SkipWithError("the program did not show the photographs within a minute");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*opened.idle - opened.process->started()).count());
        const std::string pid = std::to_string(opened.process->pid());
        processor = bench::processor_seconds(opened.process->pid());
        resident = bench::resident_kilobytes(pid) / 1024.0;
        peak = bench::status_kilobytes(pid, "VmHWM") / 1024.0;
    }
    state.counters["processor_s"] = processor;
    state.counters["resident_MB"] = resident;
    state.counters["peak_resident_MB"] = peak;
}

void BM_PressOnPhoto(benchmark::State& state)
{
    const std::optional<OpenedProgram> opened = opened_or_skip(state, "press");
    if (!opened)
        return;
    DesktopDisplay* display = display_or_skip(state);
    ::Display* x = display->watch.get();
    move_to(x, opened->page.screen_x(160), opened->page.screen_y(130));
    double releases = 0.0;
    for (auto _ : state) {
        const double before = bench::processor_seconds(opened->process->pid());
        button(x, true);
        wait_until_idle(*opened->process, 300ms);
        const double pressed = bench::processor_seconds(opened->process->pid());
        button(x, false);
        wait_until_idle(*opened->process, 300ms);
        releases += bench::processor_seconds(opened->process->pid()) - pressed;
        state.SetIterationTime(pressed - before);
    }
    state.counters["release_ms"] = 1000.0 * releases / static_cast<double>(state.iterations());
}

void BM_DragStepOnPhoto(benchmark::State& state)
{
    const std::optional<OpenedProgram> opened = opened_or_skip(state, "drag");
    if (!opened)
        return;
    DesktopDisplay* display = display_or_skip(state);
    ::Display* x = display->watch.get();
    const PageOnScreen& page = opened->page;
    // The photograph on top covers the page from (60, 60) to (260, 193); it is grabbed in its
    // middle and moved right and back, two screen pixels a step, and its left edge watched.
    const int grab_x = page.screen_x(160);
    const int grab_y = page.screen_y(130);
    move_to(x, grab_x, grab_y);
    button(x, true);
    wait_until_idle(*opened->process, 300ms);
    int offset = 0;
    int direction = 2;
    double processor = 0.0;
    int step = 0;
    for (auto _ : state) {
        if (offset + direction > 60 || offset + direction < 0)
            direction = -direction;
        const int edge = page.screen_x(60) + offset;
        const std::vector<unsigned long> before = strip(display->watch, edge - 8, grab_y, 16);
        const double used = bench::processor_seconds(opened->process->pid());
        offset += direction;
        const auto sent = Clock::now();
        move_to(x, grab_x + offset, grab_y);
        while (strip(display->watch, edge - 8, grab_y, 16) == before && Clock::now() - sent < 5s)
            std::this_thread::sleep_for(200us);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - sent).count());
        // What the program spent on the step, once it has settled.
        wait_until_idle(*opened->process, 50ms);
        processor += bench::processor_seconds(opened->process->pid()) - used;
        ++step;
    }
    button(x, false);
    state.counters["processor_ms_per_step"] = step > 0 ? 1000.0 * processor / step : 0.0;
}

void BM_ExportPhotoPdf(benchmark::State& state)
{
    const std::optional<OpenedProgram> opened = opened_or_skip(state, "export");
    if (!opened)
        return;
    DesktopDisplay* display = display_or_skip(state);
    ::Display* x = display->watch.get();
    int round = 0;
    double bytes = 0.0;
    for (auto _ : state) {
        const fs::path pdf = run_folder() / ("export-" + std::to_string(++round) + ".pdf");
        // "Export..." with its command key, Ctrl+Shift+E; the Export window opens with PDF chosen
        // and the page range 1 to 1; its button, at its foot, opens the file chooser, which takes
        // a typed name.
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Control_L), True, CurrentTime);
        tap_keysym(x, XK_E, true);
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Control_L), False, CurrentTime);
        XSync(x, False);
        ::Window export_window = 0;
        const auto asked = Clock::now();
        while (export_window == 0 && Clock::now() - asked < 10s) {
            std::this_thread::sleep_for(50ms);
            export_window = display->watch.window_titled(opened->process->pid(), "Export");
        }
        if (export_window == 0) {
            state.SkipWithError("the Export window did not open");
            break;
        }
        std::this_thread::sleep_for(300ms);
        XWindowAttributes attributes;
        XGetWindowAttributes(x, export_window, &attributes);
        int left = 0;
        int top = 0;
        display->watch.screen_position(export_window, left, top);
        move_to(x, left + attributes.width / 2, top + attributes.height - 14);
        button(x, true);
        button(x, false);
        std::this_thread::sleep_for(1500ms);
        type_path(x, pdf.string());
        wait_until_idle(*opened->process, 300ms);
        const double before = bench::processor_seconds(opened->process->pid());
        tap_keysym(x, XK_Return);
        while (!fs::exists(pdf) && Clock::now() - asked < 60s)
            std::this_thread::sleep_for(5ms);
        wait_until_idle(*opened->process, 300ms);
        state.SetIterationTime(bench::processor_seconds(opened->process->pid()) - before);
        if (!fs::exists(pdf)) {
            state.SkipWithError("no PDF was written");
            break;
        }
        bytes = static_cast<double>(fs::file_size(pdf));
    }
    state.counters["bytes"] = bytes;
}

BENCHMARK(BM_OpenPhotoProject)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressOnPhoto)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepOnPhoto)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPhotoPdf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
