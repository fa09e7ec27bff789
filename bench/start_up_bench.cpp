// Start-up of the program: from run_application's first step (building the GUI) to the first
// rendered page, through the headless back end, and the program's resident memory once started.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/catalog.h"
#include "app/icon_paths.h"
#include "app/localize_gui.h"
#include "app/run_application.h"
#include "app/settings.h"
#include "platform/gui/headless_back_end.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"
#include "render/program_fonts.h"

namespace {

// Resident memory of this process in kilobytes (VmRSS of /proc/self/status).
double resident_kilobytes()
{
    std::ifstream status("/proc/self/status");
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
    const auto folder = std::filesystem::temp_directory_path() / "tivaro-start-up-bench";
    std::filesystem::create_directories(folder);
    const gui::SettingsLocations settings{folder / "current.prefs", folder / "persistent.prefs", folder / "windows"};

    // What main does before the application runs.
    build_icon_paths(program_directory());
    make_first_page_image();
    ensure_program_fonts();
    open_catalog("Tivaro.catalog", 1, 1);
    localize_gui();

    double resident = 0.0;
    for (auto _ : state) {
        gui::HeadlessBackEnd back_end;
        RunOptions options;
        options.settings = settings;
        std::chrono::steady_clock::duration started{};
        const auto begin = std::chrono::steady_clock::now();
        options.started = [&](gui::Application& app) {
            started = std::chrono::steady_clock::now() - begin;
            resident = resident_kilobytes();
            ConfirmQuit = 0;
            app.push_return_id(gui::ReturnIdQuit);
        };
        run_application(back_end, std::nullopt, options);
        state.SetIterationTime(std::chrono::duration<double>(started).count());
    }
    state.counters["resident_kB"] = resident;
    close_catalog();
    free_page_image();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
