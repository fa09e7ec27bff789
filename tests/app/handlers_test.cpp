// The dispatch of return IDs, the handlers the GUI carries itself (mouse action, page sizes),
// and the services it gives the import and render code.

#include "app/commands/app_services.h"
#include "app/commands/dispatch.h"
#include "app/panel/canvas_observer.h"
#include "app/windows/page_size_buttons.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "gui_fixture.h"

namespace tivaro::app_testing {
namespace {

// dispatch reports whether a handler ran, and the run counter shows that it ran exactly once.
TEST(Dispatch, RunsThePluggedHandlerAndIgnoresTheRest)
{
    CommandTable commands;
    int runs = 0;
    EXPECT_TRUE(commands.plug(94, [&] { ++runs; }));
    EXPECT_TRUE(commands.dispatch(94));
    EXPECT_EQ(runs, 1);
    // IDs without a handler, 0 and IDs out of range are ignored.
    for (gui::ReturnId id : {95, 0, 1, 255, -2, 100000})
        EXPECT_FALSE(commands.dispatch(id)) << id;
    EXPECT_EQ(runs, 1);
    // 0 is no command and IDs past the range have no slot.
    EXPECT_FALSE(commands.plug(0, [&] { ++runs; }));
    EXPECT_FALSE(commands.plug(255, [&] { ++runs; }));
    // -1 has a slot although -2 does not; runs moves from 1 to 11, so the new handler ran and not
    // the one for 94.
    EXPECT_TRUE(commands.plug(-1, [&] { runs += 10; }));
    EXPECT_TRUE(commands.dispatch(-1));
    EXPECT_EQ(runs, 11);
    // times_plugged counts the plugs of one ID; after unplug_all it is 0, has() is false and
    // dispatch finds nothing.
    EXPECT_EQ(commands.times_plugged(94), 1);
    commands.unplug_all();
    EXPECT_FALSE(commands.has(94));
    EXPECT_FALSE(commands.dispatch(94));
    EXPECT_EQ(commands.times_plugged(94), 0);
}

TEST(Dispatch, AHandlerMayReplaceItselfWhileItRuns)
{
    CommandTable commands;
    int second = 0;
    // While it runs, the outer handler plugs a counter under its own ID. The first dispatch only
    // swaps the handler and the second runs the counter, so second ends at 1.
    commands.plug(7, [&] { commands.plug(7, [&] { ++second; }); });
    commands.dispatch(7);
    commands.dispatch(7);
    EXPECT_EQ(second, 1);
}

TEST(Dispatch, EachTableHoldsItsOwnHandlers)
{
    // Two programs in one process do not run each other's commands.
    CommandTable first;
    CommandTable second;
    int runs = 0;
    first.plug(94, [&] { ++runs; });
    EXPECT_FALSE(second.has(94));
    EXPECT_FALSE(second.dispatch(94));
    EXPECT_EQ(runs, 0);
}

// Replaces the application's window services with CountingWindows, so that pressing a size button
// can be counted and its strings read back without the real page resize.
class Handlers : public GuiTest {
protected:
    // The application's windows, but applying the page size only counts and takes the strings.
    struct CountingWindows final : AppServices {
        CountingWindows(Document& document, EditorState& editing, PanelState& panel, Gadgets& gadgets,
                        RequestState& request, PictureStore& pictures, const ToolAvailability& tools,
                        const ToolLimits& limits, int& count)
            : AppServices(document, editing, panel, gadgets, request, pictures, tools, limits), doc(document),
              g(gadgets), applied(count)
        {
        }
        // Both size strings go through std::stod, so the gadgets must hold numbers whenever this
        // runs.
        void apply_page_size() override
        {
            ++applied;
            doc.PageWidth = std::stod(g.size.PageWidthString->contents());
            doc.PageHeight = std::stod(g.size.PageHeightString->contents());
        }
        Document& doc;
        Gadgets& g;
        int& applied;
    };

    // What the input loop does with everything queued.
    void run_queued()
    {
        // The queue is drained before any handler runs, so IDs that a handler queues itself are
        // left for the next call.
        for (gui::ReturnId id : drain())
            program.commands.dispatch(id);
    }

