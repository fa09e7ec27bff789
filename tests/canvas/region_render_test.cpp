// Dragging, scaling, turning and nudging an object on a crowded page draws the page image anew
// only in the region that each step changed; after a run of such steps the page image is the
// one a whole-page render of the same document draws, pixel for pixel.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/keyboard.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/colour.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "platform/gui/input_event.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/canvas/canvas_fixture.h"
#include "tests/support/flyer_page.h"
#include "tests/support/mixed_document.h"
#include "tests/support/spy_page_view.h"

namespace tivaro {
namespace {

// A fixed pseudo-random sequence, so every run builds the same page.
struct Sequence {
    unsigned state = 4711;
    float next(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 16) % static_cast<unsigned>(n));
    }
};

// Small objects of every simple kind all over the page: turned, sheared, mirrored, dashed,
// half transparent, some with a text frame, lines with markers.
void add_crowd(Document& doc, int count)
{
    const char* const kinds[] = {"rechteck", "elipse", "kreis", "line", "customshape"};
    Sequence seq;
    for (int k = 0; k < count; ++k) {
        ObjectRecord& r = test::add_object(doc, kinds[k % 5]);
        r.x = 15 + seq.next(560);
        r.y = 15 + seq.next(800);
        r.extent_x = r.width = 8 + seq.next(50);
        r.extent_y = r.height = 8 + seq.next(40);
        r.shape_kind = 1 + k % 15;
        r.angle = k % 3 == 0 ? seq.next(360) : 0.0f;
        r.shear_x = k % 7 == 0 ? 0.4f : 0.0f;
        r.mirror_h = k % 11 == 0 ? 1 : 0;
        r.dash_style = k % 4 == 0 ? 1 + k % 6 : 0;
        r.line_width = 1 + k % 3;
        r.fill_kind = k % 6 == 5 ? 0 : 1;
        r.fill_rgb = test::colour(static_cast<int>(seq.next(256)), static_cast<int>(seq.next(256)), 200);
        r.fill_alpha = k % 5 == 0 ? 128 : 255;
        r.start_marker = k % 5 == 3 ? 1 + k % 4 : 0;
        r.end_marker = k % 5 == 3 ? 3 : 0;
        if (k % 13 == 0) {
            set_text(r.text_content, "Tivaro");
        }
    }
}

// A table of two by two cells of group 1 whose anchor lies at (x, y).
void add_table(Document& doc, float x, float y)
{
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            ObjectRecord& cell = test::add_object(doc, "");
            set_cell_type_word(cell, 1, row == 0 && column == 0);
            cell.extent_x = static_cast<float>(column * 60);
            cell.extent_y = static_cast<float>(row * 16);
            cell.x = cell.extent_x + x;
            cell.y = cell.extent_y + y;
            cell.scale = 12;
            cell.font_size = 12;
            cell.width = 5;
            cell.height = 1.3f;
            cell.fill_kind = 1;
            cell.fill_rgb = test::colour(250, 240, 200);
            set_text(cell.text_content, row == 0 ? "Name" : "Tivaro");
        }
    }
    doc.DocPageCount = 1;
}

// The mixed sample page (gradients, markers, a turned picture, polylines, text) under a crowd of
// 300 small objects, a turned, sheared and mirrored rectangle with a text frame, a table and a
// magnet line.
void build_crowded_page(Document& doc)
{
    ASSERT_TRUE(test::build_mixed_document(doc, {.pages = 1}));
    add_crowd(doc, 300);
    ObjectRecord& sheared = test::add_rectangle(doc, 380, 420, 120, 70);
    sheared.angle = 25;
    sheared.shear_x = 0.3f;
    sheared.shear_y = -0.2f;
    sheared.mirror_v = 1;
    sheared.fill_kind = 2;
    sheared.gradient_rgb1 = test::colour(255, 0, 0);
    sheared.gradient_rgb2 = test::colour(0, 0, 255);
    sheared.line_width = 4;
    sheared.dash_style = 6;
    set_text(sheared.text_content, "Sheared\nframe");
    add_table(doc, 300, 600);
    test::add_object(doc, "magnetv").x = 560;
}

