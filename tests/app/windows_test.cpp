// The built GUI: every window with its title, place and window gadgets, every gadget with its
// kind, label, range, entries, default, persistence ID and short help.

#include <map>
#include <regex>
#include <set>

#include "app/commands/requester_folders.h"
#include "app/start_up/catalog.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/localize_gui.h"
#include "gui_fixture.h"
#include "platform/gui/text.h"
#include "platform/sys/catalog_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"

namespace tivaro::app_testing {
namespace {

using Windows = GuiTest;

TEST_F(Windows, TheApplicationHasItsTextsAndSeventeenClosedWindowsInOrder)
{
    // The global App pointer in the gadget table must be the very application the fixture owns;
    // DisposingTheApplicationClearsItsGlobals shows it goes back to null when that application is
    // destroyed.
    EXPECT_EQ(g.main.App, app.get());
    EXPECT_EQ(app->get_text(gui::Attr::Title), "Tivaro");
    EXPECT_EQ(app->base_name(), "Tivaro");
    EXPECT_EQ(app->get_text(gui::Attr::Description),
              "Tivaro creates PDF/EPS/SVG/PNG\nfrom Vectorgrafic,OpenOfficeDraw,\nWord-Docs or SVG-Clipart..");
    EXPECT_TRUE(std::regex_match(app->get_text(gui::Attr::Version),
                                 std::regex(R"(\$VER: Tivaro \d+\.\d+ \(\d\d\.\d\d\.\d{4}\))")))
        << app->get_text(gui::Attr::Version);
    EXPECT_FALSE(app->get_text(gui::Attr::Copyright).empty());
    EXPECT_FALSE(app->get_text(gui::Attr::Author).empty());

    // Vector equality compares element by element, so this list fixes both the count and the
    // order. Adding or moving a window changes this test as well as the cases in the test below,
    // which cover every window here except the About window.
    const std::vector<gui::Window*> expected = {
        g.main.MainWindow,           g.object_palette.ObjectWindow, g.tools.ToolsWindow,     g.output.AboutWindow,
        g.output.ExportWindow,       g.output.PrintWindow,          g.size.SizeWindow,       g.polyline.PolylineWindow,
        g.shapes.ShapeChooserWindow, g.attribute.AttributeWindow,   g.info.MetaWindow,       g.info.MoveToPageWindow,
        g.info.ProgressWindow,       g.settings.SettingsWindow,     g.text.FontBufferWindow, g.text.TableWindow,
        g.text.TextEditorWindow,
    };
    EXPECT_EQ(app->windows(), expected);
    // Each window must be built closed, and the title streamed into the failure names the one that
    // was left open.
    for (gui::Window* window : app->windows()) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->is_open()) << window->title();
    }
}

// Each row pairs a window with its expected title, its left and top position attributes, and its
// drag bar, close, depth and size gadgets. Positions are read back through get_int and compared
// with the position constants, so a window given a fixed pixel place fails here.
TEST_F(Windows, EachWindowHasItsTitlePlaceAndWindowGadgets)
{
    // The main window where the desktop puts it; every other window is a tool window of it,
    // opened the first time beside it.
    constexpr auto Default = gui::PositionDefault;
    // Every window except the main one is expected to carry this value for both Left and Top.
    constexpr auto Beside = gui::PositionBesideOwner;
    // drag, close, depth and size are compared with 0 or 1 read through get_int, because true
    // promotes to 1 and false to 0.
    struct Case {
        gui::Window* window;
        const char* title;
        std::int64_t left, top;
        bool drag, close, depth, size;
    };
    // The About window has no row here; its only check in this test is the window ID compared
    // below.
    const Case cases[] = {
        {g.main.MainWindow, "Tivaro", Default, Default, true, true, true, true},
        {g.object_palette.ObjectWindow, "Object", Beside, Beside, true, true, true, false},
        {g.tools.ToolsWindow, "Tools", Beside, Beside, true, true, true, false},
        {g.output.ExportWindow, "Export", Beside, Beside, true, true, false, false},
        {g.output.PrintWindow, "Print", Beside, Beside, true, true, false, false},
        {g.size.SizeWindow, "Size", Beside, Beside, true, true, true, true},
        {g.polyline.PolylineWindow, "Polyline", Beside, Beside, true, true, false, false},
        {g.shapes.ShapeChooserWindow, "Customshape", Beside, Beside, true, true, false, false},
        {g.attribute.AttributeWindow, "Attribute", Beside, Beside, true, true, true, true},
        {g.info.MetaWindow, "Meta", Beside, Beside, true, true, false, true},
        // Its title shown, so that the user knows what the number is for.
        {g.info.MoveToPageWindow, "Move to Page", Beside, Beside, true, false, false, false},
        {g.info.ProgressWindow, "Gauge", Beside, Beside, true, true, true, true},
        {g.settings.SettingsWindow, "Settings", Beside, Beside, true, true, true, true},
        {g.text.FontBufferWindow, "Create fontbuffer...", Beside, Beside, true, true, true, true},
        {g.text.TableWindow, "Tabel...", Beside, Beside, true, true, false, false},
        {g.text.TextEditorWindow, "Texteditor", Beside, Beside, true, true, true, true},
    };
    // Every window except the main one is owned by the main window, which has no owner, and every
    // window, the main one included, has the main menu strip as its command menu.
    for (gui::Window* window : app->windows()) {
        EXPECT_EQ(window->owner(), window == g.main.MainWindow ? nullptr : g.main.MainWindow) << window->title();
        EXPECT_EQ(window->command_menu(), g.main.MainMenustrip) << window->title();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(c.window, nullptr);
        EXPECT_EQ(c.window->title(), c.title);
        EXPECT_EQ(c.window->get_int(gui::Attr::Left), c.left);
        EXPECT_EQ(c.window->get_int(gui::Attr::Top), c.top);
        // A bool on the right side is promoted to the int64 attribute value, so the gadget
        // attributes must be exactly 1 or 0, not just non-zero.
        EXPECT_EQ(c.window->get_int(gui::Attr::DragBar), c.drag);
        EXPECT_EQ(c.window->get_int(gui::Attr::CloseGadget), c.close);
        EXPECT_EQ(c.window->get_int(gui::Attr::DepthGadget), c.depth);
        EXPECT_EQ(c.window->get_int(gui::Attr::SizeGadget), c.size);
    }

    // Dropped files and the border scrollers of the scroll groups.
    EXPECT_EQ(g.main.MainWindow->get_int(gui::Attr::AppWindow), 1);
    // Only these two windows have right and bottom border scrollers; the scroll groups that set
    // UseWindowBorder, checked further down, live in them.
    for (gui::Window* window : {g.main.MainWindow, g.attribute.AttributeWindow}) {
        EXPECT_EQ(window->get_int(gui::Attr::BorderRight), 1);
        EXPECT_EQ(window->get_int(gui::Attr::BorderBottom), 1);
    }
    // Windows whose places are kept have IDs of their own.
    const std::uint32_t about = gui::make_window_id('A', 'B', 'O', 'U');
    EXPECT_EQ(g.output.AboutWindow->window_id(), about);
    const std::set<std::uint32_t> ids = {g.main.MainWindow->window_id(), g.attribute.AttributeWindow->window_id(),
                                         about};
    // Three entries in the set prove that the three IDs differ, and the next check proves that
    // none of them is zero.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains(0));
    EXPECT_EQ(g.polyline.PolylineWindow->get_text(gui::Attr::ShortHelp),
              "To create a polyline click on the paintarea,\n hold the button down and move the mouse.");
}

