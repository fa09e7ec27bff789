// Text laid out once: a laid-out line shows the glyphs cairo's simple text calls show, at the
// same places to the bit, whatever the context's transformation and the line's start; and a page
// image that keeps its layouts shows every edit of a text (its content, font, size, box) as a page
// image that never drew it before does.

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "render/cairo_holders.h"
#include "render/program_fonts.h"
#include "render/render_page.h"
#include "render/text_layout.h"
#include "render/text_style.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

// One way to place a line: angle goes to cairo_rotate, shear and mirror fill the xy and xx entries
// of the matrix applied after the rotation, and x, y are the line's start in that transformed
// space.
struct Placement {
    const char* name;
    double angle;  // radians
    double shear;
    double mirror;  // 1 or -1
    double x, y;    // where the line starts
    int font_size;
};

// The fractional start puts glyph origins between pixels; the last case mirrors x (mirror -1) and
// shears it by 0.4 of y, so x' = -x + 0.4 y before the turn.
const Placement Placements[] = {
    {"upright", 0.0, 0.0, 1.0, 10.0, 30.0, 12},
    {"fractional_start", 0.0, 0.0, 1.0, 10.37, 30.71, 9},
    {"turned", 0.52, 0.0, 1.0, -20.25, 4.5, 15},
    {"sheared_mirrored", 0.0, 0.4, -1.0, 33.3, -2.6, 31},
};

std::vector<std::uint8_t> pixels_of(cairo_surface_t* surface)
{
    // Flushing first makes cairo's pending drawing reach the data. The copy is stride times height
    // bytes, so row padding is included and two surfaces made alike compare byte for byte.
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    return {data, data + static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                             static_cast<std::size_t>(cairo_image_surface_get_height(surface))};
}

// A context over a fresh white image, its space placed as a text frame's would be.
ContextHolder placed_context(cairo_surface_t* surface, const Placement& p)
{
    ContextHolder cr(cairo_create(surface));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    // The order is translate, then rotate, then the shear matrix; both contexts of a test are
    // built by this one function so their transformations are identical.
    cairo_translate(cr.get(), 150, 100);
    cairo_rotate(cr.get(), p.angle);
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, p.mirror, 0, p.shear, 1, 0, 0);
    cairo_transform(cr.get(), &shear);
    // The dark blue source is set last, so every glyph in both images is drawn in it.
    cairo_set_source_rgb(cr.get(), 0, 0, 0.4);
    return cr;
}

// The text has a numbered first line (bullet_style 0), straight quotes turned by quote_style 1 and
// Latin-1 bytes, so the laid-out lines differ from the stored bytes. Its trailing newline gives a
// third, empty line, which the tests count.
class LaidOutLineTest : public ::testing::TestWithParam<Placement> {
protected:
    void SetUp() override
    {
        ensure_program_fonts();
        set_text(record.font_name, "Georgia");
        set_text(record.text_content, "1. \"Gr\xFC\xDF"
                                      "e\" an alle\nzweite Zeile, etwas l\xE4nger\n");
        record.font_size = GetParam().font_size;
        record.bullet_style = 0;
        record.quote_style = 1;
    }

    ObjectRecord record{};
    std::unique_ptr<TextWorkArea> work = std::make_unique<TextWorkArea>();
};

TEST_P(LaidOutLineTest, ShowsWhatCairosSimpleTextShows)
{
    const Placement& p = GetParam();
    SurfaceHolder laid(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200));
    SurfaceHolder simple(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200));
    ContextHolder a = placed_context(laid.get(), p);
    ContextHolder b = placed_context(simple.get(), p);
    TextLayout scratch;
    const TextLayout& layout = lay_out_text(a.get(), record, 0, *work, nullptr, scratch);
    ASSERT_EQ(layout.lines.size(), 3u);
    // The simple calls on b only match if b has the record's face and size, as the layout used on
    // a.
    set_record_font(b.get(), record);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidOutLine& line = layout.lines[i];
        ASSERT_TRUE(line.drawable);
        // Line i starts i font sizes below the first, in the transformed space.
        const double y = p.y + static_cast<double>(i) * p.font_size;
        show_line(a.get(), line, p.x, y);
        cairo_move_to(b.get(), p.x, y);
        cairo_show_text(b.get(), line.utf8.c_str());
        double ax = 0;
        double ay = 0;
        double bx = 0;
        double by = 0;
        // After showing, both current points must be the same to the bit: show_line advances
        // exactly as cairo_show_text does.
        cairo_get_current_point(a.get(), &ax, &ay);
        cairo_get_current_point(b.get(), &bx, &by);
        EXPECT_EQ(ax, bx) << "line " << i;
        EXPECT_EQ(ay, by) << "line " << i;
        // The extents it was aligned by are those cairo measures.
        cairo_text_extents_t extents;
        cairo_text_extents(b.get(), line.utf8.c_str(), &extents);
        // Alignment uses these extents, so they must equal what cairo measures for the same UTF-8
        // text.
        EXPECT_NEAR(line.extents.width, extents.width, 1e-9) << "line " << i;
    }
    // Fails only when the third line has no text and the first line has no glyphs at once.
    EXPECT_FALSE(layout.lines[2].utf8.empty() && layout.lines[0].glyphs.empty());
    // The whole buffers are compared, padding included, so a single differing byte fails the case.
    EXPECT_TRUE(pixels_of(laid.get()) == pixels_of(simple.get())) << p.name;
    test::save_png(laid.get(), std::string("laid_out_line_") + p.name);
}

