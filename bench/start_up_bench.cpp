// Start-up of the program, two ways. BM_StartToFirstPage: from run_application's first step
// (building the GUI) to the first rendered page, through the headless back end, and the
// resident memory once started. BM_ProgramProcessStart: what the user waits for, the real
// program on a display (run it under xvfb-run): from the exec of build/bin/tivaro, with the
// settings of a first start, to its main window showing the white page, and the process's
// resident memory 3 s after the exec. The runs are interleaved (see interleaved_main.h).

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
#include "app/start_up/program.h"
#include "app/start_up/run_application.h"
#include "app/start_up/settings.h"
#include "bench/interleaved_main.h"
#include "platform/gui/headless_back_end.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "render/program_fonts.h"

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/real_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using tivaro::bench::resident_kilobytes;
using Clock = std::chrono::steady_clock;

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
            program.preferences.ConfirmQuit = false;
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

using tivaro::bench::DisplayWatch;
using tivaro::bench::ProgramProcess;

// True once the window shows the white page: the canvas fills the right part of the main
// window, and the window's own background is grey until the page is painted.
bool shows_white_page(const DisplayWatch& display, ::Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes) || attributes.width < 10 || attributes.height < 10)
        return false;
    int x = 0;
    int y = 0;
    display.screen_position(window, x, y);
    const std::vector<unsigned long> seen =
        display.pixels(x + attributes.width * 2 / 3, y + attributes.height / 2, 1, 1);
    return !seen.empty() && seen.front() == 0xFFFFFF;
}

void BM_ProgramProcessStart(benchmark::State& state)
{
    const DisplayWatch display;
    if (!display.open()) {
        tivaro::bench::skip_run(state, "no display: run the benchmark under xvfb-run");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("tivaro-process-bench-" + std::to_string(::getpid()));
    double resident = 0.0;
    int round = 0;
    for (auto _ : state) {
        const ProgramProcess program(folder / std::to_string(++round));
        ::Window window = 0;
        while (program.running() && (window == 0 || !shows_white_page(display, window)) &&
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