// Checks that the canvas is a fixed 595 by 842 area. These are also the defaults of the page width
// and height strings and the maximums of the object X and Y sliders checked further down.
TEST_F(Windows, TheMainWindowHoldsTheCanvasInItsScrollGroup)
{
    EXPECT_EQ(g.main.MainWindow->menu_strip(), g.main.MainMenustrip);
    ASSERT_NE(g.main.Canvas, nullptr);
    EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixWidth), 595);
    EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixHeight), 842);
    // The frame kind is an enum, so it is cast to the int64 that get_int returns before the two
    // are compared.
    EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::Text));
    EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::CycleChain), 1);
    EXPECT_EQ(g.main.Canvas->context_menu(), g.main.ContextMenu);
    EXPECT_EQ(g.main.Canvas->window(), g.main.MainWindow);

    // A scroll group on the window's border scrollers, around a virtual group of the canvas alone.
    EXPECT_EQ(g.main.CanvasScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
    // The scroll group scrolls its contents object, which must be virtual and hold the canvas as
    // its only child, so scrolling moves nothing but the canvas.
    const gui::Object* contents = g.main.CanvasScrollgroup->contents();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->get_int(gui::Attr::Virtual), 1);
    ASSERT_EQ(contents->children().size(), 1u);
    EXPECT_EQ(contents->children().front().get(), g.main.Canvas);

    // The toolbar, mouse action and zoom frames with their titles.
    const gui::Object* toolbar = g.main.ToolbarExportButton->parent();
    EXPECT_EQ(toolbar->get_text(gui::Attr::FrameTitle), "Document");
    EXPECT_EQ(g.main.MouseActionRadio->parent()->get_text(gui::Attr::FrameTitle), "Mouse\naction");
    EXPECT_EQ(g.main.ZoomPopup->parent()->get_text(gui::Attr::FrameTitle), "Zoom");
    // The radio's five entries, in order; active index 0 means the first entry, "M/S", is chosen
    // at start.
    EXPECT_EQ(g.main.MouseActionRadio->entries(), (std::vector<std::string>{"M/S", "M/R", "W.", "W/S", "W/R"}));
    EXPECT_EQ(g.main.MouseActionRadio->active(), 0);

    // The zoom pop-up: a remembered string and an empty list that rows cannot be picked in.
    EXPECT_EQ(g.main.ZoomPopup->string().contents(), "");
    // Persistence ID 1 is the lowest of the range 1 to 44 that
    // PersistenceIdsRunFromOneTo44EachOnce requires to be used exactly once each.
    EXPECT_EQ(g.main.ZoomPopup->string().persist_id(), 1);
    // The pop-up's object is the list view, and that list view's list is the global ZoomList, so
    // entries added to ZoomList show in the pop-up.
    EXPECT_EQ(&g.main.ZoomPopup->object(), g.main.ZoomListview);
    EXPECT_EQ(&g.main.ZoomListview->list(), g.main.ZoomList);
    EXPECT_EQ(g.main.ZoomListview->get_int(gui::Attr::ListInput), 0);
    EXPECT_EQ(g.main.ZoomList->count(), 0);

    // The page-number row.
    EXPECT_EQ(g.main.PagePreviousButton->image(), gui::BuiltinImage::ArrowLeft);
    EXPECT_EQ(g.main.PageNextButton->image(), gui::BuiltinImage::ArrowRight);
    EXPECT_EQ(g.main.PagePreviousButton->get_text(gui::Attr::ShortHelp), "Pagenumber - 1");
    EXPECT_EQ(g.main.PageNextButton->get_text(gui::Attr::ShortHelp), "Pagenumber + 1");
    EXPECT_EQ(g.main.PageNumberGadget->get_text(gui::Attr::ShortHelp), "Pagenumber");
    EXPECT_EQ(next_sibling(*g.main.PagePreviousButton), g.main.PageNumberGadget);
    EXPECT_EQ(next_sibling(*g.main.PageNumberGadget), g.main.PageNextButton);
}

TEST_F(Windows, ThePageNumberTakesAtMostThreeCharacters)
{
    g.main.MainWindow->open();
    // type returns how many characters the gadget took: four are typed and three are kept, so the
    // gadget holds at most three characters.
    EXPECT_EQ(driver->type(*g.main.PageNumberGadget, "1234"), 3);
    EXPECT_EQ(g.main.PageNumberGadget->contents(), "123");
    // The fixed-width text of three zeros sizes the gadget to three digits, which matches the
    // three characters it takes.
    EXPECT_EQ(g.main.PageNumberGadget->get_text(gui::Attr::FixWidthText), "000");
}

// button holds the address of a gadget pointer in the table; it is dereferenced in the loop, so
// each case reads the gadget stored there at that point.
struct PaletteCase {
    gui::PictureButton* const* button;
    const char* icon;
    const char* short_help;
    const char* label;
};

