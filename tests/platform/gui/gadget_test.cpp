/*
 * Tests single gadgets on the shared ModelTest fixture: which input they accept, how they keep
 * values inside their ranges, and which return IDs their notifications queue. Gadgets made with
 * add() join the fixture's window. After start(), the driver acts as the user and drain() collects
 * the IDs queued so far. Some tests build a List or StringGadget on the stack, outside any
 * application.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/gauge.h"
#include "platform/gui/group.h"
#include "platform/gui/list.h"
#include "platform/gui/popup.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/text_editor.h"

namespace tivaro::gui::testing {
namespace {

using Gadgets = ModelTest;

TEST_F(Gadgets, StringTakesOnlyAcceptedCharactersAndItsRoom)
{
    // The second argument is the room, terminator included, so 10 leaves space for 9 characters.
    auto* width = add(std::make_unique<StringGadget>("", 10));
    width->set_accepted("0123456789,cminch");
    auto* page = add(std::make_unique<StringGadget>("", 4));
    start();

    // type() returns how many characters were taken, which lets a refused character show up as a
    // shorter count.
    EXPECT_EQ(driver.type(*width, "21cm"), 4);
    driver.clear(*width);
    EXPECT_EQ(driver.type(*width, "21 cm"), 4);  // the blank is refused
    EXPECT_EQ(width->contents(), "21cm");
    driver.clear(*width);
    // All 7 characters of "8,5inch" are in the accepted set.
    EXPECT_EQ(driver.type(*width, "8,5inch"), 7);

    EXPECT_EQ(driver.type(*page, "1234"), 3);  // room for 3 characters and the terminator
    EXPECT_EQ(page->contents(), "123");
    page->set_contents("98765");  // the program's text is cut to the room too
    EXPECT_EQ(page->contents(), "987");
}

// The cut counts characters, not bytes. "Größe" cut to 3 keeps "Grö", although the ö takes two
// bytes in UTF-8.
TEST_F(Gadgets, StringCutsOnCharacterBoundaries)
{
    EXPECT_EQ(cut_to_characters("Größe", 3), "Grö");
    EXPECT_EQ(cut_to_characters("Größe", 2), "Gr");
    EXPECT_EQ(cut_to_characters("abc", 10), "abc");
    // A room of 4 holds three characters plus the terminator, whatever their byte length.
    StringGadget string("", 4);
    string.set_contents("äöüß");
    EXPECT_EQ(string.contents(), "äöü");
}

// integer() reads only the leading number, "12cm" gives 12, and there is no value when the text
// starts with no digit.
TEST_F(Gadgets, IntegerStringReadsItsLeadingNumber)
{
    StringGadget string;
    string.set_integer(-42);
    EXPECT_EQ(string.contents(), "-42");
    string.set_contents("12cm");
    EXPECT_EQ(string.integer(), 12);
    string.set_contents("cm");
    EXPECT_EQ(string.integer(), std::nullopt);
}

TEST_F(Gadgets, SliderRangeChangesMoveTheValueIntoTheRange)
{
    auto* from = add(std::make_unique<Slider>(1, 100, 40));
    std::vector<std::int64_t> seen;
    // The callback records each value the slider reports, so quiet or no-op range changes would
    // show up as missing entries.
    from->notify(Attr::NumericValue, Trigger::every_change(), [&](const Value& v) { seen.push_back(as_int(v)); });
    start();

    // The maximum of 12 is below the value 40, so the value is pulled down to 12 and reported.
    from->set_max(12);
    EXPECT_EQ(from->value(), 12);
    from->set_max(30);  // a wider range leaves the value
    EXPECT_EQ(from->value(), 12);
    from->set_min(20);
    EXPECT_EQ(from->value(), 20);
    from->set_max(5);  // a maximum below the minimum is the minimum
    EXPECT_EQ(from->max(), 20);
    // A quiet change adds nothing to seen. Setting the maximum to 30 or to 5 moved no value, so
    // only 12 and 20 were reported.
    from->set_max(3, SetMode::Quiet);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{12, 20}));
}

TEST_F(Gadgets, ChoiceStaysInsideItsEntries)
{
    // An initial active index of 9 is clamped to 3, the last of four entries, and -2 becomes 0.
    auto* cycle = add(std::make_unique<Cycle>(std::vector<std::string>{"1", "2", "3", "4"}, 9));
    EXPECT_EQ(cycle->active(), 3);
    cycle->set_active(-2);
    EXPECT_EQ(cycle->active(), 0);
    EXPECT_EQ(cycle->active_text(), "1");
}

TEST_F(Gadgets, GaugeShowsItsValueInItsText)
{
    // The format is printf-style, so 50 gives "50 %". Values above the maximum of 100 are clamped.
    auto* gauge = add(std::make_unique<Gauge>(100, true, "%ld %"));
    gauge->set_current(50);
    EXPECT_EQ(gauge->shown_text(), "50 %");
    gauge->set_current(150);
    EXPECT_EQ(gauge->current(), 100);
}

TEST_F(Gadgets, ColourAdjustReportsAnyChange)
{
    auto* colour = add(std::make_unique<ColourAdjust>());
    colour->notify(Attr::Colour, Trigger::every_change(), 228);
    start();
    // component_from_byte widens a byte into a 32-bit component: 0xFF fills it entirely, and 0x80
    // lands in the top byte.
    driver.pick_colour(*colour, Rgb{component_from_byte(0xFF), 0, component_from_byte(0x80)});
    EXPECT_EQ(colour->red(), 0xFFFFFFFFu);
    EXPECT_EQ(colour->blue() >> 24, 0x80u);
    EXPECT_EQ(drain(), (std::vector<ReturnId>{228}));
}

TEST_F(Gadgets, TextEditorReportsEveryChange)
{
    auto* editor = add(std::make_unique<TextEditor>());
    editor->notify(Attr::Contents, Trigger::every_change(), 39);
    start();
    driver.edit(*editor, "first line\nsecond line");
    // The same text again is no change, so only the edit queues 39.
    editor->set_contents("first line\nsecond line");  // unchanged: nothing
    EXPECT_EQ(drain(), (std::vector<ReturnId>{39}));
}

TEST_F(Gadgets, ListInsertsClearsAndSelects)
{
    List list;
    list.insert("300%");
    list.insert("250%");
    list.insert("top", List::Top);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"top", "300%", "250%"}));
    list.set_active(2);
    list.select(1);
    // Both the active row and the selection shift down one row with the new first entry: active 2
    // becomes 3, selected 1 becomes 2.
    list.insert("new first", List::Top);  // marks keep to their rows
    EXPECT_EQ(list.active(), 3);
    EXPECT_TRUE(list.is_selected(2));
    EXPECT_FALSE(list.is_selected(1));
    list.select(2, List::Select::Toggle);
    EXPECT_TRUE(list.selected_rows().empty());
    list.select_all(List::Select::On);
    EXPECT_EQ(list.selected_rows().size(), 4u);
    // An index past the four rows leaves no active row (-1).
    list.set_active(7);
    EXPECT_EQ(list.active(), -1);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.active(), -1);
    EXPECT_TRUE(list.selected_rows().empty());
}

TEST_F(Gadgets, ListRowsReplacedInOneStepKeepOnlyTheirOwnSelection)
{
    List list;
    list.insert("old");
    list.set_active(0);
    list.select(0);
    // The rows and their selection are replaced in one step, dropping the old active row. Indices
    // 4 and -1 lie outside the four rows and are ignored.
    list.set_rows({"title", "", "", ""}, {2, 3, 4, -1});
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"title", "", "", ""}));
    EXPECT_EQ(list.selected_rows(), (std::set<int>{2, 3})) << "rows past the end are no rows";
    EXPECT_EQ(list.active(), -1);
    list.set_rows({"title"}, {});
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.selected_rows().empty());
}

TEST_F(Gadgets, ListDisplayHookGivesTheColumns)
{
    List list;
    // Four commas separate five columns, the last one after the trailing comma.
    list.set_column_format("BAR,BAR,BAR,BAR,");
    EXPECT_EQ(list.column_count(), 5);
    list.insert("");
    list.insert("");
    // The hook gets each row's position and text and returns that row's column strings.
    list.set_display_hook([](int position, std::string_view) {
        return std::vector<std::string>{std::to_string(position) + ".", "rechteck", "1,00cm", "2,00cm", "1."};
    });
    EXPECT_EQ(list.columns(1)[0], "1.");
    EXPECT_EQ(list.columns(1).size(), 5u);
}

TEST_F(Gadgets, ListviewDoubleClickReportsTheRow)
{
    auto list = std::make_unique<List>();
    list->insert("300%");
    list->insert("100%");
    auto* view = add(std::make_unique<Listview>(std::move(list), false));
    view->notify(Attr::DoubleClick, Trigger::every_change(), 123);
    start();
    // Each double click queues 123 again; an unchanged row is still reported.
    driver.double_click_row(*view, 1);
    driver.double_click_row(*view, 1);
    EXPECT_EQ(view->list().active(), 1);
    EXPECT_EQ(drain(), (std::vector<ReturnId>{123, 123}));
}

TEST_F(Gadgets, PopObjectRunsItsHooksAndClosesWithAChoice)
{
    auto list = std::make_unique<List>();
    for (const char* zoom : {"300%", "100%", "50%"})
        list->insert(zoom);
    auto* popup = add(std::make_unique<PopObject>(std::make_unique<StringGadget>("100%"),
                                                  std::make_unique<ImageButton>(BuiltinImage::PopUp),
                                                  std::make_unique<Listview>(std::move(list), false)));
    // The popup's object is the list view passed in third, so the cast matches the construction.
    auto& view = static_cast<Listview&>(popup->object());
    // On opening, the hook marks the row whose text equals the string ("100%" gives row 1);
    // returning true lets the popup open.
    popup->set_open_hook([&](PopObject& p) {
        const auto& entries = view.list().entries();
        auto it = std::find(entries.begin(), entries.end(), p.string().contents());
        view.list().set_active(it == entries.end() ? -1 : static_cast<int>(it - entries.begin()));
        return true;
    });
    // On closing, the string is overwritten only when a row is active.
    popup->set_close_hook([&](PopObject& p) {
        if (view.list().active() >= 0)
            p.string().set_contents(view.list().entry(view.list().active()));
    });
    popup->string().notify(Attr::Contents, Trigger::every_change(), 200);
    start();

    driver.open_popup(*popup);
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(view.list().active(), 1);
    // Cancelling closes the popup without queuing 200, so the string's contents were not reported
    // as changed.
    driver.cancel_popup(*popup);
    EXPECT_FALSE(popup->is_open());
    EXPECT_TRUE(drain().empty());

    // Choosing row 2 closes the popup, the close hook copies "50%" into the string, and that
    // change queues 200.
    driver.choose_in_popup(*popup, 2);
    EXPECT_FALSE(popup->is_open());
    EXPECT_EQ(popup->string().contents(), "50%");
    EXPECT_EQ(drain(), (std::vector<ReturnId>{200}));
}

TEST_F(Gadgets, RegisterKeepsItsActivePageInRange)
{
    auto* reg = add(std::make_unique<Register>(std::vector<std::string>{"Info", "Transformation", "Linestyle"}));
    reg->set_active_page(2);
    EXPECT_EQ(reg->active_page(), 2);
    // Page 5 lies past the last of three pages, and the active page stays 2.
    reg->set_active_page(5);
    EXPECT_EQ(reg->active_page(), 2);
}

TEST_F(Gadgets, DroppedFilesReachAHookWithTheirPaths)
{
    // The window is marked as an app window before start(), so dropped paths reach the callback as
    // a list, in drop order.
    window->set(Attr::AppWindow, 1);
    std::vector<std::string> dropped;
    window->notify(Attr::DroppedFiles, Trigger::every_change(), [&](const Value& v) { dropped = as_list(v); });
    start();
    driver.drop_files(*window, {"/tmp/a.png", "/tmp/b.svg"});
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a.png", "/tmp/b.svg"}));
}

}  // namespace
}  // namespace tivaro::gui::testing