// Gives a record the top of the table (a copy at the end; the original is deleted), so that a
// press on it takes it and no object lying over it. Returns its new index.
int bring_to_top(Document& doc, int index)
{
    const int top = append_object(doc);
    EXPECT_NE(top, 0);
    doc.ObjectTable[top] = doc.ObjectTable[index];
    doc.ObjectTable[index].deleted = 1;
    return top;
}

// The index of the first live record whose type word contains word.
int first_of(Document& doc, const char* word)
{
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        if (doc.ObjectTable[i].deleted == 0 && has_type(doc.ObjectTable[i], word)) {
            return i;
        }
    }
    ADD_FAILURE() << "no " << word;
    return 0;
}

PagePoint box_centre(const ObjectRecord& r, bool extents)
{
    const float w = extents ? r.extent_x : r.width;
    const float h = extents ? r.extent_y : r.height;
    return {r.x + w * r.scale / 2, r.y + h * r.scale / 2};
}

// Where the turn handle of a box lies in the modes that scale and turn (the reach of 30 points).
PagePoint turn_handle(const ObjectRecord& r, float w, float h)
{
    const float a = (w + 30) / 2;
    const float b = (h + 30) / 2;
    const float radius = std::sqrt(a * a + b * b);
    const double t = (r.angle + std::acos(a / radius) * RadToDeg) * DegToRad;
    return {r.x + w * r.scale / 2 + static_cast<float>(std::cos(t)) * radius * r.scale,
            r.y + h * r.scale / 2 + static_cast<float>(std::sin(t)) * radius * r.scale};
}

// What the canvas was asked to show.
struct Shown {
    int whole = 0;
    int parts = 0;
    double largest_part = 0.0;  // share of the page
};

