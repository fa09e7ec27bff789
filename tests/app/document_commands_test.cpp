// Delete, move to page, turning, duplicate, "New...", tables, the end of a polyline entry, page
// switching and the text editor, driven as a user drives them.

#include <cmath>

#include "app/commands/document_commands.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "core/type_words.h"
#include "edit_fixture.h"
#include "platform/gui/text.h"

namespace tivaro::app_testing {
namespace {

// The constructor and the destructor both switch on the delete confirmation. A test that switches
// it off therefore still hands the setting back switched on.
class DocumentCommands : public EditTest {
protected:
    DocumentCommands() { program.preferences.ConfirmDelete = true; }
    ~DocumentCommands() override { program.preferences.ConfirmDelete = true; }
};

// Each scripted answer covers one requester. The "No" answer also checks the question's text. The
// "Yes" answer checks only that a requester comes.
TEST_F(DocumentCommands, DeleteAsksFirstUnlessTheSettingSaysNot)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    driver->answer_requester("No", "Should the object is really deleted?");
    driver->press(*g.tools.DeleteButton);
    run_queued();
    EXPECT_EQ(rect.deleted, 0);

    driver->answer_requester("Yes");
    driver->press(*g.tools.DeleteButton);
    run_queued();
    EXPECT_EQ(rect.deleted, 1);

