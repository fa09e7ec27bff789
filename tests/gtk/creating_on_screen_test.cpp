// A new user creates objects in the real program on real windows: a rectangle chosen from the
// "Add" menu and dragged out on the canvas, a polyline entered by clicks and ended with the
// polyline window's "Create" button, and a picture picked in the real file chooser. Each is
// checked in the document and on the page as a person sees it, at 100 % zoom.

#include <array>
#include <string>
#include <utility>

#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "canvas/placement.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

using test::ink_box;
using test::ink_near;
using test::OpaqueWhite;
using test::page_pixel;

// No ink at all within two pixels of a page point.
bool blank_near(const PageImage& page_image, int x, int y)
{
    return ink_box(page_image, x - 2, y - 2, x + 3, y + 3, 250).empty();
}

GtkWidget* create_button(const Gadgets& g)
{
    return g.polyline.CreatePolylineButton ? gtk::widget_of(*g.polyline.CreatePolylineButton) : nullptr;
}

GtkWidget* settings_window(const Gadgets& g)
{
    return g.settings.SettingsWindow ? gtk::widget_of(*g.settings.SettingsWindow) : nullptr;
}

const ObjectRecord& newest(const Document& doc)
{
    return doc.ObjectTable[static_cast<std::size_t>(doc.ObjectCount)];
}

using CreatingOnScreen = ProgramOnScreen;

TEST_F(CreatingOnScreen, RectangleChosenFromTheMenuIsDraggedOutOnThePage)
{
    choose_menu("Add", "Rectangle...");
    then([this] { return doc.ObjectCount == 1 && ed.PendingPlacement; },
         [this] { EXPECT_STREQ(newest(doc).type_word, "rechteck"); });
    // Top-left corner at (100, 150), let go 200 points right and 100 down.
    drag_on_page(100, 150, 300, 250);
    then([this] { return !ed.PendingPlacement; },
         [this] {
             const ObjectRecord& r = newest(doc);
             EXPECT_EQ(doc.ObjectCount, 1);
             EXPECT_STREQ(r.type_word, "rechteck");
             EXPECT_FLOAT_EQ(r.x, 100.0f);
             EXPECT_FLOAT_EQ(r.y, 150.0f);
             EXPECT_FLOAT_EQ(r.extent_x, 200.0f);
             EXPECT_FLOAT_EQ(r.extent_y, 100.0f);
             EXPECT_EQ(r.page, 1);
             EXPECT_EQ(doc.SelectedObject, 1) << "the new rectangle is selected once it is placed";
             // Its outline on all four sides, nothing filled in, the white page around it.
             for (const auto& [x, y] : {std::pair{150, 150}, {250, 250}, {100, 175}, {300, 225}})
                 EXPECT_TRUE(ink_near(page_image, x, y)) << "no outline at (" << x << ", " << y << ")";
             EXPECT_EQ(page_pixel(page_image, 150, 200), OpaqueWhite);
             EXPECT_EQ(page_pixel(page_image, 200, 120), OpaqueWhite);
             EXPECT_EQ(page_pixel(page_image, 330, 200), OpaqueWhite);
         });
    screenshot("creating_rectangle_dragged_out");
    quit();
    EXPECT_EQ(run(), 1);
}

// The five vertices, a shallow zigzag across the page: the third and the fifth fall on the
// bubble that the click before them left.
constexpr std::array<std::pair<int, int>, 5> Zigzag = {{{100, 350}, {200, 300}, {300, 350}, {400, 300}, {500, 350}}};