TEST_F(Windows, PaletteButtonsShowTheirIconsShortHelpAndLabels)
{
    // Each row gives the icon file under pics/, the short help and the label text shown beside the
    // button.
    const PaletteCase cases[] = {
        {&g.main.ToolbarExportButton, "Seite-ps.png", "Exportiert ein Dokument", "Export"},
        {&g.main.ToolbarPrintButton, "Seite-druck.png", "Druckt ein Dokument", "Print"},
        {&g.main.ToolbarSizeButton, "Seite-ausmass.png", "Größe der Zeichenoberfläche", "Size"},
        {&g.main.ToolbarObjectButton, "Seite-fix.png", "Objekte", "Obj."},
        {&g.main.ToolbarToolsButton, "util.png", "Werkzeug", "Tools"},
        {&g.object_palette.PictureToolButton, "Pic.png", "Pixelgrafik", "Pict."},
        {&g.object_palette.TextToolButton, "text-2.png", "Vektortext", "Text"},
        {&g.object_palette.MagnetVToolButton, "magnet-h.png", "Vertikale Magnetlinie", "V.Mag.L."},
        {&g.object_palette.MagnetHToolButton, "magnet-v.png", "Horizontale Magnetlinie", "H.Mag.L."},
        {&g.object_palette.TableToolButton, "tab.png", "Tabelle", "Tabel"},
        {&g.object_palette.LineToolButton, "Linie.png", "Linie", "Line"},
        {&g.object_palette.RectangleToolButton, "Rechteck.png", "Rechteck", "Rectangle"},
        {&g.object_palette.CircleToolButton, "Kreis.png", "Kreis", "Circle"},
        {&g.object_palette.PolylineToolButton, "Polylinie.png", "Polygon / Polyline", "Poly."},
        {&g.object_palette.CustomShapeToolButton, "pfeil.png", "Mathematisches Objekt", "C.Sh."},
        {&g.object_palette.EllipseToolButton, "Elipse.png", "Elipse", "Ellipsis"},
        {&g.object_palette.SvgToolButton, "svg.png", "SVG-Import", "SVG"},
        {&g.tools.ChangePictureButton, "Seite-color.png", "Auswählen einer anderen\nPixelgrafik", "Change"},
        {&g.tools.AttributeButton, "Seite-dir.png", "Attribute / Info", "Att."},
        {&g.tools.DeleteButton, "del.png", "Objekt löschen", "Delete"},
        {&g.tools.MoveToPageButton, "move-s.png", "Objekt auf die Seite x verschieben", "Move to"},
        {&g.tools.ColourButton, "color.png", "Attribute / Farbe", "Color"},
        {&g.tools.DuplicateButton, "duplicate.png", "Objekt duplizieren", "Dupli."},
        {&g.tools.LineStyleButton, "linestyle.png", "Attribute / Linienstil", "L.Style"},
        {&g.tools.EditTextButton, "edit.png", "Edit Text", "Edit.T."},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.label);
        const gui::PictureButton* button = *c.button;
        ASSERT_NE(button, nullptr);
        // Icon paths are absolute, built from the program directory plus "/pics/" and the file
        // name, so they do not depend on the working directory.
        EXPECT_EQ(button->path(), program_directory() + "/pics/" + c.icon);
        EXPECT_EQ(button->get_text(gui::Attr::ShortHelp), c.short_help);
        EXPECT_EQ(button->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::Button));
        // Each button's label is its next sibling in the layout and must be a Text object.
        const gui::Object* label = next_sibling(*button);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->kind(), gui::ObjectKind::Text);
        // The escape and the letter are written as two adjacent literals because "\x1bc" would be
        // read as one hex escape taking in the c.
        EXPECT_EQ(label->get_text(gui::Attr::Contents), std::string("\x1b"
                                                                    "c") +
                                                            c.label);
    }
    // The palettes' layout: twelve in one column; the tools two rows of four.
    EXPECT_EQ(g.object_palette.PictureToolButton->parent(), g.object_palette.SvgToolButton->parent());
    // Twenty-four children in the object palette's column are the twelve buttons and their twelve
    // labels.
    EXPECT_EQ(g.object_palette.PictureToolButton->parent()->children().size(), 24u);
    // The tool buttons are compared through their grandparents, which are the rows: Change and
    // Move to share one row, while Colour and Edit text share the other.
    EXPECT_EQ(g.tools.ChangePictureButton->parent()->parent(), g.tools.MoveToPageButton->parent()->parent());
    EXPECT_NE(g.tools.ChangePictureButton->parent()->parent(), g.tools.ColourButton->parent()->parent());
    EXPECT_EQ(g.tools.ColourButton->parent()->parent(), g.tools.EditTextButton->parent()->parent());
}

TEST_F(Windows, ChooserButtonsHaveNoFrameAndLightUpUnderThePointer)
{
    // As in the palette cases, each entry holds the address of a table slot; only the icon path is
    // checked, relative to pics/.
    const std::pair<gui::PictureButton* const*, const char*> cases[] = {
        {&g.size.PaperA1Button, "pages/a1.png"},
        {&g.size.PaperA6Button, "pages/a6.png"},
        {&g.size.PaperA1LandscapeButton, "pages/a1-r.png"},
        {&g.size.PaperA6LandscapeButton, "pages/a6-r.png"},
        {&g.size.Screen320Button, "pages/320.png"},
        {&g.size.Screen1280Button, "pages/1280.png"},
        {&g.shapes.ShapeStar4Button, "symbol/star4.png"},
        {&g.shapes.ShapeIsoscelesTriangleButton, "symbol/isocles-triangle.png"},
        {&g.shapes.ShapeCalloutButton, "symbol/rectangle-callout.png"},
        {&g.shapes.ShapeHeartButton, "symbol/heart.png"},
        {&g.attribute.linestyle.StartMarkerNoneButton, "append/nothing.png"},
        {&g.attribute.linestyle.StartMarkerCircleButton, "append/circle-l.png"},
        {&g.attribute.linestyle.StartMarkerSquareButton, "append/square-l.png"},
        {&g.attribute.linestyle.StartMarkerArrowButton, "append/arrow-l.png"},
        {&g.attribute.linestyle.StartMarkerDimensionButton, "append/line-l.png"},
        {&g.attribute.linestyle.StartMarkerDimensionArrowButton, "append/arrow_mas-l.png"},
        {&g.attribute.linestyle.DashStyle0Button, "line/line_1.png"},
        {&g.attribute.linestyle.DashStyle1Button, "line/line_3.png"},
        {&g.attribute.linestyle.DashStyle2Button, "line/line_6.png"},
        {&g.attribute.linestyle.DashStyle3Button, "line/line_7.png"},
        {&g.attribute.linestyle.DashStyle4Button, "line/line_4.png"},
        {&g.attribute.linestyle.DashStyle5Button, "line/line_5.png"},
        {&g.attribute.linestyle.DashStyle6Button, "line/line_2.png"},
        {&g.attribute.linestyle.EndMarkerNoneButton, "append/nothing.png"},
        {&g.attribute.linestyle.EndMarkerCircleButton, "append/circle-r.png"},
        {&g.attribute.linestyle.EndMarkerSquareButton, "append/square-r.png"},
        {&g.attribute.linestyle.EndMarkerArrowButton, "append/arrow-r.png"},
        {&g.attribute.linestyle.EndMarkerDimensionButton, "append/line-r.png"},
        {&g.attribute.linestyle.EndMarkerDimensionArrowButton, "append/arrow_mas-r.png"},
    };
    for (const auto& [global, icon] : cases) {
        SCOPED_TRACE(icon);
        const gui::PictureButton* button = *global;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->path(), program_directory() + "/pics/" + icon);
        // Chooser buttons have no frame but light up when the pointer is over them; both
        // attributes are read back as integers.
        EXPECT_EQ(button->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::None));
        EXPECT_EQ(button->get_int(gui::Attr::HoverHighlight), 1);
    }
    // The custom shapes in three rows of five; the line styles in three columns with fillers
    // between.
    EXPECT_EQ(g.shapes.ShapeStar4Button->parent(), g.shapes.ShapePentagonButton->parent());
    EXPECT_NE(g.shapes.ShapePentagonButton->parent(), g.shapes.ShapeHexagonButton->parent());
    EXPECT_EQ(g.shapes.ShapeCalloutButton->parent(), g.shapes.ShapeHeartButton->parent());
    EXPECT_EQ(g.shapes.ShapeHeartButton->parent()->children().size(), 5u);
    // Five children: the start marker column at index 0, the dash style column at 2 and the end
    // marker column at 4, with the fillers at 1 and 3.
    ASSERT_EQ(g.attribute.linestyle.LinestyleGroup->children().size(), 5u);
    EXPECT_EQ(g.attribute.linestyle.LinestyleGroup->children()[0].get(),
              g.attribute.linestyle.StartMarkerNoneButton->parent());
    EXPECT_EQ(g.attribute.linestyle.LinestyleGroup->children()[2].get(),
              g.attribute.linestyle.DashStyle0Button->parent());
    EXPECT_EQ(g.attribute.linestyle.LinestyleGroup->children()[4].get(),
              g.attribute.linestyle.EndMarkerNoneButton->parent());
}