    ObjectRecord& circle = test::add_circle(doc, 10, 10, 20);
    select(circle);
    program.preferences.ConfirmDelete = false;
    driver->press(*g.tools.DeleteButton);  // no requester is scripted: asking would fail the test
    run_queued();
    EXPECT_EQ(circle.deleted, 1);
}

// Cells are records named "<group>+kasten" for the anchor and "<group>kasten" for the rest of the
// group (see add_cell). Here group 2 has three cells, and group 1 and a rectangle stand beside it.
TEST_F(DocumentCommands, AnAnchorDeletesItsGroupAndNothingElse)
{
    program.preferences.ConfirmDelete = false;
    ObjectRecord& a1 = add_cell(1, true, 0, 0);
    ObjectRecord& a2 = add_cell(2, true, 0, 0);
    ObjectRecord& b2 = add_cell(2, false, 40, 0);
    ObjectRecord& c2 = add_cell(2, false, 80, 0);
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    // An anchor grabbed before must not decide what goes: the group comes from the selection.
    ed.GrabbedBlockGroup = 1;
    // SelectedObject is set directly, not through select(), which would clear GrabbedBlockGroup.
    // This keeps the stale grab of group 1 in place, so the test can show that it is ignored.
    doc.SelectedObject = test::index_of(doc, a2);
    driver->press(*g.tools.DeleteButton);
    run_queued();
    // The anchor of group 2 takes b2 and c2 with it. Group 1's anchor and the rectangle are
    // untouched.
    EXPECT_EQ(a2.deleted + b2.deleted + c2.deleted, 3);
    EXPECT_EQ(a1.deleted, 0);
    EXPECT_EQ(rect.deleted, 0);

    // A cell that is not the anchor goes alone.
    ObjectRecord& a3 = add_cell(3, true, 0, 0);
    ObjectRecord& b3 = add_cell(3, false, 40, 0);
    // Selecting b3 selects a non-anchor cell, so only that one record is marked deleted.
    select(b3);
    driver->press(*g.tools.DeleteButton);
    run_queued();
    EXPECT_EQ(b3.deleted, 1);
    EXPECT_EQ(a3.deleted, 0);
}

TEST_F(DocumentCommands, MoveToPageStaysWithinTheDocumentsPages)
{
    // The window is closed first, so an open window afterwards can only come from the button
    // press.
    g.info.MoveToPageWindow->close();
    // Index 0 means no selection. ObjectTable[0] carries document-wide data such as the unit, not
    // a drawn object.
    doc.SelectedObject = 0;
    driver->press(*g.tools.MoveToPageButton);
    run_queued();
    EXPECT_FALSE(g.info.MoveToPageWindow->is_open()) << "nothing selected, nothing to move";

    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    struct Case {
        const char* typed;
        int page;
    };
    // Typed pages below 1 ("0", "-3") land on page 1. Both 7 and 100 are taken as typed, so 100 is
    // the last page accepted.
    for (const Case& c : {Case{"7", 7}, Case{"0", 1}, Case{"-3", 1}, Case{"100", 100}}) {
        SCOPED_TRACE(c.typed);
        driver->press(*g.tools.MoveToPageButton);
        run_queued();
        ASSERT_TRUE(g.info.MoveToPageWindow->is_open());
        driver->enter(*g.info.MoveToPageString, c.typed);
        run_queued();
        EXPECT_EQ(rect.page, c.page);
        EXPECT_FALSE(g.info.MoveToPageWindow->is_open());
    }

    // A page beyond the last is told; the object stays where it is and the window stays open
    // for another number, until Escape leaves it.
    driver->press(*g.tools.MoveToPageButton);
    run_queued();
    // The requester is scripted before the number is entered, because entering 150 raises it.
    driver->answer_requester("OK", "There is no page 150.");
    driver->enter(*g.info.MoveToPageString, "150");
    run_queued();
    // 100 is the page the loop's last case left, so the refused 150 changed nothing.
    EXPECT_EQ(rect.page, 100);
    EXPECT_TRUE(g.info.MoveToPageWindow->is_open());
    driver->escape(*g.info.MoveToPageWindow);
    run_queued();
    EXPECT_FALSE(g.info.MoveToPageWindow->is_open());
    EXPECT_EQ(rect.page, 100);
}

// The window says what it is for and takes the page number at once.
TEST_F(DocumentCommands, TheMoveToPageWindowHasATitleAndTakesTheNumberAtOnce)
{
    // These are the title text, a shown drag bar, and the page string as the default object that
    // takes typing.
    EXPECT_EQ(g.info.MoveToPageWindow->title(), "Move to Page");
    EXPECT_NE(g.info.MoveToPageWindow->get_int(gui::Attr::DragBar), 0) << "the title is shown";
    EXPECT_EQ(gui::as_object(g.info.MoveToPageWindow->get(gui::Attr::DefaultObject)), g.info.MoveToPageString);
}

TEST_F(DocumentCommands, TurningBy45DegreesGoesRoundTheCircle)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    struct Case {
        float from;
        gui::Button* button;
        float to;
    };
    // Turning wraps round 360. For 30 − 45 = −15 the result is 345, and for 340 + 45 = 385 it is
    // 25. At 0 the result is a plain 45.
    const Case cases[] = {{30, g.attribute.transformation.RotateMinus45Button, 345},
                          {340, g.attribute.transformation.RotatePlus45Button, 25},
                          {0, g.attribute.transformation.RotatePlus45Button, 45}};
    for (const Case& c : cases) {
        rect.angle = c.from;
        driver->press(*c.button);
        run_queued();
        EXPECT_FLOAT_EQ(rect.angle, c.to) << c.from;
        // The angle slider follows the new angle, as a whole number.
        EXPECT_EQ(g.attribute.transformation.AngleSlider->value(), static_cast<int>(c.to));
    }
    // A table cell does not turn, so its angle stays 0 after the press.
    ObjectRecord& cell = add_cell(1, true, 0, 0);
    select(cell);
    driver->press(*g.attribute.transformation.RotatePlus45Button);
    run_queued();
    EXPECT_FLOAT_EQ(cell.angle, 0.0f);
}

TEST_F(DocumentCommands, FlagsFollowTheirCheckmarks)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    driver->tick(*g.attribute.transformation.AllPagesCheckmark);
    driver->tick(*g.attribute.transformation.LockedCheckmark);
    run_queued();
    EXPECT_EQ(rect.all_pages, 1);
    EXPECT_EQ(rect.locked, 1);
    driver->untick(*g.attribute.transformation.AllPagesCheckmark);
    driver->untick(*g.attribute.transformation.LockedCheckmark);
    run_queued();
    EXPECT_EQ(rect.all_pages, 0);
    EXPECT_EQ(rect.locked, 0);
}