TEST_F(CreatingOnScreen, PolylineEnteredByFiveClicksAndCreated)
{
    // The help bubbles switched on in the settings, as a new user wanting guidance would: each
    // one is shown where the last vertex was clicked, and the next click may land on it.
    choose_menu("Settings", "Preferences...");
    then([this] { return shown(settings_window(g)); }, [this] { click(gtk::widget_of(*g.settings.BubblesCheckmark)); });
    then([this] { return !ed.HideBubbles; }, [this] { click(gtk::widget_of(*g.settings.SettingsUseButton)); });
    then([this] { return !shown(settings_window(g)); }, [] {});
    choose_menu("Add", "Polyline...");
    then([this] { return shown(polyline_window(g)) && doc.ObjectCount == 1; },
         [this] {
             EXPECT_STREQ(newest(doc).type_word, "poly");
             EXPECT_STREQ(newest(doc).path, "0L 0-,");
             EXPECT_FALSE(gtk_widget_is_sensitive(create_button(g))) << "nothing to create yet";
         });
    for (int i = 0; i < static_cast<int>(Zigzag.size()); ++i) {
        const auto [x, y] = Zigzag[static_cast<std::size_t>(i)];
        click_on_page(static_cast<float>(x), static_cast<float>(y));
        then([this, i] { return ed.PolylinePointCount == i + 1; },
             [this, i] {
                 // "Create" is offered from the second vertex on.
                 EXPECT_EQ(gtk_widget_is_sensitive(create_button(g)), i >= 1) << "after vertex " << i + 1;
             });
    }
    then([this] {
        EXPECT_STREQ(newest(doc).path, "100L 350_,200L 300_,300L 350_,400L 300_,500L 350_,");
        EXPECT_TRUE(ed.PendingPlacement) << "the entry waits for \"Create\"";
    });
    then(settled(), [] { EXPECT_FALSE(save_screen("creating_polyline_screen").empty()); });
    screenshot("creating_polyline_five_vertices");
    then([this] { return gtk_widget_is_sensitive(create_button(g)); }, [this] { click(create_button(g)); });
    then([this] { return !ed.PendingPlacement; },
         [this] {
             const ObjectRecord& r = newest(doc);
             EXPECT_EQ(doc.ObjectCount, 1);
             EXPECT_STREQ(r.path, "100L 350_,200L 300_,300L 350_,400L 300_,500L 350_,");
             // The box of the vertices.
             EXPECT_FLOAT_EQ(r.x, 100.0f);
             EXPECT_FLOAT_EQ(r.y, 300.0f);
             EXPECT_FLOAT_EQ(r.width, 400.0f);
             EXPECT_FLOAT_EQ(r.height, 50.0f);
             EXPECT_EQ(doc.SelectedObject, 1);
             EXPECT_FALSE(shown(polyline_window(g))) << "\"Create\" closes the polyline window";
             // The four segments drawn, through their middles; nothing between the zigzag's teeth.
             for (std::size_t i = 0; i + 1 < Zigzag.size(); ++i) {
                 const int mx = (Zigzag[i].first + Zigzag[i + 1].first) / 2;
                 const int my = (Zigzag[i].second + Zigzag[i + 1].second) / 2;
                 EXPECT_TRUE(ink_near(page_image, mx, my)) << "no segment through (" << mx << ", " << my << ")";
             }
             EXPECT_TRUE(blank_near(page_image, 200, 340));
             EXPECT_TRUE(blank_near(page_image, 300, 310));
             EXPECT_TRUE(blank_near(page_image, 300, 200));
         });
    screenshot("creating_polyline_created");
    quit();
    EXPECT_EQ(run(), 1);
}

TEST_F(CreatingOnScreen, PictureChosenInTheFileChooserIsOnThePage)
{
    const std::string picture = test::write_plain_png(fresh_folder("pictures") / "sea.png", 160, 120, 0.1, 0.3, 0.8);
    choose_menu("Add", "PIcture...");
    then([] { return file_chooser_on_screen() != nullptr; }, [] {});
    screenshot("creating_picture_file_chooser", file_chooser_on_screen);
    choose_file(picture);
    then([this] { return doc.ObjectCount == 1; },
         [this, picture] {
             const ObjectRecord& r = newest(doc);
             EXPECT_STREQ(r.type_word, "bild");
             EXPECT_EQ(std::string(r.fill_picture), picture);
             EXPECT_EQ(r.page, 1);
             EXPECT_FLOAT_EQ(r.fill_pixels_w, 160.0f);
             EXPECT_FLOAT_EQ(r.fill_pixels_h, 120.0f);
             // Two thirds of the 595 x 842 page wide, centred, in the picture's proportions.
             EXPECT_NEAR(r.extent_x, 396.667f, 0.01f);
             EXPECT_NEAR(r.extent_y, 297.5f, 0.01f);
             EXPECT_NEAR(r.x, 99.167f, 0.01f);
             EXPECT_NEAR(r.y, 272.25f, 0.01f);
             const test::Rgba sea{26, 77, 204, 255};
             for (const auto& [x, y] : {std::pair{297, 421}, {110, 285}, {485, 560}})
                 EXPECT_TRUE(test::near(page_pixel(page_image, x, y), sea, 3))
                     << "(" << x << ", " << y << ") " << ::testing::PrintToString(page_pixel(page_image, x, y));
             EXPECT_EQ(page_pixel(page_image, 90, 421), OpaqueWhite);
             EXPECT_EQ(page_pixel(page_image, 297, 262), OpaqueWhite);
             EXPECT_EQ(page_pixel(page_image, 297, 580), OpaqueWhite);
         });
    screenshot("creating_picture_inserted");
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
