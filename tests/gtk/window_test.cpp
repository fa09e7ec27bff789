// A real window with one gadget of each kind: it opens, shows the model, and what the user does
// in it reaches the model as the model's own changes, while the program's changes never come
// back.

#include "gtk_fixture.h"
#include "platform/gui/choice.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/gauge.h"
#include "platform/gui/list.h"
#include "platform/gui/popup.h"
#include "platform/gui/slider.h"
#include "platform/gui/text.h"
#include "platform/gui/text_editor.h"
#include "recording_area.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

// Return ids the tests register with notify() or the menu table and then expect back from
// next_id(); each differs from the others and from the literal ids used below (34, 40 to 47, 50,
// 201), so an id from the wrong gadget or item shows as a mismatch.
constexpr ReturnId ButtonId = 17;
constexpr ReturnId AcknowledgeId = 18;
constexpr ReturnId SaveId = 30;
constexpr ReturnId SaveShiftedId = 31;
constexpr ReturnId QuitId = 32;
constexpr ReturnId AboutId = 33;
constexpr ReturnId AttributeId = 35;
constexpr ReturnId ColourId = 36;

// What the drag source of the drop test gives.
void give_two_files(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint)
{
    // The space in the first name is percent-encoded, and the drop test expects it back as "/tmp/a
    // picture.png", so the drop must decode the URIs into plain paths. The array ends with nullptr
    // because gtk_selection_data_set_uris takes a null-terminated list.
    const gchar* uris[] = {"file:///tmp/a%20picture.png", "file:///tmp/page.tvo", nullptr};
    gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
}

// Stores the drag's context through the pointer the test passed as user data, so the test can poll
// until the drag has begun and then read which action the target has chosen.
void remember_drag(GtkWidget*, GdkDragContext* context, gpointer data)
{
    *static_cast<GdkDragContext**>(data) = context;
}