class RegionRender : public test::CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        view_.on_redraw = [this] { ++shown.whole; };
        view_.on_redraw_part = [this](const cairo_region_t* changed) {
            ++shown.parts;
            double area = 0.0;
            for (int i = 0; i < cairo_region_num_rectangles(changed); ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(changed, i, &r);
                area += static_cast<double>(r.width) * r.height;
            }
            shown.largest_part = std::max(shown.largest_part, area / (doc.PageWidth * doc.PageHeight));
        };
        data.view = &view_;
    }

    // The page image as the region renders left it against a whole-page render of the same
    // document and selection: the same bytes. Both images are saved for a person to look at.
    void expect_as_whole_render(const std::string& name)
    {
        cairo_surface_flush(page_image.surface.get());
        const std::vector<std::uint8_t> regions = page_image.pixels;
        save_page_png("region_render_" + name);
        show_page(data.view, doc.SelectedObject);
        cairo_surface_flush(page_image.surface.get());
        ASSERT_EQ(page_image.pixels.size(), regions.size());
        const int width = cairo_image_surface_get_width(page_image.surface.get());
        int differing = 0;
        test::InkBox box{width, static_cast<int>(regions.size() / 4) / width, 0, 0};
        for (std::size_t i = 0; i < regions.size(); i += 4) {
            const bool same = regions[i] == page_image.pixels[i] && regions[i + 1] == page_image.pixels[i + 1] &&
                              regions[i + 2] == page_image.pixels[i + 2] && regions[i + 3] == page_image.pixels[i + 3];
            if (!same) {
                ++differing;
                const int x = static_cast<int>(i / 4) % width;
                const int y = static_cast<int>(i / 4) / width;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        if (differing > 0) {
            save_page_png("region_render_" + name + "_whole");
        }
        EXPECT_EQ(differing, 0) << name << ": the pixels that differ lie in " << box << "; see region_render_" << name
                                << "*.png";
    }

    Shown shown;

private:
    test::SpyPageView view_{doc, ed, page_image, work};
};

// One drag of one object across the crowded page.
struct DragCase {
    const char* name;
    const char* word;       // the kind of object dragged
    int mouse_action_mode;  // 1 moves; 4 scales; 5 turns
    bool box_from_extents;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegionDrag : public RegionRender, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RegionDrag, EndsWithTheImageOfAWholePageRender)
{
    const DragCase& c = GetParam();
    build_crowded_page(doc);
    ed.MouseActionMode = static_cast<MouseAction>(c.mouse_action_mode);
    const int index = bring_to_top(doc, first_of(doc, c.word));
    const ObjectRecord& r = doc.ObjectTable[index];
    const PagePoint grab = c.mouse_action_mode == 1 ? box_centre(r, c.box_from_extents)
                                                    : turn_handle(r, c.box_from_extents ? r.extent_x : r.width,
                                                                  c.box_from_extents ? r.extent_y : r.height);
    show_page(data.view, doc.SelectedObject);
    shown = {};

    press(grab.x, grab.y);
    ASSERT_EQ(doc.SelectedObject, index) << "the press took another object";
    // A move goes across the page, over the crowd, up to the rulers and back; a scale or a
    // turn goes round its handle, growing and shrinking the object.
    const PagePoint across[] = {
        {grab.x + 40, grab.y + 25}, {grab.x + 90, grab.y - 60}, {200, 300}, {120, 40}, {60, 18}, {300, 500}, {250, 700},
        {grab.x - 30, grab.y + 50}};
    const PagePoint around[] = {{15, 10}, {30, 25}, {-20, -15}, {-35, 5}, {10, -30}, {25, 20}, {-10, -25}, {5, 5}};
    for (int step = 0; step < 8; ++step) {
        if (c.mouse_action_mode == 1) {
            move(across[step].x, across[step].y);
        } else {
            move(grab.x + around[step].x, grab.y + around[step].y);
        }
    }
    EXPECT_EQ(shown.whole, 0) << "neither the press nor a step renders the whole page";
    EXPECT_EQ(shown.parts, 9) << "the press and every step render a region";
    EXPECT_LT(shown.largest_part, 0.5) << "a step draws a part of the page";
    expect_as_whole_render(c.name);
    release();
}

INSTANTIATE_TEST_SUITE_P(
    CrowdedPage, RegionDrag,
    ::testing::Values(DragCase{"turned_picture", "bild", 1, true}, DragCase{"line_with_markers", "line", 1, true},
                      DragCase{"outlined_text", "text", 1, true}, DragCase{"smoothed_polygon", "poly", 1, false},
                      DragCase{"table", "+kasten", 1, false}, DragCase{"star_scaled", "customshape", 4, false},
                      DragCase{"ellipse_turned", "elipse", 5, true},
                      DragCase{"framed_text_turned", "rechteck", 3, true}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST_F(RegionRender, ShearedRectangleMovedScaledAndTurnedByKeys)
{
    build_crowded_page(doc);
    const int index = bring_to_top(doc, doc.ObjectCount - 5);  // the sheared rectangle, before the table
    ASSERT_TRUE(has_type(doc.ObjectTable[index], "rechteck"));
    const PagePoint centre = box_centre(doc.ObjectTable[index], true);
    press(centre.x, centre.y);
    release();
    ASSERT_EQ(doc.SelectedObject, index);
    shown = {};
    data.ctrl_held = 1;  // a whole unit ("pt" here) a key
    const int keys[] = {gui::RawKey::CursorUp,   gui::RawKey::CursorUp,   gui::RawKey::CursorLeft,
                        gui::RawKey::KeypadPlus, gui::RawKey::KeypadPlus, gui::RawKey::End,
                        gui::RawKey::End,        gui::RawKey::CursorDown, gui::RawKey::Home};
    for (const int key : keys) {
        EXPECT_TRUE(canvas_key(data, key));
    }
    EXPECT_EQ(shown.whole, 0) << "the page image knows where every record lies since it drew them";
    EXPECT_EQ(shown.parts, 9);
    expect_as_whole_render("keys");
}

// Choosing another object, the page, or anything but the selected object's place, size and
// angle renders the whole page.
TEST_F(RegionRender, AnotherSelectionRendersTheWholePage)
{
    build_crowded_page(doc);
    const int table = first_of(doc, "+kasten");
    const int tab[] = {gui::RawKey::Tab};
    doc.SelectedObject = table;
    show_page(data.view, doc.SelectedObject);
    const int nudge[] = {gui::RawKey::CursorRight};
    EXPECT_TRUE(canvas_key(data, nudge[0]));
    EXPECT_TRUE(canvas_key(data, nudge[0]));
    shown = {};
    EXPECT_TRUE(canvas_key(data, tab[0]));
    EXPECT_EQ(shown.whole, 1);
    EXPECT_EQ(shown.parts, 0);
    expect_as_whole_render("after_tab");
}

// A drag across the densest page users make (the flyer of text frames, tables, polylines,
// pictures and shapes; 998 of them and the dragged one) through region renders, the texts drawn from the layouts the page image
// keeps: the image it ends with is the one a page image that never drew the page before makes of
// it, whole.
TEST_F(RegionRender, DenseFlyerDraggedThroughRegionsEndsAsAFreshWholeRender)
{
    test::build_flyer_page(doc, 998);
    const int dragged = first_of(doc, "rechteck");
    const int top = bring_to_top(doc, dragged);
    ASSERT_NE(text_of(doc.ObjectTable[top].text_content), "");
    show_page(data.view, doc.SelectedObject);
    shown = {};
    const PagePoint grab = box_centre(doc.ObjectTable[top], true);
    press(grab.x, grab.y);
    ASSERT_EQ(doc.SelectedObject, top);
    for (int step = 1; step <= 12; ++step) {
        move(grab.x + 37.0f * static_cast<float>(step), grab.y + 53.0f * static_cast<float>(step));
    }
    EXPECT_EQ(shown.whole, 0);
    EXPECT_EQ(shown.parts, 13);
    EXPECT_FALSE(page_image.text_layouts.empty()) << "the texts were not kept laid out";
    cairo_surface_flush(page_image.surface.get());
    save_page_png("region_render_dense_flyer");

    const auto fresh = std::make_unique<test::OwnedPage>();
    fresh->doc = doc;
    fresh->ed = ed;
    test::render(fresh->doc, fresh->ed, fresh->image, fresh->work, doc.CurrentPage, doc.SelectedObject);
    cairo_surface_flush(fresh->image.surface.get());
    EXPECT_TRUE(fresh->image.pixels == page_image.pixels) << "see region_render_dense_flyer.png";
    free_page_image(fresh->image);
    release();
}

// Region renders clip what they draw to the rows of the region (cairo shades a shape cut at its
// sides differently): at zooms that put the page's edges, the objects' outlines and the region's
// rows between whole pixels, the crowd's turned, sheared, dashed, thick, gradient, picture and
// text objects that a band cuts come out as a whole render draws them. The dragged object, the
// sheared rectangle with a thick dashed outline, a gradient and a text frame, passes over them.
class RegionDragAtZoom : public RegionRender, public ::testing::WithParamInterface<float> {};

TEST_P(RegionDragAtZoom, EndsWithTheImageOfAWholePageRender)
{
    build_crowded_page(doc);
    ed.ZoomFactor = GetParam();
    const int index = bring_to_top(doc, doc.ObjectCount - 5);  // the sheared rectangle
    ASSERT_TRUE(has_type(doc.ObjectTable[index], "rechteck"));
    show_page(data.view, doc.SelectedObject);
    shown = {};
    const PagePoint grab = box_centre(doc.ObjectTable[index], true);
    press(grab.x, grab.y);
    ASSERT_EQ(doc.SelectedObject, index);
    const PagePoint across[] = {{grab.x - 33.3f, grab.y - 71.7f}, {310, 230}, {150, 90}, {80, 420}, {260, 640}};
    for (const PagePoint& to : across) {
        move(to.x, to.y);
    }
    EXPECT_EQ(shown.whole, 0);
    EXPECT_EQ(shown.parts, 6);
    expect_as_whole_render("zoom_" + std::to_string(static_cast<int>(GetParam() * 100)));
    release();
}

INSTANTIATE_TEST_SUITE_P(FractionalZooms, RegionDragAtZoom, ::testing::Values(0.63f, 1.37f, 2.21f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return "zoom_" + std::to_string(static_cast<int>(p.param * 100));
                         });

// A record that only moved is not measured again: where its drawing lies moves with it. Every
// record of the crowded page (the selected one with its handles, a magnet line, whose line spans
// the page wherever it is placed, and a table among them) moved by fractions of a pixel and by
// whole ones: the box the page image keeps for each covers the one a fresh measuring finds.
TEST_F(RegionRender, WhereAMovedRecordLiesIsMovedWithIt)
{
    build_crowded_page(doc);
    doc.SelectedObject = doc.ObjectCount - 5;  // the sheared rectangle
    show_page(data.view, doc.SelectedObject);
    const PagePoint moves[] = {{13.0f, 7.0f}, {-1.0f, 0.0f}, {0.37f, -0.61f}, {-41.0f, 22.9f}};
    for (const PagePoint& by : moves) {
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            doc.ObjectTable[i].x += by.x;
            doc.ObjectTable[i].y += by.y;
        }
        show_page_changes(data.view, doc.SelectedObject);
        const auto fresh = std::make_unique<test::OwnedPage>();
        fresh->doc = doc;
        fresh->ed = ed;
        test::render(fresh->doc, fresh->ed, fresh->image, fresh->work, doc.CurrentPage, doc.SelectedObject);
        const std::vector<RecordInk>& kept = page_image.ink.records;
        const std::vector<RecordInk>& measured = fresh->image.ink.records;
        ASSERT_EQ(kept.size(), measured.size());
        for (std::size_t i = 1; i < kept.size(); ++i) {
            const PixelBox& is = measured[i].box;
            const PixelBox& box = kept[i].box;
            const bool covered = is.width <= 0 || is.height <= 0 ||
                                 (box.x <= is.x && box.y <= is.y && is.x + is.width <= box.x + box.width &&
                                  is.y + is.height <= box.y + box.height);
            EXPECT_TRUE(covered) << "record " << i << " (" << text_of(doc.ObjectTable[i].type_word) << ") moved by "
                                 << by.x << ", " << by.y << " lies beyond its kept box";
        }
        free_page_image(fresh->image);
    }
    expect_as_whole_render("all_moved");
}

// Whoever writes a record, the next region render finds the change by itself and draws it where
// the record was and where it is now.
struct RecordChange {
    const char* name;
    const char* word;  // the kind of record changed
    void (*change)(ObjectRecord& r);
};

void PrintTo(const RecordChange& c, std::ostream* os)
{
    *os << c.name;
}

class ChangedRecord : public RegionRender, public ::testing::WithParamInterface<RecordChange> {};

TEST_P(ChangedRecord, IsDrawnAnewWithoutBeingNamed)
{
    const RecordChange& c = GetParam();
    build_crowded_page(doc);
    show_page(data.view, doc.SelectedObject);
    shown = {};
    c.change(doc.ObjectTable[first_of(doc, c.word)]);
    show_page_changes(data.view, doc.SelectedObject);
    EXPECT_EQ(shown.whole, 0);
    EXPECT_EQ(shown.parts, 1) << "the change was not noticed";
    EXPECT_LT(shown.largest_part, 0.5);
    expect_as_whole_render(std::string("changed_") + c.name);
}

const RecordChange RecordChanges[] = {
    {"moved", "elipse", [](ObjectRecord& r) { r.x += 30; }},
    {"turned", "rechteck", [](ObjectRecord& r) { r.angle += 40; }},
    {"scaled", "customshape", [](ObjectRecord& r) { r.scale *= 1.5f; }},
    {"sheared", "kreis", [](ObjectRecord& r) { r.shear_x += 0.5f; }},
    {"recoloured", "elipse", [](ObjectRecord& r) { r.fill_rgb = test::colour(0, 0, 0); }},
    {"thicker_line", "line", [](ObjectRecord& r) { r.line_width += 6; }},
    {"dashed", "kreis", [](ObjectRecord& r) { r.dash_style = 5; }},
    {"markers", "line", [](ObjectRecord& r) { r.start_marker = 5; }},
    {"text_content", "text", [](ObjectRecord& r) { set_text(r.text_content, "Another\ntext"); }},
    {"font_size", "text", [](ObjectRecord& r) { r.font_size += 8; }},
    {"font_name", "rechteck", [](ObjectRecord& r) { set_text(r.font_name, "Courier New"); }},
    {"cell_text", "kasten", [](ObjectRecord& r) { set_text(r.text_content, "Wider text of a cell"); }},
    {"point_list", "poly", [](ObjectRecord& r) { set_text(r.path, "0L 0_,40L 80_,90L 10_,"); }},
    {"deleted", "customshape", [](ObjectRecord& r) { r.deleted = 1; }},
    {"to_another_page", "elipse", [](ObjectRecord& r) { r.page = 2; }},
    {"kind", "kreis", [](ObjectRecord& r) { set_text(r.type_word, "rechteck"); }},
    {"picture_pixels", "bild",
     [](ObjectRecord& r) {
         r.fill_pixels = make_picture(r.fill_pixels->width(), r.fill_pixels->height(),
                                      PixelBuffer(r.fill_pixels->pixels().size(), 0xFF000000u));
     }},
    {"magnet_line", "magnetv", [](ObjectRecord& r) { r.x -= 200; }},
};

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, ChangedRecord, ::testing::ValuesIn(RecordChanges),
                         [](const ::testing::TestParamInfo<RecordChange>& p) { return std::string(p.param.name); });

// What every record depends on alike: when it changes, the whole page is drawn again.
TEST_F(RegionRender, ChangeOfWhatAllRecordsShowRendersTheWholePage)
{
    build_crowded_page(doc);
    const auto changes = std::vector<std::function<void()>>{
        [this] { ed.MouseActionMode = MouseAction::ScaleRotate; },
        [this] { set_text(doc.ObjectTable[0].unit, "cm"); },
        [this] { doc.PlainTextLines = true; },
        [this] { ed.HideRuler = true; },
    };
    for (const auto& change : changes) {
        show_page(data.view, doc.SelectedObject);
        shown = {};
        change();
        show_page_changes(data.view, doc.SelectedObject);
        EXPECT_EQ(shown.whole, 1);
        EXPECT_EQ(shown.parts, 0);
    }
    expect_as_whole_render("all_records");
}

// A new record, and records the table no longer holds ("New..." and a shorter document).
TEST_F(RegionRender, RecordsAddedAndGoneAreFound)
{
    build_crowded_page(doc);
    show_page(data.view, doc.SelectedObject);
    test::add_rectangle(doc, 200, 200, 90, 60).fill_kind = 1;
    shown = {};
    show_page_changes(data.view, doc.SelectedObject);
    EXPECT_EQ(shown.parts, 1);
    expect_as_whole_render("added");
    doc.ObjectCount -= 40;
    shown = {};
    show_page_changes(data.view, doc.SelectedObject);
    EXPECT_EQ(shown.parts, 1);
    expect_as_whole_render("gone");
}

}  // namespace
}  // namespace tivaro