TEST_F(DocumentCommands, DuplicateMovesTheCopyAndSharesItsPicture)
{
    // The rectangle is put on page 3 while page 3 is current. It is also locked, so the test can
    // show which fields the copy takes and which it drops.
    doc.CurrentPage = 3;
    ObjectRecord& rect = test::add_rectangle(doc, 50, 60, 40, 30);
    rect.page = 3;
    rect.locked = 1;
    // The picture is 2 × 2 pixels of one colour. Only its sharing is checked.
    rect.fill_pixels = make_picture(2, 2, PixelBuffer(4, 0xFF00FF00u));
    rect.fill_pixels_w = 2;
    rect.fill_pixels_h = 2;
    select(rect);
    driver->press(*g.tools.DuplicateButton);
    run_queued();
    ASSERT_EQ(doc.ObjectCount, 2);
    const ObjectRecord& copy = doc.ObjectTable[2];
    // The copy lands at index 2 and becomes the selection.
    EXPECT_EQ(doc.SelectedObject, 2);
    // The copy is offset by 20 in both directions: (50, 60) becomes (70, 80).
    EXPECT_FLOAT_EQ(copy.x, 70.0f);
    EXPECT_FLOAT_EQ(copy.y, 80.0f);
    EXPECT_EQ(copy.page, 3);
    // The lock is not copied, while the page and the type word are.
    EXPECT_EQ(copy.locked, 0);
    EXPECT_STREQ(copy.type_word, rect.type_word);
    // One picture for both: nothing changes a picture, so the copy needs no pixels of its own.
    EXPECT_EQ(copy.fill_pixels, rect.fill_pixels);
}

TEST_F(DocumentCommands, DuplicateOfAnAnchorCopiesTheGroupIntoANewOne)
{
    // DocPageCount starts at 1. After the duplicate it is 2, and the copies form group 2.
    doc.DocPageCount = 1;
    ObjectRecord& anchor = add_cell(1, true, 0, 0);
    add_cell(1, false, 40, 0);
    test::add_rectangle(doc, 10, 10, 5, 5);
    add_cell(1, false, 0, 20);
    select(anchor);
    driver->press(*g.tools.DuplicateButton);
    run_queued();
    EXPECT_EQ(doc.DocPageCount, 2);
    // Four records exist: the anchor, a cell, the rectangle and a cell. Only the three cells are
    // copied, to indices 5 to 7, so the count is 7.
    ASSERT_EQ(doc.ObjectCount, 7);
    const char* words[] = {"2+kasten", "2kasten", "2kasten"};
    // Each copied cell is moved by (20, 20), in the same order as the originals.
    const float xs[] = {20, 60, 20};
    const float ys[] = {20, 20, 40};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(doc.ObjectTable[static_cast<std::size_t>(5 + i)].type_word, words[i]);
        EXPECT_FLOAT_EQ(doc.ObjectTable[static_cast<std::size_t>(5 + i)].x, xs[i]);
        EXPECT_FLOAT_EQ(doc.ObjectTable[static_cast<std::size_t>(5 + i)].y, ys[i]);
    }
    // The last copy made, index 7, ends up selected.
    EXPECT_EQ(doc.SelectedObject, 7);
}

TEST_F(DocumentCommands, DuplicateRefusesWhenTheTableIsFull)
{
    ObjectRecord& rect = test::add_rectangle(doc, 50, 60, 40, 30);
    select(rect);
    // The count is forced to the table's limit, so a duplicate has no room. The scripted "OK"
    // answers the refusal.
    doc.ObjectCount = MaxObjects;
    driver->answer_requester("OK");
    driver->press(*g.tools.DuplicateButton);
    run_queued();
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
    // Both the count and the selection are unchanged after the refusal.
    EXPECT_EQ(doc.SelectedObject, 1);
}

