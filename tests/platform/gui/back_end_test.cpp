/*
 * Tests that the application reports each attribute change, with its origin, to the back end it
 * was built with, so a back end can mirror the model without echoing changes back.
 * RecordingBackEnd records what it is told and then passes each call on to HeadlessBackEnd. The
 * BackEndMirror fixture builds one window holding a slider and a list view, opens it, and then
 * clears the recorded changes so each test sees only its own. The Windows tests use the shared
 * ModelTest fixture to cover window places, the about box and the size gadget, and a last test
 * checks a gauge on its own.
 */
#include <gtest/gtest.h>

#include "isolated_folders.h"
#include "model_fixture.h"
#include "platform/gui/gauge.h"
#include "platform/gui/gui.h"

namespace tivaro::gui::testing {
namespace {

// Records what a back end is told, to show that it can mirror the model without echo.
class RecordingBackEnd : public HeadlessBackEnd {
public:
    // One recorded notification; the object is kept as a pointer so tests can compare it by
    // identity with the fixture's members.
    struct Change {
        Object* object;
        Attr attr;
        Origin origin;
    };
    void attribute_changed(Object& object, Attr attr, Origin origin) override
    {
        // Record first, then forward, so the headless back end still does its own work for every
        // change.
        changes.push_back({&object, attr, origin});
        HeadlessBackEnd::attribute_changed(object, attr, origin);
    }
    void window_added(Window& window) override
    {
        added.push_back(&window);
        HeadlessBackEnd::window_added(window);
    }
    std::vector<Change> changes;
    std::vector<Window*> added;
};

class BackEndMirror : public ::testing::Test {
protected:
    // The members are built in declaration order, so back_end exists before app receives it, and
    // app exists before driver.
    BackEndMirror() : app(test_info(), back_end, locations_in(fresh_folder("mirror"))), driver(app, back_end)
    {
        auto root = std::make_unique<Group>();
        slider = root->add(std::make_unique<Slider>(0, 100, 0));
        list = &root->add(std::make_unique<Listview>(std::make_unique<List>()))->list();
        window = app.add_window(std::make_unique<Window>("Attribute", std::move(root)));
        window->open();
        // Building and opening the window produce changes of their own, so they are cleared here.
        // The added list is kept, and it still holds the opened window.
        back_end.changes.clear();
    }
    // back_end must stay declared before app; moving it below would hand app an unconstructed back
    // end.
    RecordingBackEnd back_end;
    Application app;
    TestDriver driver;
    Window* window = nullptr;
    Slider* slider = nullptr;
    List* list = nullptr;
};

// Of the four sets, the last repeats the value 21 the driver already moved to, so three changes
// arrive. A quiet set is still reported, as ProgramQuiet. User changes carry their own origin so
// the back end can skip them.
TEST_F(BackEndMirror, EveryChangeReachesTheBackEndWithItsOrigin)
{
    slider->set_value(10);
    slider->set_value(20, SetMode::Quiet);
    driver.move_slider(*slider, 21);
    slider->set_value(21);  // unchanged: nothing to show
    ASSERT_EQ(back_end.changes.size(), 3u);
    EXPECT_EQ(back_end.changes[0].origin, Origin::Program);
    EXPECT_EQ(back_end.changes[1].origin, Origin::ProgramQuiet);  // quiet sets are still shown
    EXPECT_EQ(back_end.changes[2].origin, Origin::User);          // the widget shows it already
    for (const auto& change : back_end.changes) {
        EXPECT_EQ(change.object, slider);
        EXPECT_EQ(change.attr, Attr::NumericValue);
    }
    EXPECT_EQ(back_end.added, (std::vector<Window*>{window}));
}

// Clearing reports both the rows and the selection, so three quiet calls give four changes in this
// order.
TEST_F(BackEndMirror, ListRowsAndSelectionAreAnnounced)
{
    list->insert("rechteck", List::Bottom, SetMode::Quiet);
    list->select(0, List::Select::On, SetMode::Quiet);
    list->clear(SetMode::Quiet);
    std::vector<Attr> attrs;
    for (const auto& change : back_end.changes) {
        EXPECT_EQ(change.origin, Origin::ProgramQuiet);
        attrs.push_back(change.attr);
    }
    EXPECT_EQ(attrs, (std::vector<Attr>{Attr::Entries, Attr::RowSelection, Attr::Entries, Attr::RowSelection}));
}

// A slider that was never added to the application has no back end to tell.
TEST_F(BackEndMirror, ObjectsOutsideTheApplicationTellNobody)
{
    Slider loose(0, 10, 0);
    loose.set_value(5);
    EXPECT_TRUE(back_end.changes.empty());
}

// Close and reopen each arrive as a change of Attr::Open on the window itself, not on its
// children.
TEST_F(BackEndMirror, OpeningAndClosingAreChangesOfTheWindow)
{
    window->close();
    window->open();
    ASSERT_EQ(back_end.changes.size(), 2u);
    EXPECT_EQ(back_end.changes[0].attr, Attr::Open);
    EXPECT_EQ(back_end.changes[0].object, window);
}

using Windows = ModelTest;

// A centred position set by the program is not stored. After the user moves and resizes the
// window, closing it stores that place, and the file in the test folder reads back equal to the
// map.
TEST_F(Windows, OnlyPositionsTheUserChoseAreKept)
{
    window->set_window_id(make_window_id('M', 'A', 'I', 'N'));
    window->set_position(PositionCentred, PositionCentred);
    start();
    window->close();
    EXPECT_TRUE(app->window_places().empty());

    window->open();
    driver.move_window(*window, 30, 40);
    driver.resize_window(*window, 640, 480);
    window->close();
    ASSERT_EQ(app->window_places().size(), 1u);
    EXPECT_EQ(app->window_places().begin()->second, (WindowPlace{30, 40, 640, 480}));
    EXPECT_EQ(read_window_places(locations_in(folder).windows), app->window_places());
}

// The about window carries its own fixed id. Each toolkit dialog call is counted once by the back
// end.
TEST_F(Windows, AboutBoxKeepsItsPlaceUnderItsOwnId)
{
    start();
    auto* about = app->add_window(std::make_unique<AboutWindow>());
    EXPECT_EQ(about->window_id(), 0x41424F55u);
    EXPECT_EQ(app->get_text(Attr::Version), "$VER: Test 1.0 (01.01.2024)");
    app->show_toolkit_about(window);
    app->show_toolkit_settings();
    EXPECT_EQ(back_end.toolkit_about_count(), 1);
    EXPECT_EQ(back_end.toolkit_settings_count(), 1);
}

// With the size gadget turned off, a scripted resize is refused with ScriptError rather than
// ignored.
TEST_F(Windows, WindowWithoutSizeGadgetCannotBeResized)
{
    window->set(Attr::SizeGadget, 0);
    start();
    EXPECT_THROW(driver.resize_window(*window, 10, 10), ScriptError);
}

// Lowering the maximum below the current value pulls the value down with it: 80 becomes 50.
TEST(GaugeRange, SmallerMaximumBringsTheValueDown)
{
    Gauge gauge(100);
    gauge.set_current(80);
    gauge.set(Attr::Max, 50);
    EXPECT_EQ(gauge.current(), 50);
}

}  // namespace
}  // namespace tivaro::gui::testing