    // Members are built in declaration order: applied exists before windows takes a reference to
    // it, and windows exists before in_place receives it.
    int applied = 0;
    CountingWindows windows{program.doc,     program.ed,       program.panel,         g,
                            program.request, program.pictures, program.ToolAvailable, program.tool_limits,
                            applied};
    DoorWindowsInPlace in_place{program, windows};
};

TEST_F(Handlers, TheMouseActionSetsTheModeOfTheDrag)
{
    g.main.MainWindow->open();
    // Radio entries map one up: picking 2 gives MouseAction 3, 4 gives 5, and 0 gives 1. Because
    // the order 2, 4, 0 changes the mode on every pick, a handler that did nothing would fail.
    for (int entry : {2, 4, 0}) {
        driver->pick(*g.main.MouseActionRadio, entry);
        run_queued();
        EXPECT_EQ(ed.MouseActionMode, static_cast<MouseAction>(entry + 1));
    }
}

TEST_F(Handlers, PageSizeButtonsWriteTheSizeAndApplyIt)
{
    g.size.SizeWindow->open();
    // The attribute window is opened too, because each case checks the ranges of its position
    // sliders.
    g.attribute.AttributeWindow->open();
    struct Case {
        gui::PictureButton* button;
        const char* width;
        const char* height;
        bool landscape;
    };
    // The A sizes are point pairs, with width before height. Each landscape case swaps the pair
    // and sets the checkmark, and the screen sizes are pixel pairs without the checkmark.
    const Case cases[] = {
        {g.size.PaperA1Button, "1684", "2384", false},         {g.size.PaperA2Button, "1191", "1684", false},
        {g.size.PaperA3Button, "842", "1191", false},          {g.size.PaperA4Button, "595", "842", false},
        {g.size.PaperA5Button, "420", "595", false},           {g.size.PaperA6Button, "297", "420", false},
        {g.size.PaperA1LandscapeButton, "2384", "1684", true}, {g.size.PaperA2LandscapeButton, "1684", "1191", true},
        {g.size.PaperA3LandscapeButton, "1191", "842", true},  {g.size.PaperA4LandscapeButton, "842", "595", true},
        {g.size.PaperA5LandscapeButton, "595", "420", true},   {g.size.PaperA6LandscapeButton, "420", "297", true},
        {g.size.Screen320Button, "320", "240", false},         {g.size.Screen640Button, "640", "480", false},
        {g.size.Screen800Button, "800", "600", false},         {g.size.Screen1024Button, "1024", "768", false},
        {g.size.Screen1280Button, "1280", "1024", false},
    };
    int presses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width + std::string(" x ") + c.height);
        driver->press(*c.button);
        run_queued();
        // applied must rise by exactly one on each press, so a button that applies twice or never
        // fails here.
        EXPECT_EQ(applied, ++presses);
        EXPECT_EQ(g.size.PageWidthString->contents(), c.width);
        EXPECT_EQ(g.size.PageHeightString->contents(), c.height);
        EXPECT_EQ(g.size.LandscapeCheckmark->selected(), c.landscape);
        // The position sliders reach the whole page, and moving their ranges sent nothing.
        EXPECT_EQ(g.attribute.transformation.ObjectXSlider->max(), std::stoi(c.width));
        EXPECT_EQ(g.attribute.transformation.ObjectYSlider->max(), std::stoi(c.height));
        // queued() only looks at the queue; it is empty right after run_queued, so the range
        // changes queued no IDs.
        EXPECT_TRUE(app->queued().empty());
    }
}

TEST_F(Handlers, ATypedSizeIsAppliedOnReturn)
{
    g.size.SizeWindow->open();
    // Entering text and confirming it queues one ID, so apply_page_size runs once and parses 700
    // into doc.PageWidth.
    driver->enter(*g.size.PageWidthString, "700");
    run_queued();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(doc.PageWidth, 700.0);
    driver->enter(*g.size.PageHeightString, "900");
    run_queued();
    EXPECT_EQ(applied, 2);
    // After the second apply, the Y slider's maximum follows the typed height of 900.
    EXPECT_EQ(g.attribute.transformation.ObjectYSlider->max(), 900);
}

