// Gadget events become return IDs: every entry of the notification table fires on its event and
// on nothing else, and the IDs the GUI sends are exactly the commands the program has.

#include <algorithm>
#include <map>
#include <set>

#include "app/commands/notifications.h"
#include "app/windows/menu_tables.h"
#include "app/windows/page_size_buttons.h"
#include "core/document.h"
#include "gui_fixture.h"

namespace tivaro::app_testing {
namespace {

using Notifications = GuiTest;

// Does to a gadget what the user does to raise the event.
void raise(gui::TestDriver& driver, gui::Object& source, GadgetEvent event)
{
    // Each case turns an event into the user's action on the gadget. The static_casts require the
    // notification table to pair every event with a gadget of the matching kind.
    switch (event) {
    case GadgetEvent::Close: driver.close(static_cast<gui::Window&>(source)); break;
    case GadgetEvent::Released:
    // A single driver.press serves entries of both the Pressed and the Released kind.
    case GadgetEvent::Pressed: driver.press(source); break;
    case GadgetEvent::On: driver.tick(static_cast<gui::Checkmark&>(source)); break;
    case GadgetEvent::Off: driver.untick(static_cast<gui::Checkmark&>(source)); break;
    case GadgetEvent::Cycle:
    case GadgetEvent::Radio: {
        auto& choice = static_cast<gui::Choice&>(source);
        // A different entry is picked so the choice really changes: active 0 picks 1, and any
        // other active entry picks 0.
        driver.pick(choice, choice.active() == 0 ? 1 : 0);
        break;
    }
    case GadgetEvent::Slider: {
        auto& slider = static_cast<gui::Slider&>(source);
        // The slider moves one step up, or one step down from the top, so the value always
        // changes: value 10 with max 10 moves to 9.
        driver.move_slider(slider, slider.value() == slider.max() ? slider.max() - 1 : slider.value() + 1);
        break;
    }
    case GadgetEvent::Return: driver.acknowledge(static_cast<gui::StringGadget&>(source)); break;
    case GadgetEvent::Text: driver.type(static_cast<gui::StringGadget&>(source), "1"); break;
    case GadgetEvent::Colour:
        driver.pick_colour(static_cast<gui::ColourAdjust&>(source), {0x80808080u, 0x40404040u, 0x20202020u});
        break;
    case GadgetEvent::DoubleClick: {
        auto& view = static_cast<gui::Listview&>(source);
        // A row is inserted first so that row 0 exists to be double-clicked.
        view.list().insert("row");
        driver.double_click_row(view, 0);
        break;
    }
    case GadgetEvent::ContextMenuChoice:
        driver.choose_context_item(static_cast<gui::DrawingArea&>(source), "Attribute...");
        break;
    case GadgetEvent::EditorText: driver.edit(static_cast<gui::TextEditor&>(source), "Hello"); break;
    }
}

TEST_F(Notifications, EachEventSendsItsReturnIdAndNothingElse)
{
    // Every window is opened so that each table entry's source gadget is live.
    open_all_windows();
    for (const Notification& n : notifications()) {
        gui::Object* source = n.source(g);
        ASSERT_NE(source, nullptr) << "ID " << n.id;
        SCOPED_TRACE("ID " + std::to_string(n.id));
        // An "on" needs the check mark cleared first, an "off" set.
        if (n.event == GadgetEvent::On || n.event == GadgetEvent::Off) {
            auto& mark = static_cast<gui::Checkmark&>(*source);
            // On clears the mark and Off sets it, so the tick or untick that follows is a real
            // change. Quiet keeps this setup from sending an ID, which would spoil the one-ID
            // comparison below.
            mark.set_selected(n.event == GadgetEvent::Off, gui::SetMode::Quiet);
        }
        raise(*driver, *source, n.event);
        EXPECT_EQ(drain(), std::vector<gui::ReturnId>{n.id});
    }
}

TEST_F(Notifications, ButtonsOfThePalettesActOnReleaseAndChoosersOnPress)
{
    open_all_windows();
    // The mouse button goes down only: a chooser has sent its ID, a palette button not yet.
    g.size.PaperA4Button->user_set(gui::Attr::Pressed, 1);
    g.object_palette.RectangleToolButton->user_set(gui::Attr::Pressed, 1);
    g.shapes.ShapeHeartButton->user_set(gui::Attr::Pressed, 1);
    g.settings.SettingsSaveButton->user_set(gui::Attr::Pressed, 1);
    // Four buttons go down but only three IDs come back: A4 paper sends 154, the heart shape 184
    // and settings save 189. The rectangle tool sends nothing until it is released below.
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{154, 184, 189}));
    g.object_palette.RectangleToolButton->user_set(gui::Attr::Pressed, 0);
    // The release sends 94, the same ID as the main menu's Rectangle item.
    EXPECT_EQ(drain(), std::vector<gui::ReturnId>{94});
}