TEST_F(DocumentCommands, NewAsksAndClearsTheSelection)
{
    // No requester is scripted here, so asking on an empty document would fail the test.
    driver->choose_menu(*g.main.MainWindow, "New...");  // an empty document: nothing to ask
    run_queued();

    ObjectRecord& rect = test::add_rectangle(doc, 50, 60, 40, 30);
    select(rect);
    driver->answer_requester("No", "You wish to remove the old project and create a new one ?");
    driver->choose_menu(*g.main.MainWindow, "New...");
    run_queued();
    // Answering "No" keeps the rectangle.
    EXPECT_EQ(doc.ObjectCount, 1);

    driver->answer_requester("Yes");
    driver->choose_menu(*g.main.MainWindow, "New...");
    run_queued();
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(doc.SelectedObject, 0);
    // After the clear, the next object added gets index 1 again.
    EXPECT_EQ(test::index_of(doc, test::add_rectangle(doc, 1, 1, 1, 1)), 1);
}

TEST_F(DocumentCommands, ATableIsMadeRowByRowFromTheTopLeft)
{
    // The unit lives in ObjectTable[0]. The cells are checked to carry a copy of it.
    set_text(doc.ObjectTable[0].unit, "cm");
    doc.CurrentPage = 2;
    driver->enter(*g.text.TableRowsString, "2");
    driver->enter(*g.text.TableColumnsString, "3");
    // 9 cm over 3 columns gives 3 cm per column. That is 3 × 72 / 2.54 ≈ 85.04 points, which is
    // the column width checked below.
    driver->enter(*g.text.TableWidthString, "9cm");
    driver->enter(*g.text.TableFontSizeString, "18");
    driver->press(*g.text.CreateTableButton);
    run_queued();
    // Two rows of three make six cells, at indices 1 to 6.
    ASSERT_EQ(doc.ObjectCount, 6);
    // DocPageCount goes from the fixture's 0 to 1, and the cells form group 1.
    EXPECT_EQ(doc.DocPageCount, 1);
    EXPECT_FALSE(g.text.TableWindow->is_open());
    // Cells are made row by row. For example, i = 4 is column 1, row 1, at (85.04, 23.4).
    for (int i = 0; i < 6; ++i) {
        const ObjectRecord& cell = doc.ObjectTable[static_cast<std::size_t>(i + 1)];
        SCOPED_TRACE(i);
        EXPECT_STREQ(cell.type_word, i == 0 ? "1+kasten" : "1kasten");
        EXPECT_NEAR(cell.x, (i % 3) * 85.04, 0.01);
        const int row = i / 3;
        EXPECT_NEAR(cell.y, row * 23.4, 0.001);
        EXPECT_FLOAT_EQ(cell.extent_x, cell.x);
        EXPECT_FLOAT_EQ(cell.extent_y, cell.y);
        // Size is checked as width times scale, not as width alone.
        EXPECT_NEAR(cell.width * cell.scale, 85.04, 0.01);
        EXPECT_NEAR(cell.height * cell.scale, 23.4, 0.001);
        EXPECT_EQ(cell.font_size, 18);
        // Cells go on the current page, 2.
        EXPECT_EQ(cell.page, 2);
        EXPECT_EQ(cell.stroke_kind, 1);
        EXPECT_STREQ(cell.unit, "cm");
    }
    // Nothing is selected after a table is made.
    EXPECT_EQ(doc.SelectedObject, 0);
}

TEST_F(DocumentCommands, ATableThatCannotBeMadeIsRefusedWithAMessage)
{
    // A font size of 0 is refused with a message. No cells are made and DocPageCount stays 0.
    driver->enter(*g.text.TableFontSizeString, "0");
    driver->answer_requester("OK");
    driver->press(*g.text.CreateTableButton);
    run_queued();
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(doc.DocPageCount, 0);

    driver->enter(*g.text.TableFontSizeString, "12");
    // 100 rows by 10 columns, or 1000 cells, is refused too. The window stays open so the numbers
    // can be changed.
    driver->enter(*g.text.TableRowsString, "100");
    driver->enter(*g.text.TableColumnsString, "10");
    driver->answer_requester("OK");
    driver->press(*g.text.CreateTableButton);
    run_queued();
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_TRUE(g.text.TableWindow->is_open());
}