TEST_F(Handlers, AHigherPageKeepsPositionsThatALowerOneWouldCut)
{
    // On an A3 page an object at x 700 is shown at 700, not at the A4 width.
    doc.PageWidth = 842.0;
    doc.PageHeight = 1191.0;
    // The slider ranges are updated straight from the document, with no handler involved; the X
    // maximum becomes 842, so 700 is kept, whereas an A4 width of 595 would cut it.
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    // Quiet sets the value without queuing a return ID.
    g.attribute.transformation.ObjectXSlider->set_value(700, gui::SetMode::Quiet);
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 700);
    // Broken sizes never make a negative range.
    doc.PageWidth = -5.0;
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    // A width of -5 gives a maximum of 0 rather than -5.
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->max(), 0);
}

using Services = GuiTest;

TEST_F(Services, ImportersReachTheSizeMetaAndProgressGadgets)
{
    AppServices& services = program.services;
    // The services write into the size gadgets and read back from them, so the page_width_text and
    // page_height_text calls below return what was set here.
    services.set_page_size_text("1191", "842");
    EXPECT_EQ(g.size.PageWidthString->contents(), "1191");
    EXPECT_EQ(g.size.PageHeightString->contents(), "842");
    EXPECT_EQ(services.page_width_text(), "1191");
    EXPECT_EQ(services.page_height_text(), "842");

    // Meta data arrives as UTF-8 from the document; anything else is taken as ISO-8859-1.
    services.set_meta_data("2024-05-01", "Größe", "Subject", "\xe9t\xe9", "7");
    EXPECT_EQ(g.info.MetaCreationDateString->contents(), "2024-05-01");
    EXPECT_EQ(g.info.MetaTitleString->contents(), "Größe");
    EXPECT_EQ(g.info.MetaSubjectString->contents(), "Subject");
    EXPECT_EQ(g.info.MetaDescriptionString->contents(), "été");
    EXPECT_EQ(g.info.MetaEditingCyclesString->contents(), "7");

    services.set_progress(40);
    EXPECT_EQ(g.info.ProgressGauge->current(), 40);
    // A progress value above 100 is clamped to 100.
    services.set_progress(250);
    EXPECT_EQ(g.info.ProgressGauge->current(), 100);
}

TEST_F(Services, ToolPathsComeFromTheSettingsWindow)
{
    // The strings are set directly with no apply step, so tool_path must read the gadgets each
    // time it is called.
    g.settings.LhaPathString->set_contents("/opt/lha");
    g.settings.UnpackerPathString->set_contents("/usr/bin/unzip");
    g.settings.AntiwordPathString->set_contents("/usr/local/bin/antiword");
    g.settings.Svg2pngPathString->set_contents("rsvg-convert");
    AppServices& services = program.services;
    EXPECT_EQ(services.tool_path(ExternalTool::Lha), "/opt/lha");
    EXPECT_EQ(services.tool_path(ExternalTool::Unpacker), "/usr/bin/unzip");
    EXPECT_EQ(services.tool_path(ExternalTool::Antiword), "/usr/local/bin/antiword");
    EXPECT_EQ(services.tool_path(ExternalTool::Svg2png), "rsvg-convert");
}