// SetUp builds one window with a gadget of each kind and keeps a typed pointer to each one that
// add() hands back, while ownership moves into the groups. Tests then register notifications, call
// start() and act on the real widgets.
class EveryKind : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // When the base fixture skipped (for example with no display), nothing is built and every
        // pointer below stays null; gtest then runs no test body.
        if (IsSkipped())
            return;
        auto top_row = std::make_unique<Group>(Group::Direction::Horizontal);
        auto left = std::make_unique<Group>();
        left->set_frame(FrameKind::Group, "Gadgets");
        // The literals are split after each \x1b because 'b' and 'c' are hex digits, and "\x1bb"
        // would be read as one longer escape. The opening test expects the button's tooltip as
        // plain "Presses the button".
        label = left->add(std::make_unique<Text>("\x1b"
                                                 "bBold\x1b"
                                                 "n label"));
        framed_text = left->add(std::make_unique<Text>("\x1b"
                                                       "cframed text",
                                                       FrameKind::Text));
        button = left->add(std::make_unique<Button>("Press me"));
        button->set_short_help("\x1b"
                               "bPresses\x1b"
                               "n the button");
        auto arrows = std::make_unique<Group>(Group::Direction::Horizontal);
        arrow = arrows->add(std::make_unique<ImageButton>(BuiltinImage::ArrowLeft));
        // Writes a real 24 by 24 image into the fixture's folder, so this picture button loads an
        // existing file.
        picture = arrows->add(
            std::make_unique<PictureButton>(test::write_plain_png(folder / "icon.png", 24, 24, 0.1, 0.3, 0.8)));
        // This file is never written, so the button has no image; the opening test expects its
        // short help shown as a label in its place.
        missing_picture = arrows->add(std::make_unique<PictureButton>((folder / "no-such-icon.png").string()));
        missing_picture->set_short_help("Missing icon");
        check = arrows->add(std::make_unique<Checkmark>());
        left->add(std::move(arrows));
        string = left->add(std::make_unique<StringGadget>("", 24));
        // Starts at 25 in a range of 0 to 100: the opening test expects 25.0 on the widget, and
        // one Right key later expects 26.
        slider = left->add(std::make_unique<Slider>(0, 100, 25));
        cycle = left->add(std::make_unique<Cycle>(std::vector<std::string>{"cm", "inch", "pt"}));
        radio = left->add(std::make_unique<Radio>(std::vector<std::string>{"M/S", "M/R", "W."}));
        // With a total of 100 and a current value of 40, the opening test expects the bar's
        // fraction to be 40 / 100 = 0.4 and its text to be "40 %", so the current value fills the
        // format.
        gauge = left->add(std::make_unique<Gauge>(100, true, "%ld %"));
        gauge->set_current(40);
        colour = left->add(std::make_unique<ColourAdjust>());
        colour->set_rgb({component_from_byte(0x20), component_from_byte(0x80), component_from_byte(0xC0)});
        auto pop_list = std::make_unique<List>();
        auto pop_view = std::make_unique<Listview>(std::move(pop_list), false);
        // The pop-up's list starts empty; the pop-up test fills it with zoom levels before
        // start().
        popup = left->add(std::make_unique<PopObject>(
            std::make_unique<StringGadget>(), std::make_unique<ImageButton>(BuiltinImage::PopUp), std::move(pop_view)));
        pop_file = left->add(std::make_unique<PopFile>(std::make_unique<StringGadget>(), "Choose a folder", true));
        left->add(std::make_unique<Space>(Space::Direction::Vertical, 8));

        auto right = std::make_unique<Group>();
        auto pages = std::make_unique<Register>(std::vector<std::string>{"List", "Editor"});
        auto list_box = std::make_unique<List>();
        list = list_box.get();
        // The hook turns each entry into two columns, a 1-based position and the entry, so "first"
        // at position 0 shows as "1" and "first". The refresh test replaces this hook with its
        // own.
        list->set_column_format("BAR,");
        list->set_display_hook([](int position, std::string_view entry) {
            return std::vector<std::string>{std::to_string(position + 1), std::string(entry)};
        });
        pages->add(std::make_unique<Listview>(std::move(list_box)));
        editor = pages->add(std::make_unique<TextEditor>());
        // Page 0 holds the list and page 1 the editor; tests switch pages to hide the list and
        // show it again.
        pages_ = right->add(std::move(pages));
        auto scroller = std::make_unique<ScrollGroup>(true);
        auto virtual_group = std::make_unique<Group>();
        // The area sits in a virtual group inside the scroll group; the opening test expects its
        // inner box to be exactly the fixed 220 by 140.
        virtual_group->set_virtual(true);
        area = virtual_group->add(std::make_unique<RecordingArea>());
        area->set_fixed_size(220, 140);
        scroller->add(std::move(virtual_group));
        scroll = right->add(std::move(scroller));

        top_row->add(std::move(left));
        top_row->add(std::move(right));
        root->add(std::move(top_row));

        // Key letters are matched with the command key: the chord test reaches "p" with Ctrl, "P"
        // with Ctrl and Shift, "Q" with Ctrl and q, and "?" with Ctrl, Shift and the question key.
        // "A" and "c" are reached from the checkmark in the text field test.
        const MenuEntry menu[] = {
            MenuEntry::title("Project"),
            MenuEntry::item("Save as...", "p", SaveId),
            MenuEntry::item("Print...", "P", SaveShiftedId),
            MenuEntry::separator(),
            MenuEntry::item("About...", "?", AboutId),
            MenuEntry::item("Quit...", "Q", QuitId),
            MenuEntry::title("Drawingsurface"),
            MenuEntry::check_item_entry("Transparent background...", "", 34),
            MenuEntry::title("Tools"),
            MenuEntry::item("Attribute...", "A", AttributeId),
            MenuEntry::item("Color assignment...", "c", ColourId),
            MenuEntry::end(),
        };
        window->set_menu_strip(MenuStrip::from_table(menu));
    }

    // Each field points at a gadget owned by the window's tree once SetUp has run; all stay null
    // when SetUp returns early.
    Text* label = nullptr;
    Text* framed_text = nullptr;
    Button* button = nullptr;
    ImageButton* arrow = nullptr;
    PictureButton* picture = nullptr;
    PictureButton* missing_picture = nullptr;
    Checkmark* check = nullptr;
    StringGadget* string = nullptr;
    Slider* slider = nullptr;
    Cycle* cycle = nullptr;
    Radio* radio = nullptr;
    Gauge* gauge = nullptr;
    ColourAdjust* colour = nullptr;
    PopObject* popup = nullptr;
    PopFile* pop_file = nullptr;
    List* list = nullptr;
    TextEditor* editor = nullptr;
    Register* pages_ = nullptr;
    RecordingArea* area = nullptr;
    ScrollGroup* scroll = nullptr;
};