// Checks how many picture buttons show each icon slot's path, and that every slot's file exists on
// disk, including the slots no button shows.
TEST_F(Windows, EveryIconButSlotsZeroFiveAndSixIsShownAndExists)
{
    // Counts the picture buttons across all of the application's objects, keyed by full icon path;
    // a path shown by two buttons counts 2.
    std::map<std::string, int> shown_by;
    for (gui::Object* o : all_objects(*app)) {
        if (o->kind() == gui::ObjectKind::PictureButton)
            ++shown_by[static_cast<gui::PictureButton*>(o)->path()];
    }
    for (int slot = 0; slot < IconCount; ++slot) {
        SCOPED_TRACE(IconFileNames[static_cast<std::size_t>(slot)]);
        const std::string& path = IconPaths[static_cast<std::size_t>(slot)];
        // Slots 0, 5 and 6 must be shown by no button, slot 68 by exactly two and every other slot
        // by exactly one. operator[] adds a zero count for a path no button shows, so an unshown
        // slot reads as 0.
        const int expected = (slot == 0 || slot == 5 || slot == 6) ? 0 : slot == 68 ? 2 : 1;
        EXPECT_EQ(shown_by[path], expected);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
}

// Each row gives the range, start value, orientation, whether the value is shown, and the
// persistence ID; an ID of 0 means the slider's value is not kept.
TEST_F(Windows, SlidersHaveTheirRangesDefaultsAndPersistenceIds)
{
    struct Case {
        const char* name;
        gui::Slider* slider;
        int min, max, value;
        bool horizontal, shows_value;
        int persist_id;
    };
    // ObjectX and ObjectY run up to 595 and 842, the canvas size, and the four page range sliders
    // take the persistence IDs 3, 4, 6 and 7.
    const Case cases[] = {
        {"ExportFrom", g.output.ExportFromSlider, 1, 100, 1, true, true, 3},
        {"ExportTo", g.output.ExportToSlider, 1, 100, 1, true, true, 4},
        {"PrintFrom", g.output.PrintFromSlider, 1, 100, 1, true, true, 6},
        {"PrintTo", g.output.PrintToSlider, 1, 100, 1, true, true, 7},
        {"FontSize", g.text.FontSizeSlider, 7, 420, 18, true, true, 40},
        {"ObjectX", g.attribute.transformation.ObjectXSlider, 0, 595, 0, true, false, 0},
        {"ObjectY", g.attribute.transformation.ObjectYSlider, 0, 842, 0, true, false, 0},
        {"Scale", g.attribute.transformation.ScaleSlider, 1, 1200, 1, true, false, 0},
        {"Angle", g.attribute.transformation.AngleSlider, 0, 360, 0, true, true, 0},
        {"LineWidth", g.attribute.linestyle.LineWidthSlider, 0, 100, 1, true, true, 12},
        {"CornerRadius", g.attribute.linestyle.CornerRadiusSlider, 0, 100, 0, true, true, 13},
        {"FillOpacity", g.attribute.colour.FillOpacitySlider, 0, 255, 255, false, true, 0},
        {"Colour2Opacity", g.attribute.colour.Colour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"LineOpacity", g.attribute.colour.LineOpacitySlider, 0, 255, 255, false, true, 0},
        {"LineColour2Opacity", g.attribute.colour.LineColour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"TextOpacity", g.attribute.colour.TextOpacitySlider, 0, 255, 255, false, true, 0},
        {"TextColour2Opacity", g.attribute.colour.TextColour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"GradientAngle", g.attribute.colour.GradientAngleSlider, 0, 360, 0, false, true, 0},
        {"PictureEffect", g.attribute.colour.PictureEffectSlider, 0, 255, 0, true, true, 0},
        {"ShearX", g.attribute.matrix.ShearXSlider, -8, 8, 0, true, true, 0},
        {"ShearY", g.attribute.matrix.ShearYSlider, -8, 8, 0, true, true, 0},
        {"MirrorX", g.attribute.matrix.MirrorXSlider, 0, 1, 0, true, true, 0},
        {"MirrorY", g.attribute.matrix.MirrorYSlider, 0, 1, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.slider, nullptr);
        EXPECT_EQ(c.slider->min(), c.min);
        EXPECT_EQ(c.slider->max(), c.max);
        EXPECT_EQ(c.slider->value(), c.value);
        EXPECT_EQ(c.slider->horizontal(), c.horizontal);
        // The value is shown when HideValue reads 0, which is what shows_value means.
        EXPECT_EQ(c.slider->get_int(gui::Attr::HideValue) == 0, c.shows_value);
        EXPECT_EQ(c.slider->persist_id(), c.persist_id);
    }
    // All six opacity sliders share one short help text, which is compared as it stands.
    for (gui::Slider* opacity : {g.attribute.colour.FillOpacitySlider, g.attribute.colour.Colour2OpacitySlider,
                                 g.attribute.colour.LineOpacitySlider, g.attribute.colour.LineColour2OpacitySlider,
                                 g.attribute.colour.TextOpacitySlider, g.attribute.colour.TextColour2OpacitySlider})
        EXPECT_EQ(opacity->get_text(gui::Attr::ShortHelp), "This adjust the opacity of the color.");
}

// Every cycle must start on its first entry, and only the cycles whose choice is kept have a
// non-zero persistence ID.
TEST_F(Windows, CyclesHaveTheirEntriesDefaultsAndPersistenceIds)
{
    using Entries = std::vector<std::string>;
    // The fill, line and text colour mode cycles share these five entries in this order.
    const Entries modes = {"No color", "Singlecolor", "Colorgradient / linear", "Colorgradient / radial", "Pattern"};
    struct Case {
        const char* name;
        gui::Cycle* cycle;
        Entries entries;
        int persist_id;
    };
    const Case cases[] = {
        {"ExportFormat", g.output.ExportFormatCycle, {"PDF", "EPS", "SVG"}, 2},
        {"PolygonClose", g.polyline.PolygonCloseCycle, {"No", "Yes"}, 10},
        {"PolylinePath", g.polyline.PolylinePathCycle, {"Line", "Curve"}, 11},
        {"PicturesPerPage", g.settings.PicturesPerPageCycle, {"1", "2", "3", "4"}, 14},
        {"Unit", g.settings.UnitCycle, {"cm", "inch", "pt"}, 16},
        {"ColourAssignment", g.settings.ColourAssignmentCycle, {"Local", "Global"}, 18},
        {"Font",
         g.text.FontCycle,
         {"Andale Mono", "Arial", "Courier New", "Georgia", "Times New Roman", "Verdana", "Webdings", "Comic Sans MS",
          "Impact", "Trebuchet MS"},
         34},
        {"FontSlant", g.text.FontSlantCycle, {"Normal", "Italic", "Oblique"}, 35},
        {"FontWeight", g.text.FontWeightCycle, {"Normal", "Bold"}, 36},
        {"QuoteStyle", g.text.QuoteStyleCycle, {"English", "German", "French"}, 37},
        {"TextAlign", g.text.TextAlignCycle, {"Left", "Right", "Center"}, 38},
        {"Underline", g.text.UnderlineCycle, {"No", "Single", "Double"}, 39},
        {"BulletStyle",
         g.text.BulletStyleCycle,
         {"Filled circle", "Non filled circle", "Filled square", "Non filled square", "None at all"},
         41},
        {"TextValign", g.text.TextValignCycle, {"Top", "Center", "Bottom"}, 42},
        {"FillKind", g.attribute.colour.FillKindCycle, modes, 0},
        {"LineColourMode", g.attribute.colour.LineColourModeCycle, modes, 0},
        {"TextColourMode", g.attribute.colour.TextColourModeCycle, modes, 0},
        {"PictureEffect", g.attribute.colour.PictureEffectCycle, {"Brighten", "Darken", "Negtive"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.cycle, nullptr);
        EXPECT_EQ(c.cycle->entries(), c.entries);
        // Active index 0 is the first entry of each list, for example "PDF" for the export format.
        EXPECT_EQ(c.cycle->active(), 0);
        EXPECT_EQ(c.cycle->persist_id(), c.persist_id);
    }
}

// Each row gives the start contents, the length limit, alignment and persistence ID; the tool path
// defaults come from default_tool_path, and the folder defaults come from the user data root.
TEST_F(Windows, StringsHaveTheirContentsRoomAndPersistenceIds)
{
    // The folders default to the user's own, under the XDG data folder.
    const std::string dir = user_data_root().string();
    struct Case {
        const char* name;
        gui::StringGadget* string;
        std::string contents;
        int max_length;  // counting the terminator; 0 = any length
        bool centred;
        int persist_id;
    };
    // The move-to-page limit of 10 includes the terminator, so it takes 9 characters, matching the
    // nine zeros of its fixed-width text checked below. The table strings take 7 characters under
    // their limit of 8.
    const Case cases[] = {
        {"PrintDestination", g.output.PrintDestinationString, "PAR:print.ps", 0, false, 5},
        {"PageWidth", g.size.PageWidthString, "595", 0, false, 8},
        {"PageHeight", g.size.PageHeightString, "842", 0, false, 9},
        {"MetaCreationDate", g.info.MetaCreationDateString, "", 0, true, 0},
        {"MetaEditingCycles", g.info.MetaEditingCyclesString, "", 0, true, 0},
        {"MoveToPage", g.info.MoveToPageString, "", 10, true, 0},
        {"TableRows", g.text.TableRowsString, "1", 8, true, 30},
        {"TableColumns", g.text.TableColumnsString, "1", 8, true, 31},
        {"TableWidth", g.text.TableWidthString, "10cm", 8, true, 32},
        {"TableFontSize", g.text.TableFontSizeString, "18", 8, true, 33},
        // The panel's number fields hold the longest value with its unit whole.
        {"ObjectX", g.attribute.info.ObjectXString, "", 24, true, 0},
        {"ObjectY", g.attribute.info.ObjectYString, "", 24, true, 0},
        {"ObjectWidth", g.attribute.info.ObjectWidthString, "", 24, true, 0},
        {"ObjectHeight", g.attribute.info.ObjectHeightString, "", 24, true, 0},
        {"ObjectAngle", g.attribute.info.ObjectAngleString, "", 24, true, 0},
        {"LineWidth", g.attribute.info.LineWidthString, "", 24, true, 0},
        {"CornerRadius", g.attribute.info.CornerRadiusString, "", 24, true, 0},
        {"LhaPath", g.settings.LhaPathString, default_tool_path(ExternalTool::Lha), 0, true, 22},
        {"UnpackerPath", g.settings.UnpackerPathString, default_tool_path(ExternalTool::Unpacker), 0, true, 23},
        {"AntiwordPath", g.settings.AntiwordPathString, default_tool_path(ExternalTool::Antiword), 0, true, 24},
        {"Svg2pngPath", g.settings.Svg2pngPathString, default_tool_path(ExternalTool::Svg2png), 0, true, 25},
        {"PicturesPath", g.settings.PicturesPathString, dir + "/Pictures", 0, true, 26},
        {"PatternPath", g.settings.PatternPathString, "", 0, true, 27},
        {"ProjectPath", g.settings.ProjectPathString, dir + "/Project", 0, true, 28},
        {"SvgPath", g.settings.SvgPathString, dir + "/SVG", 0, true, 29},
        {"FillPattern", g.attribute.colour.FillPatternString, "", 0, true, 0},
        {"LinePattern", g.attribute.colour.LinePatternString, "", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.string, nullptr);
        EXPECT_EQ(c.string->contents(), c.contents);
        EXPECT_EQ(c.string->max_length(), c.max_length);
        // Only centred or not is tested: the alignment read back must equal Centre exactly when
        // centred is true.
        EXPECT_EQ(c.string->get_int(gui::Attr::Align) == static_cast<std::int64_t>(gui::TextAlign::Centre), c.centred);
        EXPECT_EQ(c.string->persist_id(), c.persist_id);
    }
    EXPECT_EQ(g.info.MoveToPageString->get_text(gui::Attr::FixWidthText), "000000000");
    EXPECT_EQ(g.text.TableWidthString->get_text(gui::Attr::FixWidthText), "00000000");
    // A fixed width of 27 characters only sizes the tool path gadget; its limit is 0, so
    // PathsAreNeverCut can type a far longer path into it.
    EXPECT_EQ(g.settings.LhaPathString->get_text(gui::Attr::FixWidthText), std::string(27, '0'));
    // Return in the width and height strings moves input on to the next gadget.
    EXPECT_EQ(g.size.PageWidthString->get_int(gui::Attr::AdvanceOnReturn), 1);
    EXPECT_EQ(g.size.PageHeightString->get_int(gui::Attr::AdvanceOnReturn), 1);
}

// Page size strings filter each typed character. "21 cm" loses the space, "-3" loses the minus,
// "A4" keeps only the 4 and "12pt" keeps "12", while the digits, comma, point and the letters of
// "cm" and "inch" are kept.
TEST_F(Windows, PageSizeStringsTakeOnlyNumbersAndUnits)
{
    g.size.SizeWindow->open();
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"21cm", "21cm"}, Case{"8,5inch", "8,5inch"}, Case{"29.7cm", "29.7cm"},
                          Case{"21 cm", "21cm"}, Case{"12pt", "12"}, Case{"A4", "4"}, Case{"-3", "3"}}) {
        SCOPED_TRACE(c.typed);
        for (gui::StringGadget* string : {g.size.PageWidthString, g.size.PageHeightString}) {
            // The gadget is cleared first because typing adds to what is already there.
            driver->clear(*string);
            driver->type(*string, c.typed);
            EXPECT_EQ(string->contents(), c.kept);
        }
    }
}

