// One step of a drag on the canvas as the program runs it: the move event, the render of the
// whole page, the object-list refresh and the scaled paint of the page into the canvas, on pages
// of 100 and 999 mixed objects. The aim is a drag that follows the mouse at 60 frames a second
// (under 16.7 ms a step) on a 100-object page. BM_CanvasDragStep is the canvas alone;
// BM_ProgramDragStep is the whole program's GUI with the "Attribute" window open, so that every
// step also rebuilds the object list and moves the sliders.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/application_services.h"
#include "app/build_gui.h"
#include "app/gui_objects.h"
#include "app/icon_paths.h"
#include "app/notifications.h"
#include "app/panel_services.h"
#include "canvas/canvas.h"
#include "canvas/canvas_state.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/gui/application.h"
#include "platform/gui/group.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/test_driver.h"
#include "platform/sys/paths.h"
#include "render/page_image.h"

namespace {

using namespace tivaro;

const char* const Kinds[] = {"rechteck", "elipse", "line", "kreis"};

void build_document(int count)
{
    renew_document();
    set_text(ObjectTable[0].unit, "cm");
    unsigned seed = 4711;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = ObjectTable[append_object()];
        set_text(r.type_word, Kinds[i % 4]);
        r.page = 1;
        r.scale = 1.0f;
        r.x = 20 + next(480);
        r.y = 20 + next(740);
        r.extent_x = 10 + next(80);
        r.extent_y = 10 + next(60);
        r.angle = (i % 3 == 0) ? next(360) : 0.0f;
        r.line_width = 1;
        r.fill_kind = (i % 2 == 0) ? 1 : 0;
        r.fill_rgb = {0x80808080u, 0xC0C0C0C0u, 0xFFFFFFFFu};
        r.stroke_kind = 1;
        r.fill_alpha = r.line_alpha = 255;
    }
    // The dragged object, on top.
    ObjectRecord& s = ObjectTable[append_object()];
    set_text(s.type_word, "rechteck");
    s.page = 1;
    s.scale = 1.0f;
    s.x = 100;
    s.y = 100;
    s.extent_x = 80;
    s.extent_y = 60;
    s.fill_kind = 1;
    s.fill_rgb = {0xFFFFFFFFu, 0, 0};
    s.fill_alpha = 255;
}

// An A4 page image at 100 % with the benchmark's number of objects; returns the folder where
// the run keeps its settings.
std::filesystem::path prepare_page(const benchmark::State& state)
{
    PageWidth = 595;
    PageHeight = 842;
    ZoomFactor = 1.0f;
    make_first_page_image();
    build_document(static_cast<int>(state.range(0)));
    return std::filesystem::temp_directory_path() / ("tivaro-drag-bench-" + std::to_string(::getpid()));
}

// Grabs the object on top and moves it one step per iteration; lets go at the end.
void drag_on(CanvasClass& canvas, gui::TestDriver& driver, benchmark::State& state)
{
    driver.mouse_down(canvas, gui::TestDriver::box_point(canvas, 110, 110));
    int step = 0;
    for (auto _ : state) {
        ++step;
        driver.mouse_move(canvas, gui::TestDriver::box_point(canvas, 110 + step % 200, 110 + step % 300));
    }
    driver.mouse_up(canvas, gui::TestDriver::box_point(canvas, 110, 110));
}

void BM_CanvasDragStep(benchmark::State& state)
{
    const auto folder = prepare_page(state);
    {
        gui::HeadlessBackEnd back_end;
        gui::Application app({"Tivaro", "", "", "", "", "TivaroBench"}, back_end,
                             {folder / "current", folder / "persistent", folder / "windows"});
        gui::TestDriver driver(app, back_end);
        auto root = std::make_unique<gui::Group>();
        CanvasClass* canvas = root->add(make_canvas());
        gui::Window* window = app.add_window(std::make_unique<gui::Window>("Tivaro", std::move(root)));
        window->open();
        drag_on(*canvas, driver, state);
    }
    std::filesystem::remove_all(folder);
}

void BM_ProgramDragStep(benchmark::State& state)
{
    const auto folder = prepare_page(state);
    {
        gui::HeadlessBackEnd back_end;
        build_icon_paths(program_directory());
        ApplicationOwner app = build_application(
            back_end, program_directory(), gui::SettingsLocations{folder / "current", folder / "persistent", folder / "windows"});
        install_notifications();
        install_application_services();
        install_panel_services();
        gui::TestDriver driver(*app, back_end);
        MainWindow->open();
        AttributeWindow->open();
        AttributeWindowOpen = 1;
        drag_on(*Canvas, driver, state);
        AttributeWindowOpen = 0;
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CanvasDragStep)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramDragStep)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
