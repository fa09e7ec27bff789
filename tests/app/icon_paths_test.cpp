#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "app/start_up/icon_paths.h"
#include "platform/sys/paths.h"
#include "render/cairo_holders.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

TEST(IconPaths, JoinTheProgramDirectoryPicsAndTheFileName)
{
    build_icon_paths("/opt/tivaro");
    EXPECT_EQ(IconPaths[0], "/opt/tivaro/pics/move.png");
    EXPECT_EQ(IconPaths[31], "/opt/tivaro/pics/pages/a4.png");
    EXPECT_EQ(IconPaths[55], "/opt/tivaro/pics/symbol/rectangle-callout.png");
    EXPECT_EQ(IconPaths[77], "/opt/tivaro/pics/line/line_7.png");
}

TEST(IconPaths, AreNeverCutHoweverLongTheProgramDirectory)
{
    // Far past the 150 bytes a path once had to fit in.
    const std::string dir = "/home/user/" + std::string(300, 'd') + "/Tivaro";
    build_icon_paths(dir);
    for (int slot = 0; slot < IconCount; ++slot) {
        const std::string& path = IconPaths[static_cast<std::size_t>(slot)];
        EXPECT_EQ(path, dir + "/pics/" + IconFileNames[static_cast<std::size_t>(slot)]);
    }
}

// The icons the build drew beside the test programs, in the program directory.
class BuiltIcons : public ::testing::Test {
protected:
    void SetUp() override { build_icon_paths(program_directory()); }

    static SurfaceHolder load(int slot)
    {
        return SurfaceHolder(cairo_image_surface_create_from_png(IconPaths[static_cast<std::size_t>(slot)].c_str()));
    }
};

// How many pixels of a surface are not transparent.
int inked_pixels(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test::pixel_at(surface, x, y).a > 64) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(BuiltIcons, EverySlotIsAReadablePngOfItsSizeWithSomethingOnIt)
{
    for (int slot = 0; slot < IconCount; ++slot) {
        SCOPED_TRACE(IconPaths[static_cast<std::size_t>(slot)]);
        const SurfaceHolder icon = load(slot);
        ASSERT_EQ(cairo_surface_status(icon.get()), CAIRO_STATUS_SUCCESS);
        const IconPixelSize size = icon_pixel_size(slot);
        EXPECT_EQ(cairo_image_surface_get_width(icon.get()), size.width);
        EXPECT_EQ(cairo_image_surface_get_height(icon.get()), size.height);
        const int ink = inked_pixels(icon.get(), 0, 0, size.width, size.height);
        EXPECT_GT(ink, 30);
        // A transparent background around the drawing, not a filled square.
        EXPECT_LT(ink, size.width * size.height * 9 / 10);
    }
}

// The two ends of a marker icon: the marker makes one end heavier than the other.
TEST_F(BuiltIcons, MarkerIconsShowTheirMarkerAtTheirOwnEnd)
{
    struct Case {
        int slot;
        bool at_start;
    };
    const Case cases[] = {{60, true},  {61, false}, {62, true},  {63, false}, {64, true},
                          {65, false}, {66, true},  {67, false}, {69, true},  {70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(IconFileNames[static_cast<std::size_t>(c.slot)]);
        const SurfaceHolder icon = load(c.slot);
        ASSERT_EQ(cairo_surface_status(icon.get()), CAIRO_STATUS_SUCCESS);
        const int h = cairo_image_surface_get_height(icon.get());
        const int w = cairo_image_surface_get_width(icon.get());
        const int left = inked_pixels(icon.get(), 0, 0, w / 4, h);
        const int right = inked_pixels(icon.get(), w - w / 4, 0, w, h);
        if (c.at_start) {
            EXPECT_GT(left, right + 4);
        } else {
            EXPECT_GT(right, left + 4);
        }
    }
    // Without a marker both ends look alike.
    const SurfaceHolder nothing = load(68);
    const int w = cairo_image_surface_get_width(nothing.get());
    const int h = cairo_image_surface_get_height(nothing.get());
    EXPECT_EQ(inked_pixels(nothing.get(), 0, 0, w / 4, h), inked_pixels(nothing.get(), w - w / 4, 0, w, h));
}

// Along the sample line, a solid style is one stroke and each dash style breaks it up in its own
// rhythm: line_1 solid, then the files of the styles 6, 1, 4, 5, 2 and 3.
TEST_F(BuiltIcons, DashIconsShowTheirOwnPattern)
{
    auto strokes_along_line = [](cairo_surface_t* icon) {
        const int w = cairo_image_surface_get_width(icon);
        const int y = cairo_image_surface_get_height(icon) / 2;
        int strokes = 0;
        bool inside = false;
        for (int x = 0; x < w; ++x) {
            const bool ink = test::pixel_at(icon, x, y).a > 128;
            strokes += (ink && !inside) ? 1 : 0;
            inside = ink;
        }
        return strokes;
    };
    struct Case {
        int slot;
        int strokes;  // whole or cut dashes on the 52-pixel sample line
    };
    // Patterns on, off: style 1 2,2; 2 5,2; 3 10,5; 4 10,10; 5 20,20; 6 15,2,5,2.
    const Case cases[] = {{71, 1}, {72, 5}, {73, 13}, {74, 3}, {75, 2}, {76, 8}, {77, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(IconFileNames[static_cast<std::size_t>(c.slot)]);
        const SurfaceHolder icon = load(c.slot);
        ASSERT_EQ(cairo_surface_status(icon.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(strokes_along_line(icon.get()), c.strokes);
    }
}

// One picture of every icon with its slot number, as shown and twice as large, for a person to
// look at.
TEST_F(BuiltIcons, ContactSheet)
{
    constexpr int Columns = 8;
    constexpr int CellW = 210;
    constexpr int CellH = 80;
    constexpr int Rows = (IconCount + Columns - 1) / Columns;
    const SurfaceHolder sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Columns * CellW, Rows * CellH));
    const ContextHolder cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.93);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 9.0);
    for (int slot = 0; slot < IconCount; ++slot) {
        const double x = (slot % Columns) * CellW + 4.0;
        const int row = slot / Columns;
        const double y = row * CellH + 4.0;
        const SurfaceHolder icon = load(slot);
        ASSERT_EQ(cairo_surface_status(icon.get()), CAIRO_STATUS_SUCCESS);
        const double iw = cairo_image_surface_get_width(icon.get());
        cairo_set_source_surface(cr.get(), icon.get(), x, y);
        cairo_paint(cr.get());
        cairo_save(cr.get());
        cairo_translate(cr.get(), x + iw + 6.0, y);
        cairo_scale(cr.get(), 2.0, 2.0);
        cairo_set_source_surface(cr.get(), icon.get(), 0.0, 0.0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        const std::string name = std::to_string(slot) + " " + IconFileNames[static_cast<std::size_t>(slot)];
        cairo_set_source_rgb(cr.get(), 0.2, 0.2, 0.2);
        cairo_move_to(cr.get(), x, y + CellH - 12.0);
        cairo_show_text(cr.get(), name.c_str());
    }
    const auto path = test::save_png(sheet.get(), "icons_contact_sheet");
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tivaro
