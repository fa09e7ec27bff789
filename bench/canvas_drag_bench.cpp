// One step of a drag on the canvas as the program runs it: the move event, the render of the
// page, the object-list refresh and the paint of the page into the canvas, on pages of 100 and
// 999 shapes, on flyer pages of 100 and 999 objects of what users draw (text frames, tables,
// polylines, pictures, gradients, dashed and thick outlines; BM_BareCairoDragStep draws the same
// step of the flyer with bare cairo, the same frame with the same pixels, BM_BareCairoBoxDragStep
// a cheaper one that keeps neither) and on a page of ten placements of one 6000 x 4000 camera
// photograph (bench/photo_page.h; the "Photos" benchmarks drag the photograph on top). The aim is
// a drag that follows the mouse at 60 frames a second (under 16.7 ms a step) however full the
// page; BM_BareCairoPhotoFrame is what one frame of the photographs costs bare cairo, drawn from a
// copy of the photograph at the page's resolution. BM_CanvasDragStep is the canvas alone;
// BM_ProgramDragStep is the whole program's GUI with the "Attribute" window open, so that every
// step also refreshes the object list and moves the sliders; both run on the headless back end,
// which shows no list. BM_GtkProgramDragStep is what the user runs: the real program on real
// windows (a display is needed: run it under xvfb-run, with a window manager such as openbox
// started in that display for the figures of a desktop), the "Attribute" window open, the press
// and each step a pointer event through GTK, timed from the event until the window has shown it
// (the wait for the frame included), with the CPU time they cost (press_cpu_ms,
// cpu_ms_per_step).
// The figures of one run compare: its repetitions are interleaved (see interleaved_main.h), as
//   xvfb-run -a build/bin/canvas_drag_bench --benchmark_report_aggregates_only=true

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <time.h>
#include <unistd.h>

#include "app/commands/app_services.h"
#include "app/commands/dispatch.h"
#include "app/commands/notifications.h"
#include "app/start_up/build_gui.h"
#include "app/start_up/catalog.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/localize_gui.h"
#include "app/start_up/panel_services.h"
#include "app/start_up/program.h"
#include "app/start_up/run_application.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "bench/interleaved_main.h"
#include "bench/photo_page.h"
#include "bench/support/bare_drag.h"
#include "bench/support/bare_page.h"
#include "canvas/canvas.h"
#include "canvas/canvas_state.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/gui/application.h"
#include "platform/gui/group.h"
#include "platform/gui/gtk/gtk_back_end.h"
#include "platform/gui/gtk/peer.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/test_driver.h"
#include "platform/sys/paths.h"
#include "render/cairo_holders.h"
#include "render/page_image.h"
#include "render/program_fonts.h"
#include "render/render_page.h"
#include "tests/support/flyer_page.h"

