#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas/drag.h"
#include "core/cell_group.h"
#include "core/text_field.h"
#include "render/page_image.h"
#include "tests/canvas/canvas_fixture.h"
#include "tests/support/spy_page_view.h"

namespace tivaro {
namespace {

using test::add_object;
using test::add_rectangle;
using test::index_of;

ObjectRecord& add_magnet(Document& doc, const char* word, float x, float y)
{
    auto& m = test::add_object(doc, word);
    m.x = x;
    m.y = y;
    return m;
}

class Dragging_ : public test::CanvasTest {};

TEST_F(Dragging_, MovedObjectKeepsItsOffsetToThePointerAtAnyZoom)
{
    for (float zoom : {1.0f, 2.0f, 0.5f, 1.5f}) {
        reset_document();
        ed.ZoomFactor = zoom;
        auto& r = add_rectangle(100, 100, 50, 50);
        press(110, 120);
        for (float x : {300.0f, 20.0f, 250.0f}) {
            move(x, x + 100);
            EXPECT_FLOAT_EQ(r.x, x - 10) << "zoom " << zoom;
            EXPECT_FLOAT_EQ(r.y, x + 100 - 20) << "zoom " << zoom;
        }
        release();
        EXPECT_EQ(r.drag_mode, DragMode::Move);
        EXPECT_TRUE(ed.PlacementPhase);
    }
}

TEST_F(Dragging_, EveryMoveRendersThePageOnce)
{
    int renders = 0;
    test::SpyPageView view{doc, ed, page_image, work};
    view.on_redraw = [&] { ++renders; };
    data.view = &view;
    test::fill_with(add_rectangle(100, 100, 50, 50), 255, 0, 0);
    press(110, 110);
    EXPECT_EQ(renders, 1);
    move(210, 310);
    move(310, 410);
    EXPECT_EQ(renders, 3);
    release();
    EXPECT_EQ(renders, 4);
    // The page image shows the rectangle where it was dragged (away from the selection's
    // centre disc), and nothing where it was.
    EXPECT_EQ(page_pixel(310, 410), test::Red);
    EXPECT_EQ(page_pixel(120, 120), test::OpaqueWhite);
    save_page_png("canvas_dragged_rectangle");
}

// The rectangle is grabbed 10 points right of its x; where its x comes to decides the snap to a
// vertical magnet line at x 100 (drawn at 105), within 50 points either side, ends included.
TEST_F(Dragging_, MagnetSnapWithinFiftyPointsEndsIncluded)
{
    struct Case {
        float to;
        float expected;
    };
    const Case cases[] = {{130, 105}, {150, 105}, {151, 151}, {70, 105}, {50, 105}, {49, 49}, {100, 105}};
    for (const Case& c : cases) {
        reset_document();
        add_magnet(doc, "magnetv", 100, 800);
        auto& r = add_rectangle(300, 300, 50, 50);
        press(310, 320);
        move(c.to + 10, 420);
        EXPECT_FLOAT_EQ(r.x, c.expected) << "dragged to " << c.to;
        EXPECT_FLOAT_EQ(r.y, 400) << "the other axis follows the pointer";
        release();
    }
    // The same across: a horizontal line at y 600.
    for (const Case& c : cases) {
        reset_document();
        add_magnet(doc, "magneth", 500, 600);
        auto& r = add_rectangle(300, 300, 50, 50);
        press(310, 320);
        move(210, c.to + 500 + 20);
        const float expected = c.expected == c.to ? c.to + 500 : 605;
        EXPECT_FLOAT_EQ(r.y, expected) << "dragged to " << c.to + 500;
        EXPECT_FLOAT_EQ(r.x, 200);
    }
}

TEST_F(Dragging_, LastMagnetLineInReachDecidesAndOnlyOneAxisSnaps)
{
    auto& r = add_rectangle(300, 300, 50, 50);  // 1
    add_rectangle(500, 700, 10, 10);            // 2
    add_magnet(doc, "magnetv", 100, 800);       // 3
    add_rectangle(520, 700, 10, 10);            // 4
    add_magnet(doc, "magneth", 560, 200);       // 5
    press(310, 310);
    move(130, 220);
    EXPECT_FLOAT_EQ(r.x, 120);
    EXPECT_FLOAT_EQ(r.y, 205);
}

TEST_F(Dragging_, WhichMagnetLinesPull)
{
    struct Case {
        int page;
        int all_pages;
        int deleted;
        bool pulls;
    };
    const Case cases[] = {{1, 0, 0, true}, {2, 0, 0, false}, {2, 1, 0, true}, {1, 0, 1, false}, {2, 1, 1, false}};
    for (const Case& c : cases) {
        reset_document();
        auto& m = add_magnet(doc, "magnetv", 100, 800);
        m.page = c.page;
        m.all_pages = c.all_pages;
        m.deleted = c.deleted;
        auto& r = add_rectangle(300, 300, 50, 50);
        press(310, 310);
        move(140, 310);
        EXPECT_FLOAT_EQ(r.x, c.pulls ? 105 : 130) << c.page << c.all_pages << c.deleted;
        release();
    }
    // On page 2 a line of every page still pulls.
    reset_document();
    auto& m = add_magnet(doc, "magneth", 0, 200);
    m.all_pages = 1;
    doc.CurrentPage = 2;
    auto& r = add_rectangle(300, 300, 50, 50);
    press(310, 310);
    move(310, 230);
    EXPECT_FLOAT_EQ(r.y, 205);
}

TEST_F(Dragging_, MagnetLinesMoveAlongOneAxisAndDoNotSnap)
{
    auto& h = add_magnet(doc, "magneth", 0, 300);
    add_magnet(doc, "magneth", 0, 420);
    // Beside the corner handles of the line's empty box, inside its body.
    press(7, 303);
    ASSERT_EQ(doc.SelectedObject, index_of(h));
    ASSERT_EQ(h.drag_mode, DragMode::Move);
    move(100, 403);
    EXPECT_FLOAT_EQ(h.x, 0) << "a horizontal line moves only up and down";
    EXPECT_FLOAT_EQ(h.y, 400) << "and is not pulled by the other line";
    release();

    auto& v = add_magnet(doc, "magnetv", 200, 0);
    press(203, 7);
    ASSERT_EQ(doc.SelectedObject, index_of(v));
    ASSERT_EQ(v.drag_mode, DragMode::Move);
    move(303, 103);
    EXPECT_FLOAT_EQ(v.x, 300);
    EXPECT_FLOAT_EQ(v.y, 0);
}

ObjectRecord& add_cell_at_offset(Document& doc, int group, bool anchor, float dx, float dy)
{
    auto& c = test::add_object(doc, "kasten");
    set_cell_type_word(c, group, anchor);
    c.extent_x = dx;  // offset from the group's position
    c.extent_y = dy;
    c.x = 100 + dx;
    c.y = 100 + dy;
    // 4 x 2 font sizes of 10 points: drawn 40 x 20.
    c.font_size = 10;
    c.width = 4;
    c.height = 2;
    return c;
}

TEST_F(Dragging_, AnchorCarriesItsWholeGroupAndOnlyItsGroup)
{
    auto& anchor = add_cell_at_offset(doc, 3, true, 0, 0);
    auto& right = add_cell_at_offset(doc, 3, false, 40, 0);
    auto& deleted = add_cell_at_offset(doc, 3, false, 0, 20);
    deleted.deleted = 1;
    auto& elsewhere = add_cell_at_offset(doc, 3, false, 40, 20);
    elsewhere.page = 2;
    auto& other_group = add_cell_at_offset(doc, 4, false, 80, 0);
    auto& plain = add_cell_at_offset(doc, 3, false, 0, 40);

    press(110, 110);
    ASSERT_EQ(doc.SelectedObject, index_of(anchor));
    move(210, 160);
    EXPECT_FLOAT_EQ(anchor.x, 200);
    EXPECT_FLOAT_EQ(anchor.y, 150);
    EXPECT_FLOAT_EQ(right.x, 240);
    EXPECT_FLOAT_EQ(deleted.y, 170);
    EXPECT_FLOAT_EQ(elsewhere.x, 240);
    EXPECT_FLOAT_EQ(elsewhere.y, 170);
    EXPECT_FLOAT_EQ(plain.y, 190);
    EXPECT_FLOAT_EQ(other_group.x, 180) << "another group stays";
    release();

    // The group snaps as one: the anchor lands on the line, the cells at their offsets.
    add_magnet(doc, "magnetv", 300, 800);
    press(210, 160);
    move(290, 160);
    EXPECT_FLOAT_EQ(anchor.x, 305);
    EXPECT_FLOAT_EQ(right.x, 345);
    release();

    // A plain cell is selected but not moved.
    press(plain.x + 5, plain.y + 5);
    ASSERT_EQ(doc.SelectedObject, index_of(plain));
    move(400, 400);
    EXPECT_FLOAT_EQ(plain.x, 305);
}

TEST_F(Dragging_, LockedObjectNeitherMovesNorScalesNorTurns)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    r.locked = 1;
    add_magnet(doc, "magnetv", 80, 800);  // within reach: a fixed object is not pulled either
    struct Case {
        int mode;
        float x, y;
    };
    const Case cases[] = {{1, 120, 120}, {1, 151, 151}, {2, 151, 151}, {3, 165, 165}, {4, 165, 165}, {5, 165, 165}};
    for (const Case& c : cases) {
        ed.MouseActionMode = static_cast<MouseAction>(c.mode);
        press(c.x, c.y);
        ASSERT_EQ(doc.SelectedObject, index_of(r)) << "mode " << c.mode;
        move(c.x + 80, c.y + 130);
        move(c.x - 60, c.y + 10);
        release();
        EXPECT_EQ(r.x, 100) << "mode " << c.mode;
        EXPECT_EQ(r.y, 100) << "mode " << c.mode;
        EXPECT_EQ(r.scale, 1) << "mode " << c.mode;
        EXPECT_EQ(r.angle, 0) << "mode " << c.mode;
    }
}

// A point of the object's box frame (from the box centre, before scale and turn) where the page
// shows it: the box w x h at the record's place, scale and angle, drawn about its centre.
PagePoint drawn_at(const ObjectRecord& r, float w, float h, float u, float v)
{
    const double cx = r.x + w * r.scale / 2.0;
    const double cy = r.y + h * r.scale / 2.0;
    const double a = r.angle * DegToRad;
    return {static_cast<float>(cx + r.scale * (u * std::cos(a) - v * std::sin(a))),
            static_cast<float>(cy + r.scale * (u * std::sin(a) + v * std::cos(a)))};
}

// The corners as the hit test numbers them, before turning: lower right, upper right, upper
// left, lower left.
constexpr float CornerSign[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// A 100 x 70 box: its corner handles lie 1.25 points (times the scale) out along the widened
// box's diagonal, the one beyond the lower right corner 15 points.
constexpr float BoxW = 100;
constexpr float BoxH = 70;

class HandleDrag : public Dragging_ {
protected:
    ObjectRecord& add_box(const char* word, float scale, float angle)
    {
        auto& r = add_object(word);
        r.x = 150;
        r.y = 160;
        r.extent_x = r.width = BoxW;
        r.extent_y = r.height = BoxH;
        r.scale = scale;
        r.angle = angle;
        return r;
    }

    // Where the pointer really is for a page point: on a whole window pixel.
    PagePoint pointer_at(PagePoint p) const
    {
        return {static_cast<float>(window_x(p.x) - data.CanvasLeft) / ed.ZoomFactor,
                static_cast<float>(window_y(p.y) - data.CanvasTop) / ed.ZoomFactor};
    }

    // The grabbed point of the object still lies where the pointer is, within a pixel and a
    // half.
    void expect_under_pointer(PagePoint grabbed, PagePoint pointer) const
    {
        const float pixel = 1.0f / ed.ZoomFactor;
        EXPECT_NEAR(grabbed.x, pointer.x, 1.5f * pixel);
        EXPECT_NEAR(grabbed.y, pointer.y, 1.5f * pixel);
    }
};

// Each of the four corner handles, on plain, shrunk, enlarged and turned objects at 100 % and
// 200 %: dragged outward, inward past where it started and out again, the handle stays under
// the pointer, the opposite corner stays where it is and the angle does not change.
TEST_F(HandleDrag, ACornerHandleStaysUnderThePointerAboutTheOppositeCorner)
{
    const struct {
        const char* word;
        float scale;
        float angle;
        float zoom;
    } cases[] = {
        {"rechteck", 1.0f, 0.0f, 1.0f},   {"rechteck", 1.0f, 0.0f, 2.0f}, {"rechteck", 1.0f, 30.0f, 1.0f},
        {"rechteck", 1.0f, -50.0f, 2.0f}, {"elipse", 0.5f, 0.0f, 1.0f},   {"customshape", 2.0f, 15.0f, 1.0f},
        {"poly", 1.5f, 200.0f, 2.0f},     {"kreis", 0.8f, 90.0f, 1.0f},
    };
    for (const auto& c : cases) {
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(std::string(c.word) + " scale " + std::to_string(c.scale) + " angle " +
                         std::to_string(c.angle) + " zoom " + std::to_string(c.zoom) + " corner " +
                         std::to_string(corner));
            reset_document();
            ed.ZoomFactor = c.zoom;
            auto& r = add_box(c.word, c.scale, c.angle);
            const float sx = CornerSign[corner][0];
            const float sy = CornerSign[corner][1];
            const auto corner_point = [&] { return drawn_at(r, BoxW, BoxH, sx * BoxW / 2, sy * BoxH / 2); };
            const auto opposite_point = [&] { return drawn_at(r, BoxW, BoxH, -sx * BoxW / 2, -sy * BoxH / 2); };
            const PagePoint handle = drawn_at(r, BoxW, BoxH, sx * (BoxW + 2.5f) / 2, sy * (BoxH + 2.5f) / 2);
            const PagePoint start_corner = corner_point();
            const PagePoint opposite = opposite_point();
            press(handle.x, handle.y);
            ASSERT_EQ(doc.SelectedObject, index_of(r));
            ASSERT_EQ(r.drag_mode, DragMode::Scale);
            const PagePoint pressed = pointer_at(handle);
            const PagePoint grip{pressed.x - start_corner.x, pressed.y - start_corner.y};
            const PagePoint diagonal{start_corner.x - opposite.x, start_corner.y - opposite.y};
            for (float f : {0.6f, -0.35f, 0.25f}) {
                const PagePoint pointer = pointer_at({pressed.x + f * diagonal.x, pressed.y + f * diagonal.y});
                move(pointer.x, pointer.y);
                const PagePoint now = corner_point();
                expect_under_pointer({now.x + grip.x, now.y + grip.y}, pointer);
                EXPECT_NEAR(opposite_point().x, opposite.x, 0.01f);
                EXPECT_NEAR(opposite_point().y, opposite.y, 0.01f);
                EXPECT_FLOAT_EQ(r.angle, c.angle);
            }
            EXPECT_NEAR(r.scale, c.scale * 1.25f, c.scale * 0.02f) << "a quarter larger";
            release();
            EXPECT_EQ(r.drag_mode, DragMode::Move);
        }
    }
}

// The one handle beyond the lower right corner: "W/S" scales about the upper left corner as the
// corner handles do; "W." also turns the object about its centre, so that the handle follows
// the pointer wherever it goes.
TEST_F(HandleDrag, TheHandleBeyondTheCornerStaysUnderThePointer)
{
    for (float zoom : {1.0f, 2.0f}) {
        for (float angle : {0.0f, 40.0f}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + " angle " + std::to_string(angle));
            for (const MouseAction mode : {MouseAction::Scale, MouseAction::ScaleRotate}) {
                reset_document();
                ed.ZoomFactor = zoom;
                ed.MouseActionMode = mode;
                auto& r = add_box("rechteck", 1.0f, angle);
                const auto handle_point = [&] { return drawn_at(r, BoxW, BoxH, (BoxW + 30) / 2, (BoxH + 30) / 2); };
                const auto upper_left = [&] { return drawn_at(r, BoxW, BoxH, -BoxW / 2, -BoxH / 2); };
                const PagePoint handle = handle_point();
                const PagePoint anchor = upper_left();
                press(handle.x, handle.y);
                ASSERT_EQ(doc.SelectedObject, index_of(r));
                const PagePoint pressed = pointer_at(handle);
                const PagePoint grip{pressed.x - handle.x, pressed.y - handle.y};
                const auto expect_handle_at = [&](PagePoint pointer) {
                    const PagePoint now = handle_point();
                    expect_under_pointer({now.x + grip.x, now.y + grip.y}, pointer);
                };
                // Out along the line from the upper left corner, then in. The pointer lands on
                // whole pixels, a little beside that line, where "W." turns the object the little
                // it takes to bring the handle there.
                const float beside = mode == MouseAction::Scale ? 0.01f : 0.2f;
                for (float f : {0.5f, -0.3f}) {
                    const PagePoint pointer =
                        pointer_at({pressed.x + f * (handle.x - anchor.x), pressed.y + f * (handle.y - anchor.y)});
                    move(pointer.x, pointer.y);
                    expect_handle_at(pointer);
                    EXPECT_NEAR(upper_left().x, anchor.x, beside);
                    EXPECT_NEAR(upper_left().y, anchor.y, beside);
                    EXPECT_NEAR(r.angle, angle, mode == MouseAction::Scale ? 1e-3f : 0.2f);
                }
                if (mode == MouseAction::Scale) {
                    release();
                    continue;
                }
                // A quarter turn about the centre at the same distance: the object turns about
                // its centre and keeps its size (up to the pixels the pointer lands on).
                release();
                const PagePoint centre = drawn_at(r, BoxW, BoxH, 0, 0);
                const float scale = r.scale;
                const PagePoint h = handle_point();
                press(h.x, h.y);
                ASSERT_EQ(doc.SelectedObject, index_of(r));
                const PagePoint turned = pointer_at({centre.x - (h.y - centre.y), centre.y + (h.x - centre.x)});
                move(turned.x, turned.y);
                EXPECT_NEAR(r.angle, angle + 90.0f, 1.0f);
                EXPECT_NEAR(r.scale, scale, 0.02f * scale);
                EXPECT_NEAR(drawn_at(r, BoxW, BoxH, 0, 0).x, centre.x, 1.0f);
                EXPECT_NEAR(drawn_at(r, BoxW, BoxH, 0, 0).y, centre.y, 1.0f);
                // And anywhere else: the handle is there.
                for (const PagePoint to : {PagePoint{120, 420}, PagePoint{400, 150}, PagePoint{330, 380}}) {
                    const PagePoint pointer = pointer_at(to);
                    move(pointer.x, pointer.y);
                    const PagePoint now = handle_point();
                    const float pixel = 1.0f / zoom;
                    // The grip of this press is within a pixel of the handle.
                    EXPECT_NEAR(now.x, pointer.x, 2.0f * pixel);
                    EXPECT_NEAR(now.y, pointer.y, 2.0f * pixel);
                }
                release();
            }
        }
    }
}