TEST_F(DocumentCommands, CreateEndsThePolylineWithItsBoundingBox)
{
    ObjectRecord& poly = test::add_object(doc, type_words::Polyline);
    // This puts the editor in the middle of a polyline entry: an object awaiting placement, with
    // two points stored from index 1.
    ed.PendingPlacement = true;
    ed.PlacementPhase = false;
    ed.PolylinePoints[1] = {10.7f, 20.2f};
    ed.PolylinePoints[2] = {110.2f, 5.9f};
    ed.PolylinePointCount = 2;
    // The create button is enabled by hand, as the entry would leave it.
    g.polyline.CreatePolylineButton->set_disabled(false);
    driver->press(*g.polyline.CreatePolylineButton);
    run_queued();
    // The box is taken from whole-number points. The x values 10.7 and 110.2 give x = 10 and width
    // 100. The y values 20.2 and 5.9 give y = 5 and height 15.
    EXPECT_FLOAT_EQ(poly.x, 10.0f);
    EXPECT_FLOAT_EQ(poly.extent_x, 10.0f);
    EXPECT_FLOAT_EQ(poly.y, 5.0f);
    EXPECT_FLOAT_EQ(poly.extent_y, 5.0f);
    EXPECT_FLOAT_EQ(poly.width, 100.0f);
    EXPECT_FLOAT_EQ(poly.height, 15.0f);
    // The finished polyline is selected, placement ends, and its window closes.
    EXPECT_EQ(doc.SelectedObject, 1);
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_TRUE(ed.PlacementPhase);
    EXPECT_FALSE(g.polyline.PolylineWindow->is_open());
}

TEST_F(DocumentCommands, ClosingThePolylineWindowDropsTheHalfMadeLine)
{
    ObjectRecord& poly = test::add_object(doc, type_words::Polyline);
    ed.PendingPlacement = true;
    // The drawing pointer is set, so the test can show that closing the window puts back the
    // normal one.
    g.main.MainWindow->set_pointer(gui::PointerShape::Drawing);
    driver->close(*g.polyline.PolylineWindow);
    run_queued();
    EXPECT_EQ(poly.deleted, 1);
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);
}

// Escape in a tool window with a close or cancel meaning is that close or cancel: the window goes
// and nothing else is done (the polyline entry is cancelled as by the close gadget).
TEST_F(DocumentCommands, EscapeLeavesEveryToolWindowAsItsCancelDoes)
{
    // The settings handlers are plugged into the program before the settings window is among those
    // driven.
    plug_settings_handlers(program);
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    // Each window is opened, then left with Escape, one by one.
    for (gui::Window* window :
         {g.output.ExportWindow, static_cast<gui::Window*>(g.output.AboutWindow), g.output.PrintWindow,
          g.size.SizeWindow, g.text.TableWindow, g.settings.SettingsWindow, g.info.MoveToPageWindow,
          g.shapes.ShapeChooserWindow, g.text.TextEditorWindow, g.info.MetaWindow, g.attribute.AttributeWindow,
          g.object_palette.ObjectWindow, g.tools.ToolsWindow}) {
        SCOPED_TRACE(window->title());
        window->open();
        driver->escape(*window);
        run_queued();
        EXPECT_FALSE(window->is_open());
    }
    // The count and the page show that no Escape did anything beyond closing its window.
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(rect.page, 1);
    EXPECT_TRUE(g.main.MainWindow->is_open()) << "Escape in the main window quits nothing";

    // A polyline being entered is dropped with its window.
    driver->choose_menu(*g.main.MainWindow, "Polyline...");
    run_queued();
    ASSERT_TRUE(g.polyline.PolylineWindow->is_open());
    ASSERT_TRUE(ed.PendingPlacement);
    driver->escape(*g.polyline.PolylineWindow);
    run_queued();
    EXPECT_FALSE(g.polyline.PolylineWindow->is_open());
    EXPECT_FALSE(ed.PendingPlacement);
    // The polyline armed by the menu is the last record, and it is marked deleted.
    EXPECT_EQ(doc.ObjectTable[doc.ObjectCount].deleted, 1);
}