TEST_F(Services, BusyPointerErrorsAndCanvasRedraw)
{
    g.main.MainWindow->open();
    AppServices& services = program.services;
    services.set_busy(true);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Busy);
    services.set_busy(false);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);

    // The answer is prepared before the requester appears, naming the gadget to press and a piece
    // of the text to expect.
    driver->answer_requester("OK", "I can't load ODG-Files");
    services.show_error("Error !\n\nI can't load ODG-Files !");
    ASSERT_EQ(back_end.requesters_shown().size(), 1u);
    EXPECT_EQ(back_end.requesters_shown()[0].gadgets, "OK");
    // The error requester is attached to the main window.
    EXPECT_EQ(back_end.requesters_shown()[0].reference, g.main.MainWindow);

    // what a load that succeeded left out is information, not an error
    driver->answer_requester("OK", "have been simplified");
    // A notice is titled "Information" and its text carries no "Error".
    services.show_notice("The drawing has been imported.\nSome outlines had more points than an object holds\n"
                         "and have been simplified.");
    ASSERT_EQ(back_end.requesters_shown().size(), 2u);
    EXPECT_EQ(back_end.requesters_shown()[1].title, "Information");
    EXPECT_EQ(back_end.requesters_shown()[1].gadgets, "OK");
    EXPECT_EQ(back_end.requesters_shown()[1].text.find("Error"), std::string::npos);

    // program.page_view() is still shown_pages, whose on_redraw draws the canvas, so the canvas's
    // draw count rises by one.
    const int before = back_end.draw_count(*g.main.Canvas);
    program.page_view()->redraw_page();
    EXPECT_EQ(back_end.draw_count(*g.main.Canvas), before + 1);
}

TEST_F(Services, SlidersFollowADragQuietlyWhileTheAttributeWindowIsOpen)
{
    g.attribute.AttributeWindow->open();
    CanvasObserver& canvas = program.canvas_observer;
    canvas.follow_drag({.x = 120, .y = 300, .scale = 150, .angle = 45});
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(),
              0);  // the window was opened, but not by "Attribute..."

    // Setting this flag by hand plays the part of the "Attribute..." menu item; after that, all
    // four sliders take the drag's values.
    g.attribute.AttributeWindowOpen = 1;
    canvas.follow_drag({.x = 120, .y = 300, .scale = 150, .angle = 45});
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 120);
    EXPECT_EQ(g.attribute.transformation.ObjectYSlider->value(), 300);
    EXPECT_EQ(g.attribute.transformation.ScaleSlider->value(), 150);
    EXPECT_EQ(g.attribute.transformation.AngleSlider->value(), 45);
    // Kinds without a position or scale leave those sliders.
    SliderFollow angle_only;
    angle_only.angle = 90;
    canvas.follow_drag(angle_only);
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 120);
    EXPECT_EQ(g.attribute.transformation.AngleSlider->value(), 90);
    // Every slider moved quietly, so no return ID was queued.
    EXPECT_TRUE(drain().empty());

    canvas.disable_font_size_slider();
    EXPECT_TRUE(g.text.FontSizeSlider->disabled());
    EXPECT_TRUE(drain().empty());
}

TEST_F(Services, PolylineEntryMakesCreateUsableFromTheSecondVertex)
{
    g.polyline.PolylineWindow->open();
    // While the button is disabled, the driver throws ScriptError instead of pressing it. Once
    // enabled, a press queues ID 99.
    program.canvas_observer.enable_create_polyline(false);
    EXPECT_TRUE(g.polyline.CreatePolylineButton->disabled());
    EXPECT_THROW(driver->press(*g.polyline.CreatePolylineButton), gui::ScriptError);
    program.canvas_observer.enable_create_polyline(true);
    driver->press(*g.polyline.CreatePolylineButton);
    EXPECT_EQ(drain(), std::vector<gui::ReturnId>{99});
}

TEST_F(Services, AreHarmlessOnceTheApplicationIsGone)
{
    // With the application gone, every service and observer call below must return without
    // touching a window, and the text readers return empty strings.
    app.reset();
    AppServices& services = program.services;
    services.set_page_size_text("1", "2");
    services.set_progress(3);
    services.set_busy(true);
    services.show_error("no window");
    // page_view() may be null once the application is gone, so it is checked before the redraw.
    if (PageView* view = program.page_view()) {
        view->redraw_page();
    }
    g.attribute.AttributeWindowOpen = 1;
    CanvasObserver& canvas = program.canvas_observer;
    canvas.follow_drag({.x = 1, .y = 2, .scale = 3, .angle = 4});
    canvas.disable_font_size_slider();
    canvas.enable_create_polyline(true);
    EXPECT_EQ(services.page_width_text(), "");
    EXPECT_EQ(services.tool_path(ExternalTool::Lha), "");
}

}  // namespace
}  // namespace tivaro::app_testing