// Dragged past the opposite corner, an object shrinks to nothing and no further: it is never
// turned inside out.
TEST_F(HandleDrag, DraggedBeyondTheOppositeCornerTheScaleStopsAtNothing)
{
    auto& r = add_box("rechteck", 1.0f, 0.0f);
    press(150 + BoxW + 1, 160 + BoxH + 1);
    ASSERT_EQ(r.drag_mode, DragMode::Scale);
    move(100, 120);
    EXPECT_EQ(r.scale, 0.0f);
    EXPECT_FLOAT_EQ(r.x, 150);
    EXPECT_FLOAT_EQ(r.y, 160);
}

// The centre of the handle of corner 0 (lower right before turning) with the given margins.
PagePoint turning_handle(const ObjectRecord& r, float margin)
{
    const double rw = (r.extent_x + margin) / 2.0;
    const double rh = (r.extent_y + margin) / 2.0;
    const double radius = std::hypot(rw, rh);
    const double t = (r.angle + std::acos(rw / radius) * RadToDeg) * DegToRad;
    return {static_cast<float>(std::cos(t) * radius * r.scale + r.x + r.extent_x / 2 * r.scale),
            static_cast<float>(std::sin(t) * radius * r.scale + r.y + r.extent_y / 2 * r.scale)};
}