// "Rectangle..." arms a rectangle; Escape in the main window drops it, the pointer is the normal
// one again, and "Add" works again. So does a polyline dropped from the canvas: its window goes.
TEST_F(DocumentCommands, EscapeOnThePageDropsTheObjectWaitingForItsPlace)
{
    driver->choose_menu(*g.main.MainWindow, "Rectangle...");
    run_queued();
    ASSERT_TRUE(ed.PendingPlacement);
    ASSERT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Drawing);
    // The record at ObjectCount is the rectangle just armed by the menu.
    ObjectRecord& rect = doc.ObjectTable[doc.ObjectCount];
    driver->escape(*g.main.MainWindow);
    run_queued();
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_EQ(rect.deleted, 1);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);
    EXPECT_TRUE(g.main.MainWindow->is_open());

    driver->choose_menu(*g.main.MainWindow, "Polyline...");
    run_queued();
    ASSERT_TRUE(ed.PendingPlacement);
    // The dropped rectangle keeps index 1, marked deleted, so the new polyline takes index 2.
    EXPECT_EQ(doc.ObjectCount, 2) << "Add takes a new object again";
    driver->escape(*g.main.MainWindow);
    run_queued();
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_EQ(doc.ObjectTable[2].deleted, 1);
    EXPECT_FALSE(g.polyline.PolylineWindow->is_open());
}

TEST_F(DocumentCommands, ThePageGadgetKeepsToPagesOneToAHundred)
{
    struct Case {
        const char* typed;
        int page;
        const char* shown;
    };
    // Entries above 100 are held at 100. Empty or negative entries give page 1. The gadget then
    // shows the page actually taken.
    for (const Case& c : {Case{"250", 100, "100"}, Case{"", 1, "1"}, Case{"42", 42, "42"}, Case{"-4", 1, "1"}}) {
        SCOPED_TRACE(c.typed);
        driver->enter(*g.main.PageNumberGadget, c.typed);
        run_queued();
        EXPECT_EQ(doc.CurrentPage, c.page);
        EXPECT_EQ(g.main.PageNumberGadget->contents(), c.shown);
    }
    // At page 100, "next" stays put, while "previous" steps down and updates the gadget.
    doc.CurrentPage = 100;
    driver->press(*g.main.PageNextButton);
    run_queued();
    EXPECT_EQ(doc.CurrentPage, 100);
    driver->press(*g.main.PagePreviousButton);
    run_queued();
    EXPECT_EQ(doc.CurrentPage, 99);
    EXPECT_EQ(g.main.PageNumberGadget->contents(), "99");
}

TEST_F(DocumentCommands, TheTextEditorShowsAndWritesTheSelectedObject)
{
    ObjectRecord& text = test::add_object(doc, type_words::Text);
    set_text(text.text_content, "Gr\xfc\xdf");  // ISO-8859-1 in the record
    set_text(text.font_name, "Georgia");
    text.font_size = 24;
    text.font_weight = 1;
    select(text);
    g.text.TextEditorWindow->close();
    driver->press(*g.tools.EditTextButton);
    run_queued();
    EXPECT_TRUE(g.text.TextEditorWindow->is_open());
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Grüß");
    EXPECT_EQ(g.text.FontCycle->active_text(), "Georgia");
    EXPECT_EQ(g.text.FontSizeSlider->value(), 24);
    EXPECT_EQ(g.text.FontWeightCycle->active(), 1);
    // Filling the editor's gadgets from the record queues no return IDs, so it cannot write back
    // into the object.
    EXPECT_TRUE(app->queued().empty()) << "loading the editor sends nothing back";

    driver->edit(*g.text.TextEditorGadget, "Hallo Welt");
    driver->pick(*g.text.FontCycle, "Impact");
    driver->move_slider(*g.text.FontSizeSlider, 30);
    // The vertical alignment cycle is picked by index, not by label.
    driver->pick(*g.text.TextValignCycle, 2);
    run_queued();
    EXPECT_STREQ(text.text_content, "Hallo Welt");
    EXPECT_STREQ(text.font_name, "Impact");
    EXPECT_EQ(text.font_size, 30);
    EXPECT_EQ(text.text_valign, 2);

    // A table cell ignores the font size slider, so its size stays 18.
    ObjectRecord& cell = add_cell(1, true, 0, 0);
    cell.font_size = 18;
    select(cell);
    driver->move_slider(*g.text.FontSizeSlider, 40);
    run_queued();
    EXPECT_EQ(cell.font_size, 18);
}

