#include <gtest/gtest.h>

#include <vector>

#include "canvas/hit_test.h"
#include "core/cell_group.h"
#include "tests/canvas/canvas_fixture.h"

namespace tivaro {
namespace {

using test::add_rectangle;
using test::index_of;

class Selecting : public test::CanvasTest {
protected:
    // Presses at a canvas pixel (relative to the inner box), whatever the zoom.
    void press_pixel(int cx, int cy) { canvas_press(data, data.CanvasLeft + cx, data.CanvasTop + cy); }

    test::PressCountingPlacement placement;
    std::vector<int>& shown = observer.shown;  // show_object_properties calls
    int& placement_presses = placement.presses;
    int& font_size_disables = observer.font_size_disables;

    void SetUp() override
    {
        CanvasTest::SetUp();
        data = canvas_data(observer, placement);
        test::reset_canvas_state(data);
    }
};

// A rectangle at (100, 200), 50 x 30: its body box reaches from the excluded left and top edges
// to 7 points beyond its right and bottom edges (157, 237), included.
TEST_F(Selecting, BodyBoxEdgesAtOneHundredAndTwoHundredPercent)
{
    auto& r = add_rectangle(100, 200, 50, 30);
    struct Case {
        float zoom;
        int cx, cy;  // canvas pixel
        bool hit;
    };
    const Case cases[] = {
        {1, 100, 215, false},   {1, 101, 215, true},   {1, 157, 215, true},   {1, 158, 215, false},
        {1, 120, 200, false},   {1, 120, 201, true},   {1, 120, 237, true},   {1, 120, 238, false},
        {2, 200, 430, false},   {2, 201, 430, true},   {2, 314, 430, true},   {2, 315, 430, false},
        {0.5f, 50, 107, false}, {0.5f, 51, 107, true}, {0.5f, 78, 107, true}, {0.5f, 79, 107, false},
    };
    for (const Case& c : cases) {
        ed.ZoomFactor = c.zoom;
        press_pixel(c.cx, c.cy);
        release();
        EXPECT_EQ(doc.SelectedObject, c.hit ? index_of(r) : 0) << "zoom " << c.zoom << " at " << c.cx << "," << c.cy;
        EXPECT_EQ(r.marked, c.hit ? 1 : 0);
    }
}

// A line's box is the size its extents give, whatever the record kept from the last drawing of
// the page: one never drawn, or changed since, is hit where it now lies (at (100, 200), 80 x 40,
// its body reaching to (187, 247)).
TEST_F(Selecting, LineIsHitInTheBoxItsExtentsGiveWithoutADrawingBetween)
{
    struct Case {
        float kept_width, kept_height;  // what the record holds from an earlier drawing
        float x, y;                     // page point pressed
        bool hit;
    };
    const Case cases[] = {
        {0, 0, 185, 245, true},                                 // never drawn
        {0, 0, 189, 245, false},     {20, 10, 185, 245, true},  // drawn shorter, lengthened since
        {200, 100, 189, 245, false},                            // drawn longer, shortened since
        {200, 100, 185, 249, false},
    };
    for (const Case& c : cases) {
        reset_document();
        auto& line = add_line(100, 200, 80, 40);
        line.width = c.kept_width;
        line.height = c.kept_height;
        press(c.x, c.y);
        release();
        EXPECT_EQ(doc.SelectedObject, c.hit ? index_of(line) : 0)
            << "kept " << c.kept_width << " x " << c.kept_height << ", pressed at " << c.x << "," << c.y;
    }
}

TEST_F(Selecting, TopmostOfOverlappingObjectsIsSelectedAndBothMarked)
{
    auto& below = add_rectangle(100, 100, 100, 100);
    auto& above = add_rectangle(150, 150, 100, 100);
    auto& apart = add_rectangle(400, 400, 20, 20);
    apart.marked = 1;
    press(175, 175);
    EXPECT_EQ(doc.SelectedObject, index_of(above));
    EXPECT_EQ(below.marked, 1);
    EXPECT_EQ(above.marked, 1);
    EXPECT_EQ(apart.marked, 0);
    EXPECT_EQ(shown, std::vector<int>{index_of(above)});
    EXPECT_TRUE(ed.Dragging);
}

TEST_F(Selecting, PressOnEmptyCanvasDeselectsAndHandsThePressToPlacement)
{
    auto& a = add_rectangle(100, 100, 50, 50);
    auto& other_page = add_rectangle(300, 300, 50, 50);
    other_page.page = 2;
    other_page.marked = 1;
    auto& deleted = add_rectangle(300, 300, 50, 50);
    deleted.deleted = 1;
    deleted.marked = 1;
    press(120, 120);
    ASSERT_EQ(doc.SelectedObject, index_of(a));
    release();
    press(500, 700);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_EQ(a.marked, 0);
    EXPECT_FALSE(ed.Dragging);
    // Objects that the scan skips keep their marks.
    EXPECT_EQ(other_page.marked, 1);
    EXPECT_EQ(deleted.marked, 1);
    EXPECT_EQ(shown, (std::vector<int>{index_of(a), 0}));
    EXPECT_EQ(placement_presses, 1);
    EXPECT_EQ(font_size_disables, 1);
}

// The handle of the lower right corner of a 50 x 50 box at (100, 100) is centred on
// (151.25, 151.25), inside the body box as well.
TEST_F(Selecting, CornerHandleScalesInModeOneAndTurnsInModeTwo)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    struct Case {
        int mode;
        float x, y;
        DragMode drag_mode;
    };
    const Case cases[] = {{1, 151, 151, DragMode::Scale}, {2, 151, 151, DragMode::Rotate},
                          {1, 125, 125, DragMode::Move},  {2, 125, 125, DragMode::Move},
                          {1, 99, 99, DragMode::Scale},   {2, 151, 99, DragMode::Rotate}};
    for (const Case& c : cases) {
        ed.MouseActionMode = static_cast<MouseAction>(c.mode);
        r.drag_mode = DragMode::None;
        press(c.x, c.y);
        EXPECT_EQ(doc.SelectedObject, index_of(r)) << c.mode << " at " << c.x << "," << c.y;
        EXPECT_EQ(r.drag_mode, c.drag_mode) << c.mode << " at " << c.x << "," << c.y;
        release();
    }
}

TEST_F(Selecting, ModesThreeToFiveHitOnlyTheHandleBeyondTheLowerRightCorner)
{
    // Margins of 30: the handle centre lies at (125 + 40, 115 + 30) for this 50 x 30 box.
    auto& r = add_rectangle(100, 100, 50, 30);
    for (int mode : {3, 4, 5}) {
        ed.MouseActionMode = static_cast<MouseAction>(mode);
        r.drag_mode = DragMode::Move;
        press(120, 110);  // the body
        EXPECT_EQ(doc.SelectedObject, 0) << mode;
        EXPECT_EQ(r.marked, 0);
        release();
        press(165, 145);
        EXPECT_EQ(doc.SelectedObject, index_of(r)) << mode;
        EXPECT_EQ(r.marked, 1);
        EXPECT_EQ(r.drag_mode, DragMode::Move) << "the drag mode is left as it was";
        release();
    }
}

TEST_F(Selecting, TurnedObjectIsHitInItsUnturnedBox)
{
    // A tall thin box turned by 90 degrees is drawn wide; it is hit where it stood.
    auto& r = add_rectangle(200, 100, 20, 200);
    r.angle = 90;
    press(210, 120);
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    release();
    press(130, 200);  // drawn there, but outside the unturned box
    EXPECT_EQ(doc.SelectedObject, 0);
}

TEST_F(Selecting, ObjectOnEveryPageIsHitOnlyOnItsOwnPage)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    r.all_pages = 1;
    doc.CurrentPage = 2;
    press(120, 120);
    EXPECT_EQ(doc.SelectedObject, 0);
    release();
    doc.CurrentPage = 1;
    press(120, 120);
    EXPECT_EQ(doc.SelectedObject, index_of(r));
}