TEST_F(Dragging_, TurnFollowsTheDirectionFromTheBoxCentre)
{
    for (int mode : {2, 5}) {
        reset_document();
        ed.MouseActionMode = static_cast<MouseAction>(mode);
        auto& r = add_rectangle(100, 100, 60, 80);
        r.angle = 10;
        // A press in the turning handle, wherever it lies, then a move a quarter turn further
        // about the box centre (130, 140).
        const PagePoint h = turning_handle(r, mode == 2 ? 2.5f : 30.0f);
        const float hx = std::round(h.x);
        const float hy = std::round(h.y);
        press(hx, hy);
        ASSERT_EQ(doc.SelectedObject, index_of(r)) << mode;
        move(130 - (hy - 140), 140 + (hx - 130));
        EXPECT_NEAR(r.angle, 100.0f, 0.01f) << "mode " << mode;
        EXPECT_FLOAT_EQ(r.scale, 1.0f) << "mode " << mode;
        EXPECT_FLOAT_EQ(r.x, 100) << "mode " << mode;
        release();
    }
}

TEST_F(Dragging_, PointerWithoutDirectionLeavesScaleAndAngleAsTheyWere)
{
    // A box without size: its corner handles lie on its one point, which gives no direction to
    // scale along; its centre is that point too, which gives no direction to turn by.
    auto& r = add_rectangle(200, 200, 0, 0);
    r.angle = 30;
    r.scale = 0.1f;
    for (int mode : {1, 2, 5}) {
        ed.MouseActionMode = static_cast<MouseAction>(mode);
        press(200, 200);  // start direction undefined
        ASSERT_EQ(doc.SelectedObject, index_of(r)) << mode;
        move(260, 280);
        move(200, 200);
        release();
        EXPECT_EQ(r.scale, 0.1f) << "mode " << mode;
        EXPECT_EQ(r.angle, 30.0f) << "mode " << mode;
        EXPECT_EQ(r.x, 200.0f) << "mode " << mode;
    }
    // The handle beyond the corner brought onto the corner that stays: no way to place it.
    auto& big = add_rectangle(300, 300, 60, 80);
    ed.MouseActionMode = MouseAction::ScaleRotate;
    press(375, 395);
    ASSERT_EQ(doc.SelectedObject, index_of(big));
    move(300, 300);
    EXPECT_EQ(big.scale, 1.0f);
    EXPECT_EQ(big.angle, 0.0f);
    release();
    // A drag that starts off the centre and reaches it: the direction there is undefined.
    ed.MouseActionMode = MouseAction::MoveRotate;
    press(361, 381);
    ASSERT_EQ(big.drag_mode, DragMode::Rotate);
    move(330, 340);
    EXPECT_EQ(big.angle, 0.0f);
    move(330, 400);
    EXPECT_NEAR(big.angle, 90.0 - std::atan2(41.0, 31.0) * 180.0 / M_PI, 0.01) << "the next move turns it again";
}