TEST_F(EveryKind, ScrollGroupReportsTheSizeOfItsVisiblePart)
{
    start();
    GtkWidget* scroller = widget(*scroll);
    // The width is 0 until GTK has allocated the scroller, so the main loop runs until a size is
    // reported before it is compared with the allocation.
    ASSERT_TRUE(pump_until([&] { return scroll->get_int(Attr::Width) > 0; }));
    GtkAllocation box;
    gtk_widget_get_allocation(scroller, &box);
    EXPECT_EQ(scroll->get_int(Attr::Width), box.width);
    EXPECT_EQ(scroll->get_int(Attr::Height), box.height);
    // Reporting the visible size sets attributes only; no return id may be queued by it.
    EXPECT_TRUE(drain().empty()) << "a report, not a command";
}

// The window's own help text tells about the window as a whole: it comes where the pointer rests
// on the window's background or a label, never over a gadget, where it would open below the
// pointer and cover the next gadget the user is about to click. A gadget's own help still comes.
TEST_F(EveryKind, TheWindowsOwnHelpComesOnlyWhereThePointerRestsOnNoGadget)
{
    root->set_short_help("What this window is for");
    start();
    GtkWidget* whole = widget(*root);
    ASSERT_TRUE(gtk_widget_get_has_tooltip(whole));
    // Translates the middle of a widget into the root's coordinates and emits query-tooltip on the
    // root there, outside keyboard mode, with a fresh tooltip object that is released afterwards.
    // The result is whether the root's handler chose to show help at that point.
    const auto help_over = [whole](GtkWidget* over) {
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(over, whole, gtk_widget_get_allocated_width(over) / 2,
                                         gtk_widget_get_allocated_height(over) / 2, &x, &y);
        GtkTooltip* tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
        gboolean shown = FALSE;
        g_signal_emit_by_name(whole, "query-tooltip", x, y, FALSE, tooltip, &shown);
        g_object_unref(tooltip);
        return shown != FALSE;
    };
    for (const Object* gadget : std::initializer_list<const Object*>{slider, string, cycle, check, radio, colour, list})
        EXPECT_FALSE(help_over(widget(*gadget))) << "over a gadget of kind " << static_cast<int>(gadget->kind());
    EXPECT_TRUE(help_over(widget(*label)));
    EXPECT_TRUE(gtk_widget_get_has_tooltip(widget(*button))) << "the button's own help";
}