TEST_F(Notifications, SlidersReportEveryValueTheyPass)
{
    g.attribute.AttributeWindow->open();
    // The move to 3 sends three IDs, one for each value the slider passes.
    driver->move_slider(*g.attribute.transformation.AngleSlider, 3);
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{37, 37, 37}));
}

TEST_F(Notifications, TypingReportsEveryChangeOnlyInThePopUpAndPatternStrings)
{
    open_all_windows();
    driver->type(g.main.ZoomPopup->string(), "150");
    driver->type(g.attribute.ObjectListPopup->string(), "ab");
    driver->type(*g.attribute.colour.FillPatternString, "x");
    driver->type(*g.attribute.info.ObjectXString, "12");
    driver->type(*g.size.PageWidthString, "0");
    // The zoom pop-up sends 200 for each of its 3 typed characters, the object list pop-up sends
    // 122 for each of its 2, and the fill pattern sends 239 for its one. The X string and the page
    // width string add nothing while typing.
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{200, 200, 200, 122, 122, 239}));
    driver->acknowledge(*g.attribute.info.ObjectXString);
    // The X string reports only on Return, with 49.
    EXPECT_EQ(drain(), std::vector<gui::ReturnId>{49});
}

TEST_F(Notifications, TheAttributeCommandComesFromThreeSources)
{
    open_all_windows();
    driver->choose_menu(*g.main.MainWindow, "Attribute...");
    driver->press(*g.tools.AttributeButton);
    driver->choose_context_item(*g.main.Canvas, "Attribute...");
    // The menu, the tool button and the context menu each send 31, in the order they were used.
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{31, 31, 31}));
}

TEST_F(Notifications, ClosingTheMainWindowAndQuitBothEndTheProgram)
{
    g.main.MainWindow->open();
    driver->close(*g.main.MainWindow);
    driver->choose_menu(*g.main.MainWindow, "Quit...");
    // Both the close gadget and Quit send -1.
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{-1, -1}));
    // The close request leaves the window open until the program closes it.
    EXPECT_TRUE(g.main.MainWindow->is_open());
}

TEST_F(Notifications, WindowsWithoutACommandSendNothingWhenClosed)
{
    for (gui::Window* window : {g.info.ProgressWindow, g.text.FontBufferWindow}) {
        window->open();
        driver->close(*window);
    }
    // Closing either window puts nothing in the queue.
    EXPECT_TRUE(drain().empty());
}

TEST_F(Notifications, ProgramMadeChangesNotifyExceptQuietOnes)
{
    // A program's change of a watched gadget is a command like the user's...
    g.main.ZoomPopup->string().set_contents("100%");
    // set_contents without Quiet counts as a change and sends 200, just as typing does.
    EXPECT_EQ(drain(), std::vector<gui::ReturnId>{200});
    // ...unless it is a quiet refresh, like the position sliders following the page size.
    g.attribute.AttributeWindow->open();
    driver->move_slider(*g.attribute.transformation.ObjectXSlider, 590);
    // The IDs from this slider move are drained away, so the final check sees only what the
    // page-size refresh sends.
    drain();
    doc.PageWidth = 300.0;
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    // follow_page_size_in_sliders sets the slider's max to the new page width of 300 and pulls the
    // value of 590 down to it, without sending any ID.
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->max(), 300);
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 300);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Notifications, DroppedFilesAreLoadedByNameInTheirOrder)
{
    g.main.MainWindow->open();
    const std::string first = (folder / "first.txt").string();
    const std::string second = (folder / "second.txt").string();
    // One answer is queued for each file, in drop order, before the drop happens.
    driver->answer_requester("OK", first);
    driver->answer_requester("OK", second);
    driver->drop_files(*g.main.MainWindow, {first, second});
    // Two requesters appear, one per dropped file, and the drop sends no return ID.
    EXPECT_EQ(back_end.requesters_shown().size(), 2u);
    EXPECT_TRUE(back_end.script_done());
    EXPECT_TRUE(drain().empty());
}