TEST_F(Windows, PathsAreNeverCut)
{
    g.settings.SettingsWindow->open();
    g.attribute.AttributeWindow->open();
    // One slash, 300 letters and "/tool" make a 306-character path, far longer than any of these
    // gadgets is wide.
    const std::string long_path = "/" + std::string(300, 'p') + "/tool";
    for (gui::StringGadget* string : {g.settings.LhaPathString, g.settings.SvgPathString,
                                      g.attribute.colour.FillPatternString, g.attribute.colour.LinePatternString}) {
        driver->clear(*string);
        driver->type(*string, long_path);
        // The whole path is kept in each of the four strings; none of them has a length limit.
        EXPECT_EQ(string->contents(), long_path);
    }
}

TEST_F(Windows, CheckmarksStartAsTheyShould)
{
    struct Case {
        const char* name;
        gui::Checkmark* mark;
        bool selected;
        int persist_id;
    };
    // Repeat and both confirmation checkmarks start selected. The confirmations take the
    // persistence IDs 43 and 44, the top of the kept range.
    const Case cases[] = {
        {"Landscape", g.size.LandscapeCheckmark, false, 0},
        {"AllPages", g.attribute.transformation.AllPagesCheckmark, false, 0},
        {"Locked", g.attribute.transformation.LockedCheckmark, false, 0},
        {"Repeat", g.attribute.colour.RepeatCheckmark, true, 0},
        {"ConfirmDelete", g.settings.ConfirmDeleteCheckmark, true, 43},
        {"ConfirmQuit", g.settings.ConfirmQuitCheckmark, true, 44},
        {"Ruler", g.settings.RulerCheckmark, false, 15},
        {"DoubleBuffer", g.settings.DoubleBufferCheckmark, false, 17},
        {"AutoClose", g.settings.AutoCloseCheckmark, false, 19},
        {"AutoOpen", g.settings.AutoOpenCheckmark, false, 20},
        {"Bubbles", g.settings.BubblesCheckmark, false, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.mark, nullptr);
        EXPECT_EQ(c.mark->selected(), c.selected);
        EXPECT_EQ(c.mark->persist_id(), c.persist_id);
    }
}