TEST_F(EveryKind, WindowOpensWithEveryGadgetShownAsTheModelSaysAndPaintsTheDrawingArea)
{
    list->insert("first");
    list->insert("second");
    start();
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(top_level())), "Tivaro test window");

    // Every gadget made in SetUp except the editor, the list and the scroll group must have a
    // widget, and each must be mapped once the window is up.
    const Object* every[] = {label, framed_text, button, arrow,  picture, missing_picture, check,  string, slider,
                             cycle, radio,       gauge,  colour, popup,   pop_file,        pages_, area};
    for (const Object* object : every) {
        ASSERT_NE(widget(*object), nullptr);
        EXPECT_TRUE(gtk_widget_get_mapped(widget(*object))) << static_cast<int>(object->kind());
    }
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(widget(*slider))), 25.0);
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(widget(*gauge))), 0.4);
    EXPECT_STREQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(widget(*gauge))), "40 %");
    EXPECT_STREQ(gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(widget(*cycle))), "cm");
    // The list shows the display hook's columns.
    GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(widget(*list)));
    EXPECT_EQ(gtk_tree_model_iter_n_children(rows, nullptr), 2);
    gchar* tip = gtk_widget_get_tooltip_text(widget(*button));
    EXPECT_STREQ(tip, "Presses the button");
    g_free(tip);
    // A missing icon shows its short help instead.
    EXPECT_NE(find_labelled(widget(*missing_picture), GTK_TYPE_LABEL, "Missing icon"), nullptr);

    // The drawing area: a fixed size wins, and its draw paints its inner box.
    ASSERT_TRUE(pump_until([&] { return area->draws > 0; }));
    EXPECT_EQ(area->inner_box().width, 220);
    EXPECT_EQ(area->inner_box().height, 140);
    ASSERT_TRUE(wait_until_shown(top_level()));
    // The screenshot is read back from its file so the area's pixels are checked as drawn on
    // screen.
    const std::string shot = save_screenshot(top_level(), "gtk_every_kind");
    ASSERT_FALSE(shot.empty());
    GdkPixbuf* pixels = gdk_pixbuf_new_from_file(shot.c_str(), nullptr);
    ASSERT_NE(pixels, nullptr);
    const Box inner = area->inner_box();
    const int x = inner.left + inner.width / 2;
    const int y = inner.top + inner.height / 2;
    // A pixel's address is its row times the rowstride plus its column times the bytes per pixel:
    // for an inner box at (10, 20) the centre is (120, 90), found at 90 rows and 120 pixels into
    // the buffer.
    const guchar* p =
        gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels);
    // Each channel may differ by 2 from the expected colour, to allow for rounding in drawing.
    EXPECT_NEAR(p[0], 204, 2);
    EXPECT_NEAR(p[1], 26, 2);
    EXPECT_NEAR(p[2], 26, 2);
    g_object_unref(pixels);
}

TEST_F(EveryKind, RealClickOnAButtonArrivesAsItsReturnId)
{
    // Registered before start(), like every notification in these tests; the click must queue
    // ButtonId exactly once, as the empty drain after it shows.
    button->notify(Attr::Pressed, Trigger::on(0), ButtonId);
    start();
    click(widget(*button));
    EXPECT_EQ(next_id(), ButtonId);
    EXPECT_TRUE(drain().empty());
}

TEST_F(EveryKind, WaitingRunsTheMainLoopUntilTheUsersClickQueuesAnId)
{
    button->notify(Attr::Pressed, Trigger::on(0), ButtonId);
    start();
    Scripted user;
    // The scripted step clicks the button once it is at rest, while app->wait() runs the main
    // loop; wait returns when the click has queued the id, and timed_out() tells that the step did
    // run.
    user.then(at_rest([&] { return widget(*button); }), [&] { click(widget(*button)); });
    app->wait();
    EXPECT_FALSE(user.timed_out());
    EXPECT_EQ(app->input(), ButtonId);
}

