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
#include <iterator>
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

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/program_on_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tivaro;
using bench::button;
using bench::Clock;
using bench::DesktopDisplay;
using bench::display_or_skip;
using bench::DisplayWatch;
using bench::find_page;
using bench::move_to;
using bench::PageOnScreen;
using bench::ProgramProcess;
using bench::tap_keysym;
using bench::wait_until_idle;

const fs::path& run_folder()
{
    static const bench::RunFolder folder("tivaro-photo-program");
    return folder.path();
}

// The project of ten placements, saved by the program's own writer with the archiver built
// beside the program.
const fs::path& photo_project()
{
    static const fs::path project = [] {
        Document doc;
        PictureStore store;
        bench::add_photo_placements(doc, bench::read_photo(store));
        fs::path file = run_folder() / "photos.tvo";
        bench::save_as_project(doc, file);
        return file;
    }();
    return project;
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
    return std::all_of(
        std::begin(bench::PhotoPlacements), std::end(bench::PhotoPlacements), [&](const bench::PhotoPlacement& p) {
            const double middle_y = p.y + p.width * bench::PhotoHeight / bench::PhotoWidth / 2;
            const auto seen =
                display.pixels(page.screen_x(p.x + p.width / 2), page.screen_y(std::min(middle_y, 835.0)), 1, 1);
            return !seen.empty() && seen.front() != 0xFFFFFF;
        });
}

OpenedProgram open_photos(const DisplayWatch& display, const std::string& home)
{
    OpenedProgram opened;
    opened.process =
        std::make_unique<ProgramProcess>(run_folder() / home, std::vector<std::string>{photo_project().string()});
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

// The program opened on the photographs, on the display with its window manager, or why not.
std::optional<OpenedProgram> opened_or_skip(benchmark::State& state, const std::string& home)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return std::nullopt;
    OpenedProgram opened = open_photos(display->watch, home);
    if (!opened.idle) {
        bench::skip_run(state, "the program did not show the photographs within a minute");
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
    bench::time_presses(state, *opened->process, x);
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
