/*
 * Drives canvas_key with raw key codes against a fixture document and checks what each press does
 * to the selected object, the selection and the redraw count. Tests add rectangles or block
 * objects, select one by its table index and press keys in order, so a modifier must be pressed
 * before the cursor key it changes. A release is the key code plus RawKey::Up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas/keyboard.h"
#include "core/cell_group.h"
#include "core/text_field.h"
#include "platform/gui/input_event.h"
#include "tests/canvas/canvas_fixture.h"
#include "tests/support/spy_page_view.h"

namespace tivaro {
namespace {

namespace RawKey = gui::RawKey;
using test::add_rectangle;
using test::index_of;

class Keys : public test::CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // Redraws requested by the key handler reach the spy view once data points at it, so
        // renders counts them.
        view.on_redraw = [this] { ++renders; };
        data.view = &view;
    }
    // True for a press the handler takes, false for releases and keys it ignores.
    bool key(int code) { return canvas_key(data, code); }
    void keys(int code, int times)
    {
        for (int i = 0; i < times; ++i) {
            key(code);
        }
    }

    int renders = 0;
    test::SpyPageView view{doc, ed, page_image, work};
    std::vector<int>& shown = observer.shown;
};

TEST_F(Keys, CursorStepIsOnePointOrOneOrHalfADocumentUnit)
{
    struct Case {
        const char* unit;
        bool ctrl, left_shift, right_shift;
        float step;
    };
    // One centimetre is 72 / 2.54 = 28.346457 points and an inch is 72. Control steps one unit,
    // left Shift half a unit, both together still one unit, and right Shift alone keeps the one
    // point step.
    const Case cases[] = {
        {"cm", false, false, false, 1.0f},      {"cm", true, false, false, 28.346457f},
        {"cm", false, true, false, 14.173228f}, {"cm", true, true, false, 28.346457f},
        {"cm", false, false, true, 1.0f},       {"inch", true, false, false, 72.0f},
        {"inch", false, true, false, 36.0f},    {"pt", true, false, false, 1.0f},
        {"pt", false, true, false, 0.5f},       {"pt", false, false, false, 1.0f},
    };
    for (const Case& c : cases) {
        // A fresh document and canvas data for each case keep anything pressed in one case, such
        // as right Shift, out of the next.
        reset_document();
        data = canvas_data(observer);
        set_text(doc.ObjectTable[0].unit, c.unit);
        auto& r = add_rectangle(100, 100, 50, 50);
        doc.SelectedObject = index_of(r);
        if (c.ctrl) {
            key(RawKey::Control);
        }
        if (c.left_shift) {
            key(RawKey::LeftShift);
        }
        if (c.right_shift) {
            key(RawKey::RightShift);
        }
        key(RawKey::CursorRight);
        EXPECT_NEAR(r.x, 100 + c.step, 1e-4) << c.unit << " ctrl " << c.ctrl << " shift " << c.left_shift;
        key(RawKey::CursorDown);
        EXPECT_NEAR(r.y, 100 + c.step, 1e-4) << c.unit;
        // Two steps left from 100 + step leave x at 100 - step.
        key(RawKey::CursorLeft);
        key(RawKey::CursorLeft);
        EXPECT_NEAR(r.x, 100 - c.step, 1e-4) << c.unit;
        key(RawKey::CursorUp);
        EXPECT_NEAR(r.y, 100, 1e-4) << c.unit;
        // Releasing the modifiers brings the step back to one point.
        key(RawKey::Control + RawKey::Up);
        key(RawKey::LeftShift + RawKey::Up);
        // x goes from 100 - step to 101 - step.
        key(RawKey::CursorRight);
        EXPECT_NEAR(r.x, 101 - c.step, 1e-4) << c.unit;
    }
}

TEST_F(Keys, ScaleAndAngleStepsAreNeitherLimitedNorFolded)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    doc.SelectedObject = index_of(r);
    // Each press lowers the scale by 0.01, so 100 presses take 1.0 to 0 and five more go below
    // zero.
    keys(RawKey::KeypadMinus, 100);
    EXPECT_NEAR(r.scale, 0.0f, 1e-5);
    keys(RawKey::KeypadMinus, 5);
    EXPECT_LT(r.scale, -0.04f);
    keys(RawKey::KeypadPlus, 105);
    EXPECT_NEAR(r.scale, 1.0f, 1e-5);

    // One degree per press, not wrapped into 0 to 360: 400 presses give -400 and 401 End presses
    // give 1.
    keys(RawKey::Home, 400);
    EXPECT_EQ(r.angle, -400.0f);
    keys(RawKey::End, 401);
    EXPECT_EQ(r.angle, 1.0f);
    // Each of the 1011 presses redraws once.
    EXPECT_EQ(renders, 100 + 5 + 105 + 400 + 401);
}

TEST_F(Keys, FixedObjectsAreNudgedAndCellsDoNotFollowTheirAnchor)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    // Locked and on page 3, the rectangle still moves one point.
    r.locked = 1;
    r.page = 3;
    doc.SelectedObject = index_of(r);
    key(RawKey::CursorRight);
    EXPECT_EQ(r.x, 101);

    auto& anchor = add_object("kasten");
    set_cell_type_word(anchor, 2, true);
    auto& cell = add_object("kasten");
    set_cell_type_word(cell, 2, false);
    doc.SelectedObject = index_of(anchor);
    // The grabbed group is the anchor's group, yet only the anchor moves.
    ed.GrabbedBlockGroup = 2;
    key(RawKey::CursorDown);
    EXPECT_EQ(anchor.y, 1);
    EXPECT_EQ(cell.y, 0);
}

TEST_F(Keys, WithoutSelectionKeysChangeNothingButStillRender)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    for (int code : {RawKey::CursorUp, RawKey::CursorDown, RawKey::CursorRight, RawKey::CursorLeft, RawKey::KeypadPlus,
                     RawKey::KeypadMinus, RawKey::Home, RawKey::End}) {
        // Each key counts as handled with nothing selected and redraws once.
        EXPECT_TRUE(key(code));
    }
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 100);
    EXPECT_EQ(r.scale, 1);
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(renders, 8);
}

TEST_F(Keys, ReleasesAndOtherKeysChangeNothingAndDoNotRender)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    doc.SelectedObject = index_of(r);
    for (int code :
         {RawKey::CursorRight + RawKey::Up, RawKey::Tab + RawKey::Up, RawKey::Return + RawKey::Up, 0x61, 0x20, 0x45}) {
        EXPECT_FALSE(key(code)) << code;
    }
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    EXPECT_EQ(renders, 0);
}

TEST_F(Keys, TabWalksTheWholeTableAndWrapsAround)
{
    // Index 0 is the document record, so Tab visits records 1 to 3, including the deleted one and
    // the one on page 4, then wraps to 1.
    add_rectangle(10, 10, 5, 5);
    auto& deleted = add_rectangle(20, 10, 5, 5);
    deleted.deleted = 1;
    auto& elsewhere = add_rectangle(30, 10, 5, 5);
    elsewhere.page = 4;
    const std::vector<int> expected = {1, 2, 3, 1, 2};
    for (int want : expected) {
        key(RawKey::Tab);
        EXPECT_EQ(doc.SelectedObject, want);
    }
    EXPECT_EQ(shown, expected) << "each one is shown in the attribute panel";
    EXPECT_EQ(renders, 5);
}

TEST_F(Keys, TabOnAnEmptyDocumentSelectsNothing)
{
    key(RawKey::Tab);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_TRUE(shown.empty());
    // Not even a selection left over from a document that was emptied.
    doc.SelectedObject = 7;
    key(RawKey::Tab);
    EXPECT_EQ(doc.SelectedObject, 0);
}

TEST_F(Keys, TabTakesTheGroupOfAnAnchorAndReturnDropsIt)
{
    auto& anchor = add_object("kasten");
    set_cell_type_word(anchor, 5, true);
    add_rectangle(100, 100, 50, 50);
    // Selecting the anchor replaces this with its own group, 5; the plain rectangle after it
    // clears it to 0.
    ed.GrabbedBlockGroup = 9;  // left over from an earlier grab
    key(RawKey::Tab);
    EXPECT_EQ(doc.SelectedObject, 1);
    EXPECT_EQ(ed.GrabbedBlockGroup, 5);
    key(RawKey::Tab);
    EXPECT_EQ(doc.SelectedObject, 2);
    EXPECT_EQ(ed.GrabbedBlockGroup, 0);
    key(RawKey::Tab);
    // The third Tab wrapped back to the anchor; Return clears the selection and its group.
    key(RawKey::Return);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_EQ(ed.GrabbedBlockGroup, 0);
    EXPECT_EQ(renders, 4);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1})) << "Return leaves the panel as it was";
}

}  // namespace
}  // namespace tivaro
