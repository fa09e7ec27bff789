// The real program as a new user meets it: two objects drawn with the "Add" menu and the mouse,
// "Export..." with PDF chosen in the export window and a name typed into the real file chooser;
// the written PDF, rendered by pdftoppm, shows both objects where they were drawn.

#include <cairo.h>
#include <glib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/type_words.h"
#include "platform/gui/choice.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;

// The pop-up list of a cycle once it is on screen: the menu attached to the cycle's widget.
GtkWidget* shown_cycle_menu(GtkWidget* cycle)
{
    GtkWidget* found = nullptr;
    find_toplevel_where([&](GtkWidget* top) {
        GtkWidget* menu = gtk_widget_get_mapped(top) ? find_first(top, GTK_TYPE_MENU) : nullptr;
        if (menu && gtk_widget_get_mapped(menu) && gtk_menu_get_attach_widget(GTK_MENU(menu)) == cycle)
            found = menu;
        return found != nullptr;
    });
    return found;
}

// The menu item of a cycle's pop-up list that shows entry.
GtkWidget* cycle_item(GtkWidget* menu, const Cycle& cycle, const std::string& entry)
{
    const std::vector<std::string>& entries = cycle.entries();
    std::size_t index = 0;
    while (index < entries.size() && entries[index] != entry)
        ++index;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GList* nth = g_list_nth(items, static_cast<guint>(index));
    GtkWidget* item = nth ? GTK_WIDGET(nth->data) : nullptr;
    g_list_free(items);
    return item;
}

// A page of a PDF as pixels: pdftoppm at 72 dots an inch, so that one pixel is one point.
struct RenderedPdf {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
    std::string errors;
};

RenderedPdf render_pdf_page(const fs::path& pdf, int page, const fs::path& png_prefix)
{
    const std::string page_text = std::to_string(page);
    // An argument vector: the file name is never read by a shell.
    std::vector<std::string> arguments = {"pdftoppm", "-png", "-r",      "72",         "-singlefile",      "-f",
                                          page_text,  "-l",   page_text, pdf.string(), png_prefix.string()};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    RenderedPdf rendered;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &err, &status,
                      &error)) {
        rendered.errors = error->message;
        g_error_free(error);
        return rendered;
    }
    rendered.errors = err ? err : "";
    g_free(err);
    if (!g_spawn_check_wait_status(status, nullptr))
        return rendered;
    const std::string png = png_prefix.string() + ".png";
    rendered.surface.reset(cairo_image_surface_create_from_png(png.c_str()));
    if (cairo_surface_status(rendered.surface.get()) != CAIRO_STATUS_SUCCESS) {
        rendered.errors += "no PNG at " + png;
        rendered.surface.reset();
    }
    return rendered;
}

bool dark(const test::Rgba& p)
{
    return p.r < 100 && p.g < 100 && p.b < 100;
}

// A dark pixel within a few pixels of (x, y): an outline where the object's edge is.
bool ink_near(cairo_surface_t* surface, int x, int y)
{
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (dark(test::pixel_at(surface, x + dx, y + dy)))
                return true;
    return false;
}

using ExportOnScreen = ProgramOnScreen;

TEST_F(ExportOnScreen, TwoObjectsDrawnAndExportedAsPdfAreOnItsPage)
{
    const fs::path out = fresh_folder("export");
    // The user types the name without an extension: PDF adds ".pdf".
    const fs::path typed = out / "two objects";
    const fs::path pdf = out / "two objects.pdf";

    choose_menu("Add", "Rectangle...");
    then([this] { return doc.ObjectCount == 1 && ed.PendingPlacement; }, [] {});
    drag_on_page(100, 100, 250, 200);
    then([this] { return !ed.PendingPlacement; },
         [this] {
             const ObjectRecord& r = doc.ObjectTable[1];
             EXPECT_TRUE(has_type(r, type_words::Rectangle)) << r.type_word;
             EXPECT_NEAR(r.x, 100, 2);
             EXPECT_NEAR(r.y, 100, 2);
             EXPECT_NEAR(r.extent_x, 150, 2);
             EXPECT_NEAR(r.extent_y, 100, 2);
         });
    choose_menu("Add", "Circle...");
    then([this] { return doc.ObjectCount == 2 && ed.PendingPlacement; }, [] {});
    drag_on_page(300, 300, 400, 400);
    then([this] { return !ed.PendingPlacement; },
         [this] {
             const ObjectRecord& c = doc.ObjectTable[2];
             EXPECT_TRUE(has_type(c, type_words::Circle)) << c.type_word;
             EXPECT_NEAR(c.extent_x, 100, 2);
         });
    screenshot("export_two_objects_drawn");

    choose_menu("Project", "Export...");
    then([this] { return shown(gtk::widget_of(*g.output.ExportWindow)); },
         [this] {
             focus_window(gtk::widget_of(*g.output.ExportWindow));
             click(gtk::widget_of(*g.output.ExportFormatCycle));
         });
    then([this] { return shown_cycle_menu(gtk::widget_of(*g.output.ExportFormatCycle)) != nullptr; },
         [this] {
             GtkWidget* menu = shown_cycle_menu(gtk::widget_of(*g.output.ExportFormatCycle));
             click(cycle_item(menu, *g.output.ExportFormatCycle, "PDF"));
         });
    then([this] { return shown_cycle_menu(gtk::widget_of(*g.output.ExportFormatCycle)) == nullptr; },
         [this] { EXPECT_EQ(g.output.ExportFormatCycle->active_text(), "PDF"); });
    screenshot("export_window", [this] { return gtk::widget_of(*g.output.ExportWindow); });
    then([this] { click(gtk::widget_of(*g.output.ExportStartButton)); });
    choose_file(typed.string());
    then([this, pdf] { return fs::exists(pdf) && !shown(gtk::widget_of(*g.output.ExportWindow)); },
         [out, pdf] {
             EXPECT_FALSE(fs::exists(out / "two objects")) << "the name without its extension";
             const RenderedPdf page =
                 render_pdf_page(pdf, 1, fs::path(TIVARO_TEST_OUTPUT_DIR) / "export_two_objects_pdf");
             ASSERT_TRUE(page.surface) << page.errors;
             cairo_surface_t* s = page.surface.get();
             // An A4 page, the rectangle's four edges and the circle's left, right, top and bottom.
             EXPECT_EQ(cairo_image_surface_get_width(s), 595);
             EXPECT_EQ(cairo_image_surface_get_height(s), 842);
             for (auto [x, y] : {std::pair{175, 100},
                                 {175, 200},
                                 {100, 150},
                                 {250, 150},
                                 {300, 350},
                                 {400, 350},
                                 {350, 300},
                                 {350, 400}})
                 EXPECT_TRUE(ink_near(s, x, y)) << "no outline at " << x << ", " << y;
             // Inside and between them the paper is white.
             for (auto [x, y] : {std::pair{175, 150}, {350, 350}, {280, 250}, {500, 700}})
                 EXPECT_EQ(test::pixel_at(s, x, y), test::OpaqueWhite) << x << ", " << y;
         });
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