// Typed text keeps what Windows-1252 holds; a character beyond it becomes "?", which the editor
// shows as the object keeps it. The user is told once for the object typed into, in the
// editor's window and not in a requester (none is scripted: one would fail the test), and again
// once the editor is opened anew.
TEST_F(DocumentCommands, TypedCharactersAreKeptOrToldOnce)
{
    ObjectRecord& text = test::add_object(doc, type_words::Text);
    select(text);
    driver->press(*g.tools.EditTextButton);
    run_queued();
    const gui::Text& notice = *g.text.TextEditorNotice;
    EXPECT_FALSE(notice.visible());
    const std::size_t requesters = back_end.requesters_shown().size();

    // The en dash, euro sign and curly quotes all exist in Windows-1252. They are stored as 0x96,
    // 0x80, 0x93 and 0x94, and the notice stays hidden.
    driver->edit(*g.text.TextEditorGadget, "Summer Fair – Grüße €5 “yes”");
    run_queued();
    EXPECT_STREQ(text.text_content, "Summer Fair \x96 Gr\xfc\xdf"
                                    "e \x80"
                                    "5 \x93yes\x94");
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Summer Fair – Grüße €5 “yes”");
    EXPECT_FALSE(notice.visible());

    // A character outside Windows-1252 is stored as "?", and the gadget is rewritten to show the
    // same "?".
    driver->edit(*g.text.TextEditorGadget, "Fair \xE2\x98\x83");
    run_queued();
    EXPECT_STREQ(text.text_content, "Fair ?");
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Fair ?");
    EXPECT_TRUE(notice.visible());
    EXPECT_NE(notice.contents().find("replaced by \"?\""), std::string::npos);
    driver->edit(*g.text.TextEditorGadget, "Fair ? \xCE\xB2\xCE\xB3");
    run_queued();
    EXPECT_STREQ(text.text_content, "Fair ? ??");
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Fair ? ??");
    EXPECT_EQ(back_end.requesters_shown().size(), requesters);

    // Reopening the editor hides the notice again until the next replacement.
    g.text.TextEditorWindow->close();
    driver->press(*g.tools.EditTextButton);
    run_queued();
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Fair ? ??");
    EXPECT_FALSE(notice.visible()) << "a new opening, nothing typed yet";
    driver->edit(*g.text.TextEditorGadget, "\xE2\x98\x83");
    run_queued();
    EXPECT_STREQ(text.text_content, "?");
    EXPECT_TRUE(notice.visible());
    // TypingToldObject holds the index of the object whose replacement was last reported.
    EXPECT_EQ(program.TypingToldObject, test::index_of(doc, text));
}

TEST_F(DocumentCommands, WindowCommandsOpenAndClose)
{
    for (gui::Window* w : {g.size.SizeWindow, g.object_palette.ObjectWindow, g.tools.ToolsWindow})
        w->close();
    // Each toolbar button opens its window. All three presses are queued before one run.
    driver->press(*g.main.ToolbarSizeButton);
    driver->press(*g.main.ToolbarObjectButton);
    driver->press(*g.main.ToolbarToolsButton);
    run_queued();
    EXPECT_TRUE(g.size.SizeWindow->is_open());
    EXPECT_TRUE(g.object_palette.ObjectWindow->is_open());
    EXPECT_TRUE(g.tools.ToolsWindow->is_open());
    driver->close(*g.size.SizeWindow);
    run_queued();
    EXPECT_FALSE(g.size.SizeWindow->is_open());

    // The menu item flips OpaqueBackground between 0 and 1.
    const int before = ed.OpaqueBackground;
    driver->choose_menu(*g.main.MainWindow, "Transparent background...");
    run_queued();
    EXPECT_EQ(ed.OpaqueBackground, 1 - before);
}

}  // namespace
}  // namespace tivaro::app_testing