TEST_F(EveryKind, FilesDroppedFromAnotherProgramArriveAsTheDrop)
{
    window->set(Attr::AppWindow, 1);
    window->notify(Attr::DroppedFiles, Trigger::every_change(), 50);
    start();
    // A file manager of our own: a window that drags two files as a text/uri-list.
    GtkWidget* source_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* source = gtk_event_box_new();
    gtk_widget_set_size_request(source, 80, 80);
    gtk_container_add(GTK_CONTAINER(source_window), source);
    GtkTargetEntry uri_list{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(source, GDK_BUTTON1_MASK, &uri_list, 1, GDK_ACTION_COPY);
    g_signal_connect(source, "drag-data-get", G_CALLBACK(give_two_files), nullptr);
    GdkDragContext* drag = nullptr;
    g_signal_connect(source, "drag-begin", G_CALLBACK(remember_drag), &drag);
    gtk_window_move(GTK_WINDOW(source_window), 900, 100);
    gtk_widget_show_all(source_window);
    ASSERT_TRUE(wait_until_shown(source_window));

    // Pressing on the source and moving it by a few pixels twice crosses the drag threshold;
    // drag-begin then fills the remembered context.
    move_pointer_to(source);
    press_button();
    // Past the drag threshold, and the drag begins.
    move_pointer_to(source, 60, 40);
    move_pointer_to(source, 75, 40);
    ASSERT_TRUE(pump_until([&] { return drag != nullptr; }));
    // Over the window, until it has said that it takes the files.
    int nudge = 0;
    ASSERT_TRUE(pump_until([&] {
        if (gdk_drag_context_get_selected_action(drag) == GDK_ACTION_COPY)
            return true;
        // Alternating between 20 and 21 pixels makes each call a real motion, so motion events
        // keep reaching the window until it chooses the copy action; releasing earlier would drop
        // nothing.
        move_pointer_to(widget(*button), 20 + (nudge++ % 2), 10);
        return false;
    }));
    release_button();
    EXPECT_EQ(next_id(), 50);
    // The drop reports the decoded local paths in the order the source gave its URIs.
    EXPECT_EQ(as_list(window->get(Attr::DroppedFiles)),
              (std::vector<std::string>{"/tmp/a picture.png", "/tmp/page.tvo"}));
    // The source window is the test's own, so the test destroys it.
    gtk_widget_destroy(source_window);
}

TEST_F(EveryKind, TextTypedIntoAStringArrivesAsItsContentsAndReturnAcknowledges)
{
    string->notify(Attr::Acknowledge, Trigger::every_change(), AcknowledgeId);
    start();
    focus_window(top_level());
    click(widget(*string));
    // The window is focused and the field clicked first, so the typed keys reach the entry.
    type_text("Tivaro 4.5");
    EXPECT_TRUE(pump_until([&] { return string->contents() == "Tivaro 4.5"; })) << string->contents();
    // Return in the field queues the acknowledge id registered above.
    tap_key("Return");
    EXPECT_EQ(next_id(), AcknowledgeId);
}

TEST_F(EveryKind, StringTakesOnlyTheCharactersItAccepts)
{
    string->set_accepted("0123456789,cminch");
    start();
    focus_window(top_level());
    click(widget(*string));
    type_text("12x,5 cm");
    // Of "12x,5 cm" the x and the space are not in the accepted set and are dropped, leaving
    // "12,5cm".
    EXPECT_TRUE(pump_until([&] { return string->contents() == "12,5cm"; })) << string->contents();
}

// Program-made changes show in the widgets; quiet ones queue nothing, others queue exactly what
// the model's notifications say (once, never a second time from the widget).
TEST_F(EveryKind, ProgramChangesAreShownAndNeverComeBackFromTheWidget)
{
    string->notify(Attr::Contents, Trigger::every_change(), 40);
    slider->notify(Attr::NumericValue, Trigger::every_change(), 41);
    cycle->notify(Attr::Active, Trigger::every_change(), 42);
    check->notify(Attr::Selected, Trigger::every_change(), 43);
    radio->notify(Attr::Active, Trigger::every_change(), 44);
    colour->notify(Attr::Colour, Trigger::every_change(), 45);
    pages_->notify(Attr::Active, Trigger::every_change(), 46);
    editor->notify(Attr::Contents, Trigger::every_change(), 47);
    start();
    // Clears whatever start() queued, so the checks below see only what these changes cause.
    drain();

    string->set_contents("quiet", SetMode::Quiet);
    slider->set_value(60, SetMode::Quiet);
    // The value 60 lies above the new maximum of 50, so it is clamped to 50, which the widget then
    // shows.
    slider->set_max(50, SetMode::Quiet);  // the value follows the range, quietly
    cycle->set_active(2, SetMode::Quiet);
    check->set_selected(true, SetMode::Quiet);
    radio->set_active(1, SetMode::Quiet);
    colour->set_rgb({component_from_byte(255), 0, 0}, SetMode::Quiet);
    pages_->set_active_page(1, SetMode::Quiet);
    editor->set_contents("line one\nline two", SetMode::Quiet);
    list->insert("row", List::Bottom, SetMode::Quiet);
    // No quiet change may queue an id, the list's inserted row included.
    EXPECT_TRUE(drain().empty());

    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget(*string))), "quiet");
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(widget(*slider))), 50.0);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget(*cycle))), 2);
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget(*check))));
    EXPECT_EQ(gtk_notebook_get_current_page(GTK_NOTEBOOK(widget(*pages_))), 1);
    // The list on the register's other page shows its new row once that page is shown.
    pages_->set_active_page(0, SetMode::Quiet);
    EXPECT_TRUE(pump_until([this] { return gtk_widget_get_mapped(widget(*list)); }));
    EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(widget(*list))), nullptr), 1);

    string->set_contents("loud");
    slider->set_value(10);
    cycle->set_active(0);
    // Loud changes queue exactly the registered ids, once each and in the order the calls were
    // made; the widgets' own echo adds none.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{40, 41, 42}));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget(*string))), "loud");
}