TEST_F(Selecting, NoScanWhileANewObjectWaitsForPlacement)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    // A polyline being entered: its entry stays pending across releases.
    auto& waiting = add_object("poly");
    r.marked = 0;
    ed.PendingPlacement = true;
    ed.PlacementPhase = false;
    press(120, 120);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_EQ(r.marked, 0);
    EXPECT_EQ(placement_presses, 1);
    release();
    // A selection made meanwhile by other means turns the press into a drag of that object.
    doc.SelectedObject = index_of(r);
    press(300, 300);
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    EXPECT_TRUE(ed.Dragging);
    EXPECT_EQ(placement_presses, 1);
    EXPECT_EQ(waiting.marked, 0);
}

// Cells: a box of 4 x 2 font sizes of 10 points, drawn 40 x 20; "2+kasten" anchors group 2.
ObjectRecord& add_cell(Document& doc, int group, bool anchor, float x, float y)
{
    auto& c = test::add_object(doc, "kasten");
    set_cell_type_word(c, group, anchor);
    c.x = x;
    c.y = y;
    c.font_size = 10;
    c.width = 4;
    c.height = 2;
    return c;
}

// A cell as the table command makes it: 18-point text, 1.3 font sizes high, its scale the font
// size. It is drawn 23.4 points high; only that box takes presses, whatever its scale says.
ObjectRecord& add_table_cell(Document& doc, float x, float y, float scale)
{
    auto& c = add_cell(doc, 1, true, x, y);
    c.font_size = 18;
    c.width = 10;  // 180 points wide
    c.height = 1.3f;
    c.scale = scale;
    return c;
}