// Every kept gadget must use one ID from 1 to 44, with no gaps or repeats.
TEST_F(Windows, PersistenceIdsRunFromOneTo44EachOnce)
{
    std::map<int, int> uses;
    // Gadgets whose persistence ID is 0 are not kept and are left out of the count.
    for (gui::Object* o : all_objects(*app)) {
        if (o->persist_id() != 0)
            ++uses[o->persist_id()];
    }
    // operator[] inserts a zero count for any ID not in use, so after this loop the map holds all
    // 44 keys. The size check then fails only if some gadget uses an ID outside 1 to 44.
    for (int id = 1; id <= 44; ++id)
        EXPECT_EQ(uses[id], 1) << "persistence ID " << id;
    EXPECT_EQ(uses.size(), 44u);
}

TEST_F(Windows, ButtonsAndGaugesHaveTheirTextsAndRanges)
{
    EXPECT_EQ(g.output.ExportStartButton->label(), "Export...");
    EXPECT_EQ(g.output.PrintStartButton->label(), "Print");
    // The spaces are part of the label and must match exactly.
    EXPECT_EQ(g.polyline.CreatePolylineButton->label(), "      Create      ");
    EXPECT_EQ(g.text.CreateTableButton->label(), "Create Table");
    EXPECT_EQ(g.attribute.transformation.RotateMinus45Button->label(), "-45°");
    EXPECT_EQ(g.attribute.transformation.RotatePlus45Button->label(), "+45°");
    EXPECT_EQ(g.settings.SettingsSaveButton->label(), "Save");
    EXPECT_EQ(g.settings.SettingsUseButton->label(), "Use");
    EXPECT_EQ(g.settings.SettingsCancelButton->label(), "Cancel");
    // All four gauges run from 0 to 100, start at 0 and lie horizontally.
    for (gui::Gauge* gauge :
         {g.output.ExportGauge, g.output.PrintGauge, g.info.ProgressGauge, g.text.FontBufferGauge}) {
        EXPECT_EQ(gauge->max(), 100);
        EXPECT_EQ(gauge->current(), 0);
        EXPECT_EQ(gauge->get_int(gui::Attr::Horizontal), 1);
    }
    // The progress gauge shows no number.
    EXPECT_EQ(g.info.ProgressGauge->shown_text(), std::string(39, ' '));
    // The text editor gadget takes several lines.
    EXPECT_TRUE(g.text.TextEditorGadget->get_int(gui::Attr::MultiLine));
}