namespace {

using namespace tivaro;

const char* const Kinds[] = {"rechteck", "elipse", "line", "kreis"};

// The canvas alone tells nobody what its editing changed.
class NoObserver final : public CanvasObserver {
public:
    void show_object_properties(int) override {}
    void follow_drag(const SliderFollow&) override {}
    void disable_font_size_slider() override {}
    void enable_create_polyline(bool) override {}
    void page_rendered() override {}
    void placement_dropped() override {}
};

void build_document(Document& doc, int count)
{
    renew_document(doc);
    set_text(doc.ObjectTable[0].unit, "cm");
    unsigned seed = 4711;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = doc.ObjectTable[append_object(doc)];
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
    ObjectRecord& s = doc.ObjectTable[append_object(doc)];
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

// What fills a benchmark's page.
using PageFiller = std::function<void(Document&)>;

// The page of range(0) objects: range(1) 1 for the flyer of what users draw, 0 for shapes.
PageFiller mixed_page(const benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (state.range(1) != 0) {
        return [count](Document& doc) { test::build_flyer_with_frame_on_top(doc, count); };
    }
    return [count](Document& doc) { build_document(doc, count); };
}

// The page of photographs, read through the store given.
PageFiller photo_page(PictureStore& store)
{
    return [&store](Document& doc) {
        renew_document(doc);
        set_text(doc.ObjectTable[0].unit, "cm");
        bench::add_photo_placements(doc, bench::read_photo(store));
    };
}

// What the canvas edits and shows: a document, its editing state, the page image and the text
// work area it is drawn with. The program's runs use the run's own objects.
struct Page {
    Document doc;
    EditorState ed;
    PageImage image;
    TextWorkArea text;
};

// An A4 page image at 100 % with the benchmark's page; returns the folder where the run keeps
// its settings.
std::filesystem::path prepare_page(Document& doc, EditorState& ed, PageImage& image, const PageFiller& fill)
{
    doc.PageWidth = 595;
    doc.PageHeight = 842;
    ed.ZoomFactor = 1.0f;
    make_first_page_image(image, doc.PageWidth, doc.PageHeight);
    fill(doc);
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

// The canvas alone in a window of the headless back end, handed to step.
template <class Step>
void on_headless_canvas(const PageFiller& fill, Step step)
{
    const auto page = std::make_unique<Page>();
    const auto folder = prepare_page(page->doc, page->ed, page->image, fill);
    {
        NoObserver observer;
        gui::HeadlessBackEnd back_end;
        gui::Application app({"Tivaro", "", "", "", "", "TivaroBench"}, back_end,
                             {folder / "current", folder / "persistent", folder / "windows"});
        gui::TestDriver driver(app, back_end);
        auto root = std::make_unique<gui::Group>();
        CanvasClass* canvas = root->add(make_canvas(page->doc, page->ed, page->image, page->text, observer));
        gui::Window* window = app.add_window(std::make_unique<gui::Window>("Tivaro", std::move(root)));
        window->open();
        step(*canvas, driver);
    }
    std::filesystem::remove_all(folder);
}

void BM_CanvasDragStep(benchmark::State& state)
{
    on_headless_canvas(mixed_page(state),
                       [&state](CanvasClass& canvas, gui::TestDriver& driver) { drag_on(canvas, driver, state); });
}

void BM_CanvasDragStepPhotos(benchmark::State& state)
{
    PictureStore store;
    on_headless_canvas(photo_page(store),
                       [&state](CanvasClass& canvas, gui::TestDriver& driver) { drag_on(canvas, driver, state); });
}

// The press that grabs the object and the release that lets it go: each draws anew only what the
// selection changes (the handles and the ruler marks).
void press_and_release(const PageFiller& fill, benchmark::State& state)
{
    on_headless_canvas(fill, [&state](CanvasClass& canvas, gui::TestDriver& driver) {
        const auto grab = gui::TestDriver::box_point(canvas, 110, 110);
        for (auto _ : state) {
            driver.mouse_down(canvas, grab);
            driver.mouse_up(canvas, grab);
        }
    });
}

void BM_CanvasPressAndRelease(benchmark::State& state)
{
    press_and_release(mixed_page(state), state);
}

void BM_CanvasPressAndReleasePhotos(benchmark::State& state)
{
    PictureStore store;
    press_and_release(photo_page(store), state);
}

void program_drag_step(benchmark::State& state, bool photos)
{
    Program program;
    Gadgets& g = program.gadgets;
    const auto folder = prepare_page(program.doc, program.ed, program.page_image,
                                     photos ? photo_page(program.pictures) : mixed_page(state));
    {
        gui::HeadlessBackEnd back_end;
        build_icon_paths(program_directory());
        ApplicationOwner app = build_application(
            program, back_end, gui::SettingsLocations{folder / "current", folder / "persistent", folder / "windows"});
        install_notifications(program);
        install_panel_services(program);
        gui::TestDriver driver(*app, back_end);
        g.main.MainWindow->open();
        g.attribute.AttributeWindow->open();
        g.attribute.AttributeWindowOpen = 1;
        drag_on(*g.main.Canvas, driver, state);
        g.attribute.AttributeWindowOpen = 0;
    }
    std::filesystem::remove_all(folder);
}

void BM_ProgramDragStep(benchmark::State& state)
{
    program_drag_step(state, false);
}

void BM_ProgramDragStepPhotos(benchmark::State& state)
{
    program_drag_step(state, true);
}

// ---- The real program on real windows ----

// The CPU time this process has used, in seconds.
double process_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs what GTK has pending now.
void pump_gtk()
{
    while (g_main_context_pending(nullptr)) {
        g_main_context_iteration(nullptr, FALSE);
    }
}

// A pointer event of the left button on the canvas's own window, at a point of the canvas
// widget, handed to GTK as the X server's event would be.
void send_pointer_event(GtkWidget* canvas, GdkEventType type, int x, int y)
{
    GdkEvent* event = gdk_event_new(type);
    GdkWindow* window = gtk_widget_get_window(canvas);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(canvas));
    gdk_event_set_device(event, gdk_seat_get_pointer(seat));
    if (type == GDK_MOTION_NOTIFY) {
        event->motion.window = GDK_WINDOW(g_object_ref(window));
        event->motion.x = x;
        event->motion.y = y;
        event->motion.state = GDK_BUTTON1_MASK;
    } else {
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.x = x;
        event->button.y = y;
        event->button.button = 1;
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    }
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// The paint phase of a window's frame clock: when GTK has painted what a step changed. GTK
// paints at most once a frame (60 a second), so a step waits for its frame; the user waits as
// long, so the wait counts in the step's time.
class PaintWatch {
public:
    explicit PaintWatch(GtkWidget* widget) : clock_(gtk_widget_get_frame_clock(widget))
    {
        before_ = g_signal_connect_swapped(clock_, "before-paint",
                                           G_CALLBACK(+[](PaintWatch* self) { self->begun_ = Clock::now(); }), this);
        after_ = g_signal_connect_swapped(clock_, "after-paint", G_CALLBACK(+[](PaintWatch* self) {
                                              self->took_ += Clock::now() - self->begun_;
                                              ++self->paints_;
                                          }),
                                          this);
    }
    ~PaintWatch()
    {
        g_signal_handler_disconnect(clock_, before_);
        g_signal_handler_disconnect(clock_, after_);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Runs GTK until a paint has come; returns how long it took. Then waits until the X server
    // has drawn it, which counts as part of the paint.
    std::chrono::duration<double> wait_for_paint(GtkWidget* widget)
    {
        took_ = {};
        const int before = paints_;
        while (paints_ == before) {
            g_main_context_iteration(nullptr, TRUE);
        }
        const auto sync_begun = Clock::now();
        gdk_display_sync(gtk_widget_get_display(widget));
        return took_ + (Clock::now() - sync_begun);
    }

private:
    using Clock = std::chrono::steady_clock;
    GdkFrameClock* clock_;
    gulong before_ = 0;
    gulong after_ = 0;
    Clock::time_point begun_;
    std::chrono::duration<double> took_{};
    int paints_ = 0;
};

int canvas_point(const Gadgets& g, float page)
{
    return g.main.Canvas->frame_inset() + static_cast<int>(page * g.main.Canvas->editor().ZoomFactor);
}

// The drag inside the running program: the page filled, the "Attribute" window opened from the
// menu's return ID, the object on top grabbed and moved one step per iteration.
void drag_in_program(Program& program, benchmark::State& state, const PageFiller& fill)
{
    Gadgets& g = program.gadgets;
    fill(g.main.Canvas->document());
    program.commands.dispatch(return_id(CommandId::OpenAttributeWindow));
    GtkWidget* canvas = gui::gtk::widget_of(*g.main.Canvas);
    GtkWidget* attributes = gui::gtk::widget_of(*g.attribute.AttributeWindow);
    while (!gtk_widget_get_mapped(canvas) || !gtk_widget_get_mapped(attributes)) {
        g_main_context_iteration(nullptr, TRUE);
    }
    pump_gtk();

    // The canvas's draws, counted as GTK emits them (the canvas's own handler ends the emission).
    struct DrawCount {
        GtkWidget* canvas;
        int draws = 0;
    } count{canvas};
    const guint draw_signal = g_signal_lookup("draw", GTK_TYPE_WIDGET);
    const gulong counting = g_signal_add_emission_hook(
        draw_signal, 0,
        +[](GSignalInvocationHint*, guint, const GValue* values, gpointer data) -> gboolean {
            auto* c = static_cast<DrawCount*>(data);
            if (g_value_get_object(&values[0]) == c->canvas) {
                ++c->draws;
            }
            return TRUE;
        },
        &count, nullptr);
    PaintWatch paints(canvas);
    // Each event is handed to GTK as the X server's would be; a step counts from the event until
    // the window has shown it.
    const double press_cpu_begun = process_cpu_seconds();
    const auto press_begun = std::chrono::steady_clock::now();
    send_pointer_event(canvas, GDK_BUTTON_PRESS, canvas_point(g, 110), canvas_point(g, 110));
    paints.wait_for_paint(canvas);
    state.counters["press_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - press_begun).count();
    state.counters["press_cpu_ms"] = (process_cpu_seconds() - press_cpu_begun) * 1000.0;
    count.draws = 0;
    int step = 0;
    const double cpu_begun = process_cpu_seconds();
    for (auto _ : state) {
        ++step;
        const auto begun = std::chrono::steady_clock::now();
        send_pointer_event(canvas, GDK_MOTION_NOTIFY, canvas_point(g, 110 + static_cast<float>(step % 200)),
                           canvas_point(g, 110 + static_cast<float>(step % 300)));
        paints.wait_for_paint(canvas);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }
    state.counters["cpu_ms_per_step"] = (process_cpu_seconds() - cpu_begun) * 1000.0 / step;
    state.counters["canvas_paints_per_step"] = static_cast<double>(count.draws) / static_cast<double>(step);
    // The release after a move changes nothing the window shows (the handles keep their colour),
    // so no frame follows it: waiting for one would wait for ever.
    send_pointer_event(canvas, GDK_BUTTON_RELEASE, canvas_point(g, 110), canvas_point(g, 110));
    g_signal_remove_emission_hook(draw_signal, counting);
    pump_gtk();
}

void gtk_program_drag_step(benchmark::State& state, bool photos)
{
    std::unique_ptr<gui::GtkBackEnd> back_end;
    try {
        back_end = std::make_unique<gui::GtkBackEnd>();
    } catch (const gui::DisplayError& e) {
        bench::skip_run(state, e.what());
        return;
    }
    Program program;
    Gadgets& g = program.gadgets;
    const PageFiller fill = photos ? photo_page(program.pictures) : mixed_page(state);
    const auto folder = prepare_page(program.doc, program.ed, program.page_image, fill);
    // What main does before the application runs.
    build_icon_paths(program_directory());
    ensure_program_fonts();
    open_catalog("Tivaro.catalog", 1, 1);
    localize_gui();

    RunOptions options;
    options.settings = gui::SettingsLocations{folder / "current", folder / "persistent", folder / "windows"};
    options.started = [&state, &program, &g, &fill](gui::Application& app) {
        drag_in_program(program, state, fill);
        program.preferences.ConfirmQuit = false;
        app.push_return_id(gui::ReturnIdQuit);
    };
    run_application(program, *back_end, std::nullopt, options);
    g.attribute.AttributeWindowOpen = 0;
    close_catalog();
    std::filesystem::remove_all(folder);
}

void BM_GtkProgramDragStep(benchmark::State& state)
{
    gtk_program_drag_step(state, false);
}

void BM_GtkProgramDragStepPhotos(benchmark::State& state)
{
    gtk_program_drag_step(state, true);
}

// One frame of the page of photographs drawn by bare cairo from a copy of the photograph at the
// page's resolution made beforehand, and painted into a window's image of the page's size.
void BM_BareCairoPhotoFrame(benchmark::State& state)
{
    PictureStore store;
    const PictureRef picture = bench::read_photo(store);
    SurfaceHolder full(bench::surface_over(*picture));
    double scale = 1.0;
    SurfaceHolder copy(bench::page_resolution_copy(full.get(), scale));
    SurfaceHolder page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842));
    SurfaceHolder window(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 595, 842));
    for (auto _ : state) {
        ContextHolder cr(cairo_create(page.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        bench::bare_draw_photos(cr.get(), copy.get(), scale);
        ContextHolder shown(cairo_create(window.get()));
        cairo_set_source_surface(shown.get(), page.get(), 0, 0);
        cairo_paint(shown.get());
    }
}

// The step that bare cairo makes of the same drag, drawing the frame the program's step makes:
// where the object with its handles and its ruler marks was and is now, in bands of whole rows
// across the page (a clip that cuts shapes at their sides, or patterns, shifts pixels), with the
// rulers where the bands reach them, so that the image stays a whole render's (checked at the end),
// and shows what changed in the window's image as the program's headless window does.
void BM_BareCairoDragStep(benchmark::State& state)
{
    ensure_program_fonts();
    Document doc;
    mixed_page(state)(doc);
    bench::BarePage bare(doc, 1);
    bench::BareDrag drag(bare, bare.size() - 1, 595, 842);
    int step = 0;
    for (auto _ : state) {
        ++step;
        drag.step(step % 200 - (step - 1) % 200, step % 300 - (step - 1) % 300);
    }
    SurfaceHolder whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842));
    drag.draw_whole(whole.get());
    const int stride = cairo_image_surface_get_stride(whole.get());
    const unsigned char* const wanted = cairo_image_surface_get_data(whole.get());
    if (!std::equal(wanted, wanted + stride * 842, cairo_image_surface_get_data(drag.image()))) {
        state.SkipWithError("the steps' image differs from a whole render of the page");
    } else if (!drag.window_shows_image()) {
        state.SkipWithError("the window shows another image than a whole render of the page");
    }
}

// A cheaper step than the program may make: only the object's box where it was and where it is
// now drawn again, clipped to it (shapes cut at its sides come out a shade off), without handles
// or rulers.
void BM_BareCairoBoxDragStep(benchmark::State& state)
{
    ensure_program_fonts();
    Document doc;
    mixed_page(state)(doc);
    const bench::BarePage bare(doc, 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842);
    cairo_t* cr = cairo_create(surface);
    bare.draw(cr);
    const cairo_rectangle_int_t dragged = bare.box_of(bare.size() - 1);
    int step = 0;
    for (auto _ : state) {
        ++step;
        cairo_rectangle_int_t was = dragged;
        was.x += (step - 1) % 200;
        was.y += (step - 1) % 300;
        cairo_rectangle_int_t now = dragged;
        now.x += step % 200;
        now.y += step % 300;
        cairo_region_t* region = cairo_region_create_rectangle(&was);
        cairo_region_union_rectangle(region, &now);
        cairo_rectangle_int_t box;
        cairo_region_get_extents(region, &box);
        cairo_region_destroy(region);
        bare.draw_box(cr, box);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// range(0): objects on the page; range(1): 0 shapes, 1 the flyer of what users draw.
void page_sizes(benchmark::internal::Benchmark* b)
{
    b->Args({100, 0})->Args({999, 0})->Args({100, 1})->Args({999, 1});
}

BENCHMARK(BM_CanvasDragStep)->Apply(page_sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoDragStep)->Args({100, 1})->Args({999, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoBoxDragStep)->Args({100, 1})->Args({999, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPressAndRelease)->Apply(page_sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramDragStep)->Apply(page_sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GtkProgramDragStep)->Apply(page_sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasDragStepPhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPressAndReleasePhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramDragStepPhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GtkProgramDragStepPhotos)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCairoPhotoFrame)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