TEST_F(Dragging_, ObjectOfAnotherPageIsNotDragged)
{
    int renders = 0;
    auto& r = add_rectangle(100, 100, 50, 50);
    press(110, 110);
    test::SpyPageView view{doc, ed, page_image, work};
    view.on_redraw = [&] { ++renders; };
    data.view = &view;
    r.page = 2;  // sent to another page while the button is held
    move(200, 200);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(renders, 0);
}

TEST_F(Dragging_, SlidersFollowTheDragWithValuesOfTheKind)
{
    std::vector<SliderFollow>& follows = observer.follows;
    follows.clear();
    auto& r = add_rectangle(100, 100, 50, 50);
    r.scale = 1.5f;
    r.angle = -30;
    press(110, 110);
    move(220, 330);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].x, 210);
    EXPECT_EQ(follows[0].y, 320);
    EXPECT_EQ(follows[0].scale, 150);
    EXPECT_EQ(follows[0].angle, 330);
    EXPECT_FLOAT_EQ(ed.AngleSliderValue, 330);
    release();

    struct Case {
        const char* word;
        float scale, angle;
        bool position;
        int slider_scale, slider_angle;
    };
    const Case cases[] = {
        {"rechteck", 1.5f, 400, true, 150, 40}, {"customshape", 0.25f, 360, true, 25, 360},
        {"magnetv", 1.0f, -400, true, 1, -40},  {"3+kasten", 2.0f, 0, true, 2, 0},
        {"3kasten", 2.0f, 45, false, 0, 45},    {"path", 1.0f, 10, false, 0, 10},
    };
    for (const Case& c : cases) {
        ObjectRecord rec{};
        set_text(rec.type_word, c.word);
        rec.x = 12.9f;
        rec.y = -3.7f;
        rec.scale = c.scale;
        rec.angle = c.angle;
        const SliderFollow f = slider_values(ed, rec);
        EXPECT_EQ(f.x.has_value(), c.position) << c.word;
        EXPECT_EQ(f.scale.has_value(), c.position) << c.word;
        if (c.position) {
            EXPECT_EQ(*f.x, 12);
            EXPECT_EQ(*f.y, -3);
            EXPECT_EQ(*f.scale, c.slider_scale) << c.word;
        }
        EXPECT_EQ(f.angle, c.slider_angle) << c.word;
    }
}

TEST_F(Dragging_, DragOnAnA3PageReachesBeyondTheA4Width)
{
    doc.PageWidth = 842;
    doc.PageHeight = 1191;
    std::vector<SliderFollow>& follows = observer.follows;
    follows.clear();
    auto& r = test::fill_with(add_rectangle(100, 100, 50, 50), 0, 0, 255);
    press(110, 110);
    move(710, 1010);
    release();
    EXPECT_EQ(r.x, 700);
    EXPECT_EQ(r.y, 1000);
    ASSERT_FALSE(follows.empty());
    EXPECT_EQ(follows.back().x, 700);
    EXPECT_EQ(cairo_image_surface_get_width(page_image.surface.get()), 842);
    EXPECT_EQ(page_pixel(710, 1010), test::Blue);  // clear of the centre disc
}

}  // namespace
}  // namespace tivaro