TEST_P(LaidOutLineTest, OutlinesAreThoseOfCairosTextPath)
{
    const Placement& p = GetParam();
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200));
    ContextHolder a = placed_context(surface.get(), p);
    // Both contexts share one surface: only their paths are read, nothing is filled.
    ContextHolder b = placed_context(surface.get(), p);
    TextLayout scratch;
    const TextLayout& layout = lay_out_text(a.get(), record, 0, *work, nullptr, scratch);
    set_record_font(b.get(), record);
    add_line_path(a.get(), layout.lines[0], p.x, p.y);
    cairo_move_to(b.get(), p.x, p.y);
    cairo_text_path(b.get(), layout.lines[0].utf8.c_str());
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> pa(cairo_copy_path(a.get()), cairo_path_destroy);
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> pb(cairo_copy_path(b.get()), cairo_path_destroy);
    ASSERT_EQ(pa->num_data, pb->num_data);
    ASSERT_GT(pa->num_data, 10);
    int differing = 0;
    // Each element's header gives its length in entries, the header included; entries 1 to length
    // - 1 are its points, so a move-to has one point and a curve three.
    for (int i = 0; i < pa->num_data; i += pa->data[i].header.length) {
        const cairo_path_data_t* ea = &pa->data[i];
        const cairo_path_data_t* eb = &pb->data[i];
        ASSERT_EQ(ea->header.type, eb->header.type) << "element " << i;
        ASSERT_EQ(ea->header.length, eb->header.length) << "element " << i;
        for (int k = 1; k < ea->header.length; ++k) {
            // Points are compared exactly; any difference at all is counted.
            differing += (ea[k].point.x != eb[k].point.x || ea[k].point.y != eb[k].point.y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Placements, LaidOutLineTest, ::testing::ValuesIn(Placements),
                         [](const ::testing::TestParamInfo<Placement>& p) { return std::string(p.param.name); });

// An edit of a text that the page image laid out before.
struct TextEdit {
    const char* name;
    void (*edit)(ObjectRecord& r);
};

// Each edit is applied to every object on the page, so the frame, the outlined text and the cell
// are all changed by it.
const TextEdit TextEdits[] = {
    {"content", [](ObjectRecord& r) { set_text(r.text_content, "Neuer Text\nin zwei Zeilen"); }},
    {"font", [](ObjectRecord& r) { set_text(r.font_name, "Courier New"); }},
    {"size", [](ObjectRecord& r) { r.font_size = 22; }},
    {"bold", [](ObjectRecord& r) { r.font_weight = 1; }},
    {"frame_width", [](ObjectRecord& r) { r.extent_x -= 60; }},
    {"bullets", [](ObjectRecord& r) { r.bullet_style = 2; }},
    {"quotes", [](ObjectRecord& r) { r.quote_style = 2; }},
    {"turned", [](ObjectRecord& r) { r.angle = 15; }},
};

class EditedText : public test::PageHarness, public ::testing::TestWithParam<TextEdit> {
protected:
    // A text frame (right-aligned, so that a narrower frame moves its lines), an outlined text and
    // a table cell, each with a text of three lines.
    void build()
    {
        reset_document();
        // Right alignment makes the frame_width edit move the frame's lines, not just its clip.
        ObjectRecord& frame = add_rectangle(40, 60, 260, 90);
        frame.text_align = 1;
        set_text(frame.text_content, "1. Erste Zeile\n\"Zitat\" zwei\ndrei");
        frame.font_size = 14;
        ObjectRecord& outline = add_object("text");
        outline.x = 40;
        outline.y = 200;
        outline.extent_x = 400;
        outline.extent_y = 120;
        outline.font_size = 30;
        outline.fill_kind = 1;
        outline.fill_rgb = test::colour(200, 40, 40);
        set_text(outline.text_content, "Gro\xDF\nund \"klein\"");
        // The cell takes its size from scale, width and height, with its text aligned by value 2.
        ObjectRecord& cell = add_object("1+kasten");
        cell.x = 60;
        cell.y = 400;
        cell.font_size = 12;
        cell.scale = 12;
        cell.width = 20;
        cell.height = 4;
        cell.text_align = 2;
        set_text(cell.text_content, "Zelle\n2. Zeile\n\"drei\"");
    }
};

TEST_P(EditedText, ShowsTheNewTextAsAFreshPageImageDoes)
{
    const TextEdit& e = GetParam();
    build();
    render();
    // The pixels are copied before the edit, since the next render rewrites page_image.
    const std::vector<std::uint8_t> before = page_image.pixels;
    // Objects are numbered from 1 to ObjectCount inclusive.
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        e.edit(doc.ObjectTable[i]);
    }
    render();
    // Without a visible change the comparison with a fresh page below could pass even if the page
    // kept drawing the old layouts.
    EXPECT_NE(page_image.pixels, before) << "the edit shows nowhere";
    test::save_page_png(page_image, std::string("edited_text_") + e.name);

    // The fresh page is given the edited document and editor state and renders with its own work
    // area, which has laid out none of these texts. Equal pixels mean the kept page image redrew
    // each edit as if it were new.
    const auto fresh = std::make_unique<test::OwnedPage>();
    fresh->doc = doc;
    fresh->ed = ed;
    test::render(fresh->doc, fresh->ed, fresh->image, fresh->work);
    EXPECT_TRUE(fresh->image.pixels == page_image.pixels) << e.name;
    free_page_image(fresh->image);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, EditedText, ::testing::ValuesIn(TextEdits),
                         [](const ::testing::TestParamInfo<TextEdit>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tivaro