TEST_F(EveryKind, UserChangesInWidgetsBecomeModelChanges)
{
    slider->notify(Attr::NumericValue, Trigger::every_change(), 41);
    check->notify(Attr::Selected, Trigger::every_change(), 43);
    start();
    click(widget(*check));
    EXPECT_EQ(next_id(), 43);
    EXPECT_TRUE(check->selected());
    // Keys on a slider of the cycle chain move it as a drag would, one step a key.
    slider->set(Attr::CycleChain, 1);
    focus_window(top_level());
    gtk_widget_grab_focus(widget(*slider));
    tap_key("Right");
    EXPECT_TRUE(pump_until([&] { return slider->value() == 26; })) << slider->value();
    EXPECT_EQ(next_id(), 41);
}

TEST_F(EveryKind, CommandKeysCallTheirMenuItemsWithShiftTellingTheCasesApart)
{
    start();
    focus_window(top_level());
    struct Case {
        const char* key;
        bool shift;
        ReturnId id;
    };
    // Ctrl+p calls Save as, Ctrl+Shift+p calls Print, Ctrl+q calls Quit, whose key is "Q", and
    // Ctrl+Shift+question calls About, whose key is "?".
    const Case cases[] = {
        {"p", false, SaveId}, {"p", true, SaveShiftedId}, {"q", false, QuitId}, {"question", true, AboutId}};
    for (const Case& c : cases) {
        tap_chord(c.key, true, c.shift);
        EXPECT_EQ(next_id(), c.id) << c.key << (c.shift ? " with Shift" : "");
    }
    // The menu shows the chord beside the item.
    MenuItem* print = window->menu_strip()->find("Print...");
    // The menu item's child is the accelerator label; for "P" it must show p with Control and
    // Shift.
    GtkWidget* accel = gtk_bin_get_child(GTK_BIN(widget(*print)));
    guint key = 0;
    GdkModifierType modifiers{};
    gtk_accel_label_get_accel(GTK_ACCEL_LABEL(accel), &key, &modifiers);
    EXPECT_EQ(key, static_cast<guint>('p'));
    EXPECT_EQ(modifiers, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
}

// Ctrl+A, C, X, V and Z in a text field select, copy, cut, paste and undo there, as in every
// other program, even where a menu item has the key; elsewhere the key calls the item, and the
// field passes on the other command keys.
TEST_F(EveryKind, TextFieldKeepsItsEditingChordsAndPassesOnTheOtherCommandKeys)
{
    start();
    focus_window(top_level());
    click(widget(*string));
    type_text("12");
    ASSERT_TRUE(pump_until([&] { return string->contents() == "12"; })) << string->contents();
    // Ctrl+A selects "12" and Ctrl+C copies it; typing 3 replaces the selection, so the field
    // holds "3", and Ctrl+V pastes after it to give "312".
    tap_chord("a", true, false);
    tap_chord("c", true, false);
    type_text("3");
    EXPECT_TRUE(pump_until([&] { return string->contents() == "3"; })) << string->contents();
    tap_chord("v", true, false);
    EXPECT_TRUE(pump_until([&] { return string->contents() == "312"; })) << string->contents();
    // None of these chords may call the menu items that have the same keys.
    EXPECT_TRUE(drain().empty());
    tap_chord("p", true, false);
    // Ctrl+P has no editing meaning in the field, so it passes on to Save as.
    EXPECT_EQ(next_id(), SaveId);

    // With the checkmark focused, Ctrl+A and Ctrl+C reach the Attribute and Color assignment
    // items.
    gtk_widget_grab_focus(widget(*check));
    tap_chord("a", true, false);
    EXPECT_EQ(next_id(), AttributeId);
    tap_chord("c", true, false);
    EXPECT_EQ(next_id(), ColourId);
}

TEST_F(EveryKind, PopButtonOpensThePopupAndADoubleClickedRowClosesItWithThatChoice)
{
    // The pop-up's object is the list view made in SetUp.
    auto& view = static_cast<Listview&>(popup->object());
    for (const char* zoom : {"100%", "50%", "25%"})
        view.list().insert(zoom);
    // On closing, the hook copies the list's active entry into the pop-up's string gadget.
    popup->set_close_hook([&](PopObject& pop) { pop.string().set_contents(view.list().entry(view.list().active())); });
    view.notify(Attr::DoubleClick, Trigger::every_change(), 201);
    start();
    click(widget(popup->button()));
    GtkWidget* rows = widget(view.list());
    // The init-capture makes one at_rest check whose state lasts across the polls, so the rows are
    // clicked only once the pop-up is open and the rows have stopped moving.
    ASSERT_TRUE(pump_until(
        [&, rows_at_rest = at_rest([rows] { return rows; })] { return popup->is_open() && rows_at_rest(); }));
    // Row 1 holds "50%", which the close hook must then copy into the string.
    click_row(rows, 1, 2);
    EXPECT_EQ(next_id(), 201);
    EXPECT_TRUE(pump_until([&] { return !popup->is_open(); }));
    EXPECT_EQ(popup->string().contents(), "50%");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget(popup->string()))), "50%");
}

