// The real program on a dense page of what users draw, as a user meets it: build/bin/tivaro, a
// process of its own with the settings of a first start, on a display with a window manager (run
// the benchmark under xvfb-run; it starts openbox inside the display when none runs), opens a
// project whose page holds the flyer of 998 objects (tests/support/flyer_page.h: text frames,
// tables, polylines, pictures, outlined headings, gradients, dashed and thick outlines) with a
// text frame on top, opens the "Attribute" window with its command key and is driven by real
// mouse input through the X server's test extension:
//   BM_PressOnFlyer       a press on the text frame on top: the program's processor time (all
//                         its threads) until it is idle again; counter: the release after it
//   BM_DragStepOnFlyer    one step of a drag of the text frame: from the motion sent until the
//                         X server reports the main window damaged by the step's drawing
//                         (X Damage); counters: the median and 90th percentile of the steps,
//                         and the program's processor time of a step
// Their repetitions are interleaved (see interleaved_main.h), as
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/flyer_program_bench --benchmark_repetitions=3

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/interleaved_main.h"
#include "core/document.h"
#include "io/project_files.h"
#include "platform/sys/paths.h"
#include "tests/support/flyer_page.h"

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/program_on_desktop.h"
#include <X11/extensions/Xdamage.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tivaro;
using bench::button;
using bench::Clock;
using bench::DesktopDisplay;
using bench::display_or_skip;
using bench::move_to;
using bench::PageOnScreen;
using bench::ProgramProcess;
using bench::tap_keysym;
using bench::wait_until_idle;

const fs::path& run_folder()
{
    static const bench::RunFolder folder("tivaro-flyer-program");
    return folder.path();
}

// Where the text frame on top is grabbed.
constexpr float GrabX = 110;
constexpr float GrabY = 110;

// The flyer of 998 objects, a text frame of four lines on top, saved as a project.
const fs::path& flyer_project()
{
    static const fs::path project = [] {
        Document doc;
        test::build_flyer_with_frame_on_top(doc, 998);
        fs::path file = run_folder() / "flyer.tvo";
        bench::save_as_project(doc, file);
        return file;
    }();
    return project;
}

// Where the page lies on the screen. The flyer covers most of the page, and the window shows only
// its upper part, so the page is found by its white top margin: the first row of the window with
// a run of white as wide as most of the page begins at the page's top-left corner. The program
// starts at 100 %.
std::optional<PageOnScreen> find_flyer_page(const bench::DisplayWatch& display, ::Window window)
{
    const std::optional<bench::WindowPixels> shown = bench::window_pixels(display, window);
    if (!shown)
        return std::nullopt;
    for (int row = 0; row < shown->height; ++row) {
        int run = 0;
        for (int column = 0; column < shown->width; ++column) {
            run = shown->white(column, row) ? run + 1 : 0;
            if (run >= 500)
                return PageOnScreen{shown->left + column - run + 1, shown->top + row, 1.0};
        }
    }
    return std::nullopt;
}

// A program on the flyer with its "Attribute" window open, idle, its page found on the screen.
struct OpenedProgram {
    std::unique_ptr<ProgramProcess> process;
    ::Window window = 0;
    PageOnScreen page;
};

// The program opened on the flyer, or why not.
std::optional<OpenedProgram> opened_or_skip(benchmark::State& state, DesktopDisplay& display, const std::string& home)
{
    OpenedProgram opened;
    opened.process =
        std::make_unique<ProgramProcess>(run_folder() / home, std::vector<std::string>{flyer_project().string()});
    std::optional<PageOnScreen> page;
    while (opened.process->running() && !page && Clock::now() - opened.process->started() < 60s) {
        std::this_thread::sleep_for(50ms);
        opened.window = display.watch.main_window_of(opened.process->pid());
        page = opened.window != 0 ? find_flyer_page(display.watch, opened.window) : std::nullopt;
    }
    if (!page || !wait_until_idle(*opened.process)) {
        bench::skip_run(state, "the program did not show the flyer within a minute");
        return std::nullopt;
    }
    // "Attribute..." with its command key, Ctrl+A (no other item's key is an "a").
    ::Display* x = display.watch.get();
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Control_L), True, CurrentTime);
    tap_keysym(x, XK_a);
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Control_L), False, CurrentTime);
    XSync(x, False);
    const auto asked = Clock::now();
    while (display.watch.window_titled(opened.process->pid(), "Attribute") == 0 && Clock::now() - asked < 10s)
        std::this_thread::sleep_for(50ms);
    if (display.watch.window_titled(opened.process->pid(), "Attribute") == 0) {
        bench::skip_run(state, "the Attribute window did not open");
        return std::nullopt;
    }
    wait_until_idle(*opened.process);
    page = find_flyer_page(display.watch, opened.window);
    if (!page) {
        bench::skip_run(state, "the page is hidden once the Attribute window is open");
        return std::nullopt;
    }
    opened.page = *page;
    return opened;
}