// The commands by the group of handlers that carries them out; together every ID the GUI can send.
const std::map<std::string, std::vector<gui::ReturnId>> CommandsByGroup = {
    {"loop", {-1}},
    {"mouse action", {246}},
    {"page sizes", {151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169}},
    {"creation", {23,  59,  60,  88,  94,  95,  97,  102, 104, 118, 170, 171, 172,
                  173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184}},
    {"pictures", {2, 17}},
    {"attribute edits",
     {31,  34,  35,  36,  37,  42,  43,  49,  50,  51,  52,  53,  63,  82,  89,  96,  109, 110, 130, 144, 145, 146,
      147, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224,
      225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 239, 240, 241, 242, 243, 247, 248}},
    {"object list and zoom", {122, 123, 200, 201}},
    {"document commands",
     {7,  11, 12, 14, 15, 22, 25, 38, 39,  40,  57,  58,  61,  62,  66,  67,  68,  69,  70,  71,  72,  73, 74,
      75, 76, 79, 80, 81, 87, 98, 99, 100, 101, 107, 112, 113, 114, 115, 116, 117, 128, 129, 143, 202, 203}},
    {"output", {9, 10, 13, 16, 32, 44, 45, 46, 47, 64, 65, 120, 136}},
    {"settings",
     {30, 56, 86, 124, 125, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 249, 250, 251, 252, 253, 254}},
};

TEST_F(Notifications, TheGuiSendsExactlyTheProgramsCommands)
{
    // sent gathers every ID the GUI can send: the notification table plus the Item entries of both
    // menu tables, leaving out titles and separators. commands gathers the handled IDs and must
    // list each one only once.
    std::set<gui::ReturnId> sent;
    for (const Notification& n : notifications())
        sent.insert(n.id);
    for (const MenuEntry& entry : MainMenuItems) {
        if (entry.kind == MenuKind::Item)
            sent.insert(entry.return_id);
    }
    for (const MenuEntry& entry : ContextMenuItems) {
        if (entry.kind == MenuKind::Item)
            sent.insert(entry.return_id);
    }

    std::set<gui::ReturnId> commands;
    for (const auto& [group, ids] : CommandsByGroup) {
        for (gui::ReturnId id : ids)
            EXPECT_TRUE(commands.insert(id).second) << id << " is listed twice";
    }
    std::vector<gui::ReturnId> unhandled;
    std::vector<gui::ReturnId> missing;
    // std::set iterates in ascending order, which set_difference needs from both ranges. unhandled
    // is sent minus commands, and missing is commands minus sent.
    std::set_difference(sent.begin(), sent.end(), commands.begin(), commands.end(), std::back_inserter(unhandled));
    std::set_difference(commands.begin(), commands.end(), sent.begin(), sent.end(), std::back_inserter(missing));
    EXPECT_TRUE(unhandled.empty()) << "sent but no command: " << ::testing::PrintToString(unhandled);
    EXPECT_TRUE(missing.empty()) << "a command nothing sends: " << ::testing::PrintToString(missing);
    // IDs that stay free.
    for (gui::ReturnId id : {0, 1, 3, 8, 18, 41, 238, 244, 245, 255})
        EXPECT_FALSE(sent.contains(id)) << id;
}

TEST_F(Notifications, EachSourceSendsOneIdPerEvent)
{
    // The keys are the source gadget's address and the event, so two entries for one gadget and
    // event show up as a failed insert.
    std::set<std::pair<const gui::Object*, GadgetEvent>> seen;
    for (const Notification& n : notifications())
        EXPECT_TRUE(seen.insert({n.source(g), n.event}).second) << "ID " << n.id;
    // return_id_of finds the ID for a source and an event: A1 paper's Pressed gives 151, its
    // Released gives none, and a null source finds nothing.
    EXPECT_EQ(return_id_of(g, g.size.PaperA1Button, GadgetEvent::Pressed), 151);
    EXPECT_EQ(return_id_of(g, g.size.PaperA1Button, GadgetEvent::Released), gui::ReturnIdNone);
    EXPECT_EQ(return_id_of(g, nullptr, GadgetEvent::Close), gui::ReturnIdNone);
}

}  // namespace
}  // namespace tivaro::app_testing