// A list of a thousand rows refreshed as the object list is on every step of a drag: in one
// step, with one row's text changed. The view hears of that one row only, and nothing at all
// while the list is not on screen.
TEST_F(EveryKind, ListRefreshedInOneStepTouchesOnlyTheRowsWhoseTextChanged)
{
    // Texts run "0pt", "10pt", up to "9980pt". The hook ignores the entry and reads the text by
    // position, so changing a text changes what a row shows while the entries stay empty strings.
    std::vector<std::string> texts(999);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = std::to_string(i * 10) + "pt";
    list->set_display_hook([&texts](int position, std::string_view) {
        return std::vector<std::string>{std::to_string(position) + ".", texts[static_cast<std::size_t>(position)]};
    });
    start();
    // The second argument gives the rows to select: after {500} one row is selected, after {}
    // none.
    list->set_rows(std::vector<std::string>(texts.size()), {}, SetMode::Quiet);
    GtkTreeModel* store = gtk_tree_view_get_model(GTK_TREE_VIEW(widget(*list)));
    ASSERT_EQ(gtk_tree_model_iter_n_children(store, nullptr), 999);

    struct Signals {
        int changed = 0;
        int inserted = 0;
        int deleted = 0;
    } heard;
    // The unary plus turns each captureless lambda into a function pointer for G_CALLBACK, and the
    // swapped form passes &heard as the handler's first argument.
    g_signal_connect_swapped(store, "row-changed", G_CALLBACK(+[](Signals* s) { ++s->changed; }), &heard);
    g_signal_connect_swapped(store, "row-inserted", G_CALLBACK(+[](Signals* s) { ++s->inserted; }), &heard);
    g_signal_connect_swapped(store, "row-deleted", G_CALLBACK(+[](Signals* s) { ++s->deleted; }), &heard);
    const auto cell = [this](int row, int column) { return shown_cell(widget(*list), row, column); };

    // Row 500 changes from "5000pt" to "12.5pt", so exactly one row-changed is expected, with row
    // 500 selected.
    texts[500] = "12.5pt";
    list->set_rows(std::vector<std::string>(texts.size()), {500}, SetMode::Quiet);
    EXPECT_EQ(heard.changed, 1);
    EXPECT_EQ(heard.inserted + heard.deleted, 0);
    EXPECT_EQ(cell(500, 1), "12.5pt");
    EXPECT_EQ(cell(500, 0), "500.");
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(widget(*list)));
    EXPECT_EQ(gtk_tree_selection_count_selected_rows(selection), 1);

    heard = {};
    // Same rows and same selection again: the view hears nothing.
    list->set_rows(std::vector<std::string>(texts.size()), {500}, SetMode::Quiet);
    EXPECT_EQ(heard.changed + heard.inserted + heard.deleted, 0) << "nothing changed, nothing touched";

    // Dropping to 998 rows deletes one row and touches no other, since rows 0 to 997 show the same
    // texts as before.
    list->set_rows(std::vector<std::string>(998), {}, SetMode::Quiet);
    EXPECT_EQ(heard.deleted, 1);
    EXPECT_EQ(heard.changed + heard.inserted, 0);
    EXPECT_EQ(gtk_tree_model_iter_n_children(store, nullptr), 998);
    EXPECT_EQ(gtk_tree_selection_count_selected_rows(selection), 0);

    // Off screen (its register page hidden) the list takes no refresh; shown again, it takes
    // the rows that changed meanwhile.
    pages_->set_active_page(1, SetMode::Quiet);
    ASSERT_TRUE(pump_until([this] { return !gtk_widget_get_mapped(widget(*list)); }));
    heard = {};
    texts[7] = "1.5pt";
    for (int step = 0; step < 10; ++step)
        list->set_rows(std::vector<std::string>(998), {}, SetMode::Quiet);
    EXPECT_EQ(heard.changed + heard.inserted + heard.deleted, 0);
    pages_->set_active_page(0, SetMode::Quiet);
    ASSERT_TRUE(pump_until([this] { return gtk_widget_get_mapped(widget(*list)); }));
    EXPECT_EQ(heard.changed, 1);
    EXPECT_EQ(cell(7, 1), "1.5pt");
    EXPECT_TRUE(drain().empty()) << "the program's refresh is no command";
}