// The damage the X server reports on a window: what the program has drawn into it.
class DamageWatch {
public:
    DamageWatch(::Display* display, ::Window window) : display_(display)
    {
        int error_base = 0;
        if (!XDamageQueryExtension(display_, &event_base_, &error_base))
            return;
        damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
        XSync(display_, False);
    }
    ~DamageWatch()
    {
        if (damage_ != 0)
            XDamageDestroy(display_, damage_);
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    bool watching() const { return damage_ != 0; }

    // Forgets the damage reported so far.
    void clear()
    {
        XDamageSubtract(display_, damage_, 0, 0);
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    // Waits until the window is damaged; false when it is not within the time given.
    bool wait(std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == event_base_ + XDamageNotify)
                    return true;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, 1);
        }
        return false;
    }

private:
    ::Display* display_;
    int event_base_ = 0;
    Damage damage_ = 0;
};

double percentile(std::vector<double> values, double part)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(part * static_cast<double>(values.size() - 1))];
}

void BM_PressOnFlyer(benchmark::State& state)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return;
    const std::optional<OpenedProgram> opened = opened_or_skip(state, *display, "press");
    if (!opened)
        return;
    ::Display* x = display->watch.get();
    move_to(x, opened->page.screen_x(GrabX), opened->page.screen_y(GrabY));
    wait_until_idle(*opened->process, 300ms);
    bench::time_presses(state, *opened->process, x);
}

void BM_DragStepOnFlyer(benchmark::State& state)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return;
    const std::optional<OpenedProgram> opened = opened_or_skip(state, *display, "drag");
    if (!opened)
        return;
    ::Display* x = display->watch.get();
    const PageOnScreen& page = opened->page;
    move_to(x, page.screen_x(GrabX), page.screen_y(GrabY));
    button(x, true);
    wait_until_idle(*opened->process, 300ms);
    DamageWatch damage(x, opened->window);
    if (!damage.watching()) {
        bench::skip_run(state, "the X server has no Damage extension");
        return;
    }
    std::vector<double> steps;
    double processor = 0.0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Across the page and back, one page point a step to the right and down.
        const float offset_x = static_cast<float>(step % 200);
        const float offset_y = static_cast<float>(step % 300);
        damage.clear();
        const double used = bench::processor_seconds(opened->process->pid());
        const auto sent = Clock::now();
        move_to(x, page.screen_x(GrabX + offset_x), page.screen_y(GrabY + offset_y));
        if (!damage.wait(5000ms)) {
            state.SkipWithError("the window showed no step within 5 s");
            break;
        }
        const double took = std::chrono::duration<double>(Clock::now() - sent).count();
        state.SetIterationTime(took);
        steps.push_back(took * 1000.0);
        // What the program spent on the step, once it has settled.
        wait_until_idle(*opened->process, 30ms);
        processor += bench::processor_seconds(opened->process->pid()) - used;
    }
    button(x, false);
    state.counters["median_ms"] = percentile(steps, 0.5);
    state.counters["p90_ms"] = percentile(steps, 0.9);
    state.counters["processor_ms_per_step"] = step > 0 ? 1000.0 * processor / step : 0.0;
}

BENCHMARK(BM_PressOnFlyer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepOnFlyer)->UseManualTime()->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