TEST_F(Windows, FramesAndLabelsNameTheirGadgets)
{
    // The Settings window's frames, top to bottom; the table colours sit in the table window's
    // frame.
    std::vector<std::string> titles;
    // The Settings window's frames are the direct children of its root, read in layout order.
    for (const auto& child : g.settings.SettingsWindow->root().children())
        titles.push_back(child->get_text(gui::Attr::FrameTitle));
    EXPECT_EQ(titles, (std::vector<std::string>{"Program", "Picture", "Drawingsurface", "Tabel...", "Toolbars",
                                                "Speekbubbles", "Path", "Save settings"}));
    // A setting's label stands before it, a filler after.
    struct Row {
        const gui::Object* gadget;
        const char* label;
    };
    // Each setting row must hold exactly three children: the label text, the gadget and a Space
    // filler.
    for (const Row& r :
         {Row{g.settings.ConfirmDeleteCheckmark, "Deleting Dialogue"},
          Row{g.settings.ConfirmQuitCheckmark, "Closing Dialogue"}, Row{g.settings.PicturesPerPageCycle, "Per page"},
          Row{g.settings.RulerCheckmark, "Ruler"}, Row{g.settings.UnitCycle, "Dimensioning"},
          Row{g.settings.DoubleBufferCheckmark, "Double Buffer"},
          Row{g.settings.ColourAssignmentCycle, "Color assignment"},
          Row{g.settings.AutoCloseCheckmark, "automatically close"},
          Row{g.settings.AutoOpenCheckmark, "automatically open"}, Row{g.settings.BubblesCheckmark, "Show"}}) {
        SCOPED_TRACE(r.label);
        const auto& row = r.gadget->parent()->children();
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0]->get_text(gui::Attr::Contents), r.label);
        EXPECT_EQ(row[1].get(), r.gadget);
        EXPECT_EQ(row[2]->kind(), gui::ObjectKind::Space);
    }
    // The path rows: right-aligned label, a file pop-up around the string.
    struct PathRow {
        const gui::StringGadget* string;
        const char* label;
        const char* title;
        bool drawers_only;
    };
    // Each path string sits inside a file pop-up. drawers_only is true for the four folder
    // settings and false for the four tool paths, whose pop-ups pick files.
    for (const PathRow& p : {PathRow{g.settings.LhaPathString, "lha", "the path of lha...", false},
                             PathRow{g.settings.UnpackerPathString, "XADUnFile", "the path of XADUnFile...", false},
                             PathRow{g.settings.AntiwordPathString, "antiword", "the path of antiword...", false},
                             PathRow{g.settings.Svg2pngPathString, "svg2png", "the path of svg2png...", false},
                             PathRow{g.settings.PicturesPathString, "Bilder", "the path of Picture...", true},
                             PathRow{g.settings.PatternPathString, "Muster", "the path of Pattern...", true},
                             PathRow{g.settings.ProjectPathString, "Projekte", "the path of Project...", true},
                             PathRow{g.settings.SvgPathString, "SVG's", "the path of SVG...", true}}) {
        SCOPED_TRACE(p.label);
        // The string's parent is taken as the pop-up, and its kind is asserted before any pop-up
        // member is read.
        const auto* pop = static_cast<const gui::PopFile*>(p.string->parent());
        ASSERT_EQ(pop->kind(), gui::ObjectKind::PopFile);
        EXPECT_EQ(pop->title(), p.title);
        EXPECT_EQ(pop->drawers_only(), p.drawers_only);
        // The pop-up's row must hold three children, the middle one being the right-aligned label.
        const auto& row = pop->parent()->children();
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[1]->get_text(gui::Attr::Contents), std::string("\x1b"
                                                                     "r") +
                                                             p.label);
    }

    // The registers of the "Attribute" window and their pages.
    EXPECT_EQ(g.attribute.AttributeRegister->titles(),
              (std::vector<std::string>{"Info", "Transformation", "Linestyle", "Color assignment", "Matrix"}));
    EXPECT_EQ(g.attribute.AttributeRegister->children().size(), 5u);
    for (const auto& page : g.attribute.AttributeRegister->children())
        EXPECT_EQ(page->get_int(gui::Attr::Columns), 2);
    EXPECT_EQ(g.attribute.colour.ColourRegister->titles(), (std::vector<std::string>{"Filling", "Line", "Font"}));
    EXPECT_EQ(g.attribute.colour.ColourRegister->children().size(), 3u);
    EXPECT_EQ(g.attribute.ObjectListPopup->parent()->get_text(gui::Attr::FrameTitle), "Objectlist");
    EXPECT_EQ(g.attribute.ObjectListPopup->button().image(), gui::BuiltinImage::RadioButton);
    EXPECT_EQ(&g.attribute.ObjectListPopup->object(), g.attribute.ObjectListview);
    // Five columns, the same number of strings that the display hook in
    // TheObjectListShowsWhatItsDisplayHookGives returns.
    EXPECT_EQ(g.attribute.ObjectList->column_count(), 5);

    // The Linestyle page's slider labels are fixed texts; the colour groups' frames are
    // localised.
    EXPECT_EQ(shown(g.attribute.linestyle.LineWidthSlider->parent()->children()[0]->get_text(gui::Attr::Contents)),
              "Size");
    EXPECT_EQ(shown(g.attribute.linestyle.LineWidthSlider->parent()->children()[2]->get_text(gui::Attr::Contents)),
              "Radius");
    for (gui::Group* group : {g.attribute.colour.FillColour1Group, g.attribute.colour.LineColour1Group,
                              g.attribute.colour.TextColour1Group})
        EXPECT_EQ(group->get_text(gui::Attr::FrameTitle), "Color 1");
    for (gui::Group* group : {g.attribute.colour.FillColour2Group, g.attribute.colour.LineColour2Group,
                              g.attribute.colour.TextColour2Group})
        EXPECT_EQ(group->get_text(gui::Attr::FrameTitle), "Color 2");
    // Only the fill's second colour has the gradient angle; the font's pattern frame is empty.
    EXPECT_EQ(g.attribute.colour.GradientAngleSlider->parent()->parent(), g.attribute.colour.FillColour2Group);
    EXPECT_EQ(g.attribute.colour.LineColour2Group->children().size(), 2u);
    EXPECT_TRUE(g.attribute.colour.TextPatternGroup->children().empty());
    EXPECT_EQ(g.attribute.colour.FillPatternPopasl->title(), "Load the fillpattern");
    EXPECT_EQ(g.attribute.colour.LinePatternPopasl->title(), "Load the linepattern");
    // The fill pattern pop-up wraps FillPatternString, so a file chosen in its requester lands in
    // that string, as PatternRequestersOpenInThePatternFolderOfTheMoment shows.
    EXPECT_EQ(&g.attribute.colour.FillPatternPopasl->string(), g.attribute.colour.FillPatternString);
    EXPECT_EQ(g.attribute.colour.FillingScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
    EXPECT_EQ(g.attribute.linestyle.LinestyleScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
}

// The label laid out right before a gadget.
std::string label_before(const gui::Object& gadget)
{
    // The search starts at index 1 because a label has to stand before its gadget. A gadget first
    // in its row, or not found in it, gives an empty string.
    const auto& row = gadget.parent()->children();
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i].get() == &gadget)
            return shown(row[i - 1]->get_text(gui::Attr::Contents));
    }
    return {};
}