TEST_F(EveryKind, AboutBoxPresentsTheApplication)
{
    start();
    // The about window is added to the application after start() and opened like any other window.
    Window* about = app->add_window(std::make_unique<AboutWindow>());
    about->open();
    GtkWidget* shown = widget(*about);
    ASSERT_TRUE(wait_until_shown(shown));
    EXPECT_NE(find_labelled(shown, GTK_TYPE_LABEL, "Test 1.0 (01.01.2024)"), nullptr);
    EXPECT_NE(find_labelled(shown, GTK_TYPE_LABEL, "a test"), nullptr);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shown)), "Test");
}

TEST_F(EveryKind, CloseGadgetRequestsAndTheWindowStaysOpenUntilTheProgramClosesIt)
{
    // The close gadget only queues the request: the window stays visible until the program calls
    // close().
    window->notify(Attr::CloseRequest, Trigger::every_change(), ReturnIdQuit);
    start();
    gtk_window_close(GTK_WINDOW(top_level()));
    EXPECT_EQ(next_id(), ReturnIdQuit);
    EXPECT_TRUE(gtk_widget_get_visible(top_level()));
    window->close();
    EXPECT_FALSE(gtk_widget_get_visible(top_level()));
}

}  // namespace
}  // namespace tivaro::gui::testing
