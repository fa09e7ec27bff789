// The canvas of the program on real windows: a rectangle selected by a real click, dragged by a
// real mouse drag and nudged by real cursor keys, with screenshots before and after; keys typed
// into the zoom string leave the document alone.

#include "app/commands/app_services.h"
#include "app/commands/gui_handlers.h"
#include "app/commands/notifications.h"
#include "app/start_up/build_gui.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/panel_services.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "gtk_fixture.h"
#include "platform/sys/paths.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

class CanvasOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display_available())
            GTEST_SKIP() << "no display to open windows on";
        test::reset_document(doc, ed, page_image);
        set_text(doc.ObjectTable[0].unit, "cm");
        build_icon_paths(program_directory());
        back_end = std::make_unique<GtkBackEnd>();
        app = build_application(program, *back_end, locations_in(fresh_folder("canvas")));
        install_notifications(program);
        plug_gui_handlers(program);
        install_panel_services(program);
        g.main.MainWindow->open();
        ASSERT_TRUE(wait_until_shown(top_level()));
        focus_window(top_level());
    }

    void TearDown() override
    {
        app.reset();
        pump();
        test::reset_document(doc, ed, page_image);
    }

    GtkWidget* top_level() const { return gtk::widget_of(*g.main.MainWindow); }
    GtkWidget* canvas_widget() const { return gtk::widget_of(*g.main.Canvas); }
    // A page point at 100 % as a point of the canvas widget (inside its frame).
    int at(float page) const { return g.main.Canvas->frame_inset() + static_cast<int>(page); }

    Program program;
    // The program's document, editing state, page image and gadgets, as the tests name them.
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    PageImage& page_image = program.page_image;
    Gadgets& g = program.gadgets;
    std::unique_ptr<GtkBackEnd> back_end;
    ApplicationOwner app;
};

TEST_F(CanvasOnScreen, ClickDragAndCursorKeysEditTheRectangle)
{
    ObjectRecord& r = test::fill_with(test::add_rectangle(doc, 100, 100, 120, 80), 220, 40, 40);
    g.main.Canvas->data().CanvasWidth = 0;
    show_page(program.page_view(), doc.SelectedObject);
    ASSERT_TRUE(pump_until([&] { return g.main.Canvas->data().CanvasWidth == 595; }));
    ASSERT_TRUE(pump_until(handled_and_drawn()));
    save_screenshot(top_level(), "canvas_gtk_before");

    click(canvas_widget(), at(150), at(140));
    ASSERT_TRUE(pump_until([this] { return doc.SelectedObject == 1; }));
    EXPECT_EQ(r.marked, 1);

    // Grabbed 50 points right of and 40 below its corner, let go 100 further right and 60 lower.
    move_pointer_to(canvas_widget(), at(150), at(140));
    press_button();
    move_pointer_to(canvas_widget(), at(200), at(170));
    move_pointer_to(canvas_widget(), at(250), at(200));
    release_button();
    ASSERT_TRUE(pump_until([&] { return r.x == 200 && r.y == 160; })) << r.x << ", " << r.y;
    EXPECT_EQ(r.drag_mode, DragMode::Move);

    for (int i = 0; i < 3; ++i)
        tap_key("Right");
    tap_key("Down");
    tap_key("Down");
    ASSERT_TRUE(pump_until([&] { return r.x == 203 && r.y == 162; })) << r.x << ", " << r.y;
    // With Ctrl held the step is the document unit, one centimetre.
    press_key("Control_L");
    tap_key("Left");
    release_key("Control_L");
    ASSERT_TRUE(pump_until([&] { return std::abs(r.x - (203 - 28.346457f)) < 1e-3f; })) << r.x;
    tap_key("Right");
    ASSERT_TRUE(pump_until([&] { return std::abs(r.x - (204 - 28.346457f)) < 1e-3f; })) << "Ctrl is up again: " << r.x;
    ASSERT_TRUE(pump_until(handled_and_drawn()));
    save_screenshot(top_level(), "canvas_gtk_after");
}

TEST_F(CanvasOnScreen, KeysTypedIntoTheZoomStringLeaveTheObject)
{
    ObjectRecord& r = test::add_rectangle(doc, 100, 100, 120, 80);
    show_page(program.page_view(), doc.SelectedObject);
    click(canvas_widget(), at(150), at(140));
    ASSERT_TRUE(pump_until([this] { return doc.SelectedObject == 1; }));
    click(gtk::widget_of(g.main.ZoomPopup->string()));
    ASSERT_TRUE(pump_until([this] { return g.main.MainWindow->active_object() == &g.main.ZoomPopup->string(); }));
    tap_key("Right");
    tap_key("Down");
    ASSERT_TRUE(pump_until(handled_and_drawn()));
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 100);
    // Back on the canvas, the keys move it again.
    click(canvas_widget(), at(150), at(140));
    tap_key("Right");
    ASSERT_TRUE(pump_until([&] { return r.x == 101; })) << r.x;
}

}  // namespace
}  // namespace tivaro::gui::testing

namespace tivaro::gui::testing {
namespace {

TEST_F(CanvasOnScreen, TabWalksTheObjectsWhileTheCanvasKeepsTheKeyboard)
{
    test::add_rectangle(doc, 100, 100, 120, 80);
    test::add_rectangle(doc, 300, 100, 120, 80);
    test::add_rectangle(doc, 100, 300, 120, 80);
    show_page(program.page_view(), doc.SelectedObject);
    click(canvas_widget(), at(150), at(140));
    ASSERT_TRUE(pump_until([this] { return doc.SelectedObject == 1; }));
    for (int want : {2, 3, 1, 2}) {
        tap_key("Tab");
        ASSERT_TRUE(pump_until([&] { return doc.SelectedObject == want; }))
            << "wanted " << want << ", have " << doc.SelectedObject;
    }
    EXPECT_EQ(g.main.MainWindow->active_object(), g.main.Canvas);
}

}  // namespace
}  // namespace tivaro::gui::testing