TEST_F(Selecting, CellTakesPressesInTheBoxItIsDrawnAsOnly)
{
    // The object below the table came first: where the cell's box is not drawn, it is hit.
    auto& below = add_rectangle(100, 130, 100, 100);
    auto& cell = add_table_cell(doc, 100, 100, 18);
    struct Case {
        float scale;  // the table command's, then one changed on the canvas
        int cx, cy;
        int selected;  // 0 none, 1 the rectangle, 2 the cell
    };
    const Case cases[] = {
        {18, 150, 110, 2}, {18, 150, 123, 2}, {18, 150, 124, 0}, {18, 150, 140, 1},
        {18, 279, 110, 2}, {18, 281, 110, 0}, {18, 150, 200, 1}, {1, 150, 123, 2},
        {1, 279, 110, 2},  {40, 150, 140, 1}, {40, 150, 300, 0},
    };
    for (const Case& c : cases) {
        cell.scale = c.scale;
        press_pixel(c.cx, c.cy);
        release();
        const int expected = c.selected == 2 ? index_of(cell) : c.selected == 1 ? index_of(below) : 0;
        EXPECT_EQ(doc.SelectedObject, expected) << "scale " << c.scale << " at " << c.cx << "," << c.cy;
    }
}

TEST_F(Selecting, CellCornerHandlesLieAtTheCornersOfItsDrawnBox)
{
    auto& cell = add_table_cell(doc, 100, 100, 18);
    // Lower right corner (280, 123.4): a press just beyond it scales, in mode 1.
    press_pixel(282, 125);
    EXPECT_EQ(doc.SelectedObject, index_of(cell));
    EXPECT_EQ(cell.drag_mode, DragMode::Scale);
    release();
    // Where the handle lay while the scale counted (22 points beyond the corner): nothing.
    press_pixel(296, 139);
    EXPECT_EQ(doc.SelectedObject, 0);
    release();
    // The box is never turned: an angle leaves the handles where the box is drawn.
    cell.angle = 90;
    press_pixel(98, 98);
    EXPECT_EQ(doc.SelectedObject, index_of(cell));
    EXPECT_EQ(cell.drag_mode, DragMode::Scale);
    release();
}

TEST_F(Selecting, GrabbedGroupBelongsToTheSelectedAnchorOnly)
{
    auto& anchor = add_cell(doc, 2, true, 100, 100);
    add_cell(doc, 2, false, 140, 100);
    auto& rect = add_rectangle(300, 300, 50, 50);
    press(110, 110);
    EXPECT_EQ(doc.SelectedObject, index_of(anchor));
    EXPECT_EQ(ed.GrabbedBlockGroup, 2);
    release();
    press(320, 320);
    EXPECT_EQ(ed.GrabbedBlockGroup, 0);
    release();

    // A body hit on the anchor and, in the same press, a corner hit on a later object beside
    // its body: the later object is selected, and the group is not left at the anchor's.
    auto& over = add_rectangle(112, 112, 50, 50);  // upper left handle about (110.75, 110.75)
    press(110, 110);
    EXPECT_EQ(doc.SelectedObject, index_of(over));
    EXPECT_EQ(over.drag_mode, DragMode::Scale);
    EXPECT_EQ(anchor.marked, 1);
    EXPECT_EQ(ed.GrabbedBlockGroup, 0);
    release();

    // Modes 3 to 5 select by the handle alone; the group follows the selection there too.
    ed.MouseActionMode = MouseAction::ScaleRotate;
    press(120 + 35, 110 + 25);  // the anchor's centre plus (40 + 30) / 2, (20 + 30) / 2
    EXPECT_EQ(doc.SelectedObject, index_of(anchor));
    EXPECT_EQ(ed.GrabbedBlockGroup, 2);
    release();
    (void)rect;
}

}  // namespace
}  // namespace tivaro