TEST_F(Windows, LabelsStandBesideTheirGadgets)
{
    struct Case {
        const gui::Object* gadget;
        const char* label;
    };
    const Case cases[] = {
        {g.attribute.transformation.ObjectXSlider, "X"},
        {g.attribute.transformation.ObjectYSlider, "Y"},
        {g.attribute.transformation.ScaleSlider, "Size"},
        {g.attribute.transformation.AngleSlider, "Angle"},
        {g.attribute.matrix.ShearXSlider, "Shear the X-Coord."},
        {g.attribute.matrix.ShearYSlider, "Shear the Y-Coord."},
        {g.attribute.matrix.MirrorXSlider, "Mirror the X-Coord."},
        {g.attribute.matrix.MirrorYSlider, "Mirror the Y-Coord."},
        {g.text.FontCycle, "Font"},
        {g.text.FontSlantCycle, "Style"},
        {g.text.FontWeightCycle, "Weight"},
        {g.text.QuoteStyleCycle, "Quotation mark"},
        {g.text.TextAlignCycle, "H. Orientation"},
        {g.text.UnderlineCycle, "Underline"},
        {g.text.FontSizeSlider, "Fontsize"},
        {g.text.BulletStyleCycle, "List bullet"},
        {g.text.TextValignCycle, "V. Orientation"},
        {g.text.TableRowsString, "Row"},
        {g.text.TableColumnsString, "Column"},
        {g.text.TableWidthString, "Width"},
        {g.text.TableFontSizeString, "Fontsize"},
        {g.size.LandscapeCheckmark, "Landscape"},
        {g.attribute.transformation.AllPagesCheckmark, "Showing this object on every page"},
        {g.attribute.transformation.LockedCheckmark, "Fix this object"},
        {g.attribute.colour.RepeatCheckmark, "Repeat"},
        {g.attribute.colour.FillPatternPopasl, "Fillpattern"},
        {g.attribute.colour.LinePatternPopasl, "Linepattern"},
        {g.info.MetaCreationDateString, "Creation-Date"},
        {g.info.MetaTitleString, "    Title    "},
        {g.info.MetaSubjectString, "    Subject  "},
        {g.info.MetaDescriptionString, " Description "},
        {g.info.MetaEditingCyclesString, "Editing-cyc. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(label_before(*c.gadget), c.label);
    // Text over a gadget: the page range sliders and the size strings.
    EXPECT_EQ(label_before(*g.output.ExportFromSlider), "From");
    EXPECT_EQ(label_before(*g.output.PrintToSlider), "To");
    EXPECT_EQ(label_before(*g.size.PageWidthString), "Width");
    EXPECT_EQ(label_before(*g.size.PageHeightString), "Height");
}

// The requester's folder is read from the preferences each time the pop-up opens, not fixed when
// the gadgets are built.
TEST_F(Windows, PatternRequestersOpenInThePatternFolderOfTheMoment)
{
    g.attribute.AttributeWindow->open();
    const std::filesystem::path patterns = fresh_test_folder("patterns-now");
    // The preference is set straight in the program after the window is open, and the requester
    // still opens there.
    program.preferences.PatternFolder = patterns.string();
    driver->answer_file_requester(patterns.string(), {"brick.png"}, "Load the fillpattern");
    driver->open_pop_file(*g.attribute.colour.FillPatternPopasl);
    ASSERT_EQ(back_end.file_requesters_shown().size(), 1u);
    EXPECT_EQ(back_end.file_requesters_shown()[0].drawer, patterns.string());
    // Choosing a file stores its full path, folder plus name, in the pop-up's string.
    EXPECT_EQ(g.attribute.colour.FillPatternString->contents(), (patterns / "brick.png").string());

    // A pattern folder that is not there: the user's own pattern folder, made for the purpose.
    program.preferences.PatternFolder = (patterns / "gone").string();
    // The second requester is answered by cancelling, so only the folder it opened in is checked.
    driver->cancel_file_requester();
    driver->open_pop_file(*g.attribute.colour.LinePatternPopasl);
    ASSERT_EQ(back_end.file_requesters_shown().size(), 2u);
    // When the preferred folder is missing, the requester opens in the user's own Pattern folder,
    // which is created if needed.
    EXPECT_EQ(back_end.file_requesters_shown()[1].drawer, user_folder("Pattern"));
    EXPECT_TRUE(std::filesystem::is_directory(user_folder("Pattern")));
    program.preferences.PatternFolder.clear();
}

TEST_F(Windows, TheObjectListShowsWhatItsDisplayHookGives)
{
    g.attribute.ObjectList->insert("rechteck");
    // Without a display hook, a row shows its entry as its only column.
    EXPECT_EQ(g.attribute.ObjectList->columns(0), (std::vector<std::string>{"rechteck"}));
    // The hook gets the row's position, counted from 0 as the "0" below shows, and the entry, and
    // returns the strings for the columns.
    g.attribute.ObjectList->set_display_hook([](int position, std::string_view entry) {
        return std::vector<std::string>{std::to_string(position), std::string(entry), "1", "2", "3"};
    });
    EXPECT_EQ(g.attribute.ObjectList->columns(0), (std::vector<std::string>{"0", "rechteck", "1", "2", "3"}));
}

TEST_F(Windows, DisposingTheApplicationClearsItsGlobals)
{
    // Destroying the application sets every gadget pointer in the table to null, so code reading
    // the table sees null rather than gadgets that are gone.
    app.reset();
    EXPECT_EQ(g.main.App, nullptr);
    EXPECT_EQ(g.main.MainWindow, nullptr);
    EXPECT_EQ(g.main.Canvas, nullptr);
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider, nullptr);
    EXPECT_EQ(g.attribute.colour.FillPatternString, nullptr);
    EXPECT_EQ(g.text.TextValignCycle, nullptr);
}

// A German catalog: the GUI shows its texts wherever the catalog has them.
TEST(LocalisedWindows, ShowTheCatalogsTexts)
{
    const auto dir = fresh_test_folder("catalog");
    std::filesystem::create_directories(dir / "catalogs" / "de");
    // The catalog is written with version 1 and revision 1, the same numbers open_catalog_in is
    // given below; its strings are keyed by catalog ID.
    StringCatalog catalog;
    catalog.version = 1;
    catalog.revision = 1;
    catalog.strings = {{0, "Projekt"}, {9, "Beenden..."}, {42, "Verformung"},    {112, "Werkzeuge"},
                       {82, "Bild"},   {53, "Einfarbig"}, {150, "Farbzuordnung"}};
    ASSERT_TRUE(write_catalog_file((dir / "catalogs" / "de" / "Tivaro.catalog").string(), catalog));
    // Only LANG is saved and set back at the end. LANGUAGE, LC_ALL and LC_MESSAGES are unset
    // because they take precedence over LANG when the message locale is chosen.
    const char* saved_lang = std::getenv("LANG");
    const std::string lang = saved_lang ? saved_lang : "";
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        ::unsetenv(name);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // The catalog must open from the test folder with the same file name, version and revision
    // that were written above.
    ASSERT_EQ(open_catalog_in(dir.string(), "Tivaro.catalog", 1, 1), 1);
    // Applies the open catalog to the GUI texts before the application is built, so the gadgets
    // take the German strings.
    localize_gui();

    {
        // The program, back end and application live in this block, so they are destroyed before
        // the catalog is closed below.
        Program program;
        gui::HeadlessBackEnd back_end;
        // The three settings files go in the test folder, so nothing is read from or written to
        // the user's own settings.
        ApplicationOwner app = build_application(
            program, back_end, gui::SettingsLocations{dir / "c.prefs", dir / "p.prefs", dir / "w.prefs"});
        // The gadgets the application was built into.
        Gadgets& g = program.gadgets;
        EXPECT_EQ(g.main.MainMenustrip->menus().front()->title(), "Projekt");
        EXPECT_NE(g.main.MainMenustrip->find("Beenden..."), nullptr);
        EXPECT_EQ(g.tools.ToolsWindow->title(), "Werkzeuge");
        EXPECT_EQ(g.attribute.AttributeRegister->titles()[1], "Verformung");
        EXPECT_EQ(g.attribute.colour.FillKindCycle->entries()[1], "Einfarbig");
        // The label keeps its escape prefix; only the text after it comes from the catalog.
        EXPECT_EQ(next_sibling(*g.object_palette.PictureToolButton)->get_text(gui::Attr::Contents), "\x1b"
                                                                                                    "cBild");
        EXPECT_EQ(g.settings.ColourAssignmentCycle->parent()->children()[0]->get_text(gui::Attr::Contents),
                  "Farbzuordnung");
        // Texts the catalog lacks stay English; fixed texts are never translated.
        EXPECT_EQ(g.size.SizeWindow->title(), "Size");
        EXPECT_EQ(g.object_palette.ObjectWindow->title(), "Object");
    }
    // After closing the catalog, localize_gui runs again so the GUI texts no longer come from the
    // German strings.
    close_catalog();
    localize_gui();
    ::setenv("LANG", lang.c_str(), 1);
}

}  // namespace
}  // namespace tivaro::app_testing
