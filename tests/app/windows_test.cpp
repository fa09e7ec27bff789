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

namespace tivaro::testing {
namespace {

using Windows = GuiTest;

TEST_F(Windows, TheApplicationHasItsTextsAndSeventeenClosedWindowsInOrder)
{
    EXPECT_EQ(App, app.get());
    EXPECT_EQ(app->get_text(gui::Attr::Title), "Tivaro");
    EXPECT_EQ(app->base_name(), "Tivaro");
    EXPECT_EQ(app->get_text(gui::Attr::Description),
              "Tivaro creates PDF/EPS/SVG/PNG\nfrom Vectorgrafic,OpenOfficeDraw,\nWord-Docs or SVG-Clipart..");
    EXPECT_TRUE(std::regex_match(app->get_text(gui::Attr::Version), std::regex(R"(\$VER: Tivaro \d+\.\d+ \(\d\d\.\d\d\.\d{4}\))")))
        << app->get_text(gui::Attr::Version);
    EXPECT_FALSE(app->get_text(gui::Attr::Copyright).empty());
    EXPECT_FALSE(app->get_text(gui::Attr::Author).empty());

    const std::vector<gui::Window*> expected = {
        MainWindow,       ObjectWindow,   ToolsWindow,      AboutWindow,    ExportWindow,     PrintWindow,
        SizeWindow,       PolylineWindow, ShapeChooserWindow, AttributeWindow, MetaWindow,    MoveToPageWindow,
        ProgressWindow,   SettingsWindow, FontBufferWindow, TableWindow,    TextEditorWindow,
    };
    EXPECT_EQ(app->windows(), expected);
    for (gui::Window* window : app->windows()) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->is_open()) << window->title();
    }
}

TEST_F(Windows, EachWindowHasItsTitlePlaceAndWindowGadgets)
{
    // The main window where the desktop puts it; every other window is a tool window of it,
    // opened the first time beside it.
    constexpr auto Default = gui::PositionDefault;
    constexpr auto Beside = gui::PositionBesideOwner;
    struct Case {
        gui::Window* window;
        const char* title;
        std::int64_t left, top;
        bool drag, close, depth, size;
    };
    const Case cases[] = {
        {MainWindow, "Tivaro", Default, Default, true, true, true, true},
        {ObjectWindow, "Object", Beside, Beside, true, true, true, false},
        {ToolsWindow, "Tools", Beside, Beside, true, true, true, false},
        {ExportWindow, "Export", Beside, Beside, true, true, false, false},
        {PrintWindow, "Print", Beside, Beside, true, true, false, false},
        {SizeWindow, "Size", Beside, Beside, true, true, true, true},
        {PolylineWindow, "Polyline", Beside, Beside, true, true, false, false},
        {ShapeChooserWindow, "Customshape", Beside, Beside, true, true, false, false},
        {AttributeWindow, "Attribute", Beside, Beside, true, true, true, true},
        {MetaWindow, "Meta", Beside, Beside, true, true, false, true},
        {MoveToPageWindow, "Move to Page", Beside, Beside, false, false, false, false},
        {ProgressWindow, "Gauge", Beside, Beside, true, true, true, true},
        {SettingsWindow, "Settings", Beside, Beside, true, true, true, true},
        {FontBufferWindow, "Create fontbuffer...", Beside, Beside, true, true, true, true},
        {TableWindow, "Tabel...", Beside, Beside, true, true, false, false},
        {TextEditorWindow, "Texteditor", Beside, Beside, true, true, true, true},
    };
    for (gui::Window* window : app->windows()) {
        EXPECT_EQ(window->owner(), window == MainWindow ? nullptr : MainWindow) << window->title();
        EXPECT_EQ(window->command_menu(), MainMenustrip) << window->title();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(c.window, nullptr);
        EXPECT_EQ(c.window->title(), c.title);
        EXPECT_EQ(c.window->get_int(gui::Attr::Left), c.left);
        EXPECT_EQ(c.window->get_int(gui::Attr::Top), c.top);
        EXPECT_EQ(c.window->get_int(gui::Attr::DragBar), c.drag);
        EXPECT_EQ(c.window->get_int(gui::Attr::CloseGadget), c.close);
        EXPECT_EQ(c.window->get_int(gui::Attr::DepthGadget), c.depth);
        EXPECT_EQ(c.window->get_int(gui::Attr::SizeGadget), c.size);
    }

    // Dropped files and the border scrollers of the scroll groups.
    EXPECT_EQ(MainWindow->get_int(gui::Attr::AppWindow), 1);
    for (gui::Window* window : {MainWindow, AttributeWindow}) {
        EXPECT_EQ(window->get_int(gui::Attr::BorderRight), 1);
        EXPECT_EQ(window->get_int(gui::Attr::BorderBottom), 1);
    }
    // Windows whose places are kept have IDs of their own.
    const std::uint32_t about = gui::make_window_id('A', 'B', 'O', 'U');
    EXPECT_EQ(AboutWindow->window_id(), about);
    const std::set<std::uint32_t> ids = {MainWindow->window_id(), AttributeWindow->window_id(), about};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains(0));
    EXPECT_EQ(PolylineWindow->get_text(gui::Attr::ShortHelp),
              "To create a polyline click on the paintarea,\n hold the button down and move the mouse.");
}

TEST_F(Windows, TheMainWindowHoldsTheCanvasInItsScrollGroup)
{
    EXPECT_EQ(MainWindow->menu_strip(), MainMenustrip);
    ASSERT_NE(Canvas, nullptr);
    EXPECT_EQ(Canvas->get_int(gui::Attr::FixWidth), 595);
    EXPECT_EQ(Canvas->get_int(gui::Attr::FixHeight), 842);
    EXPECT_EQ(Canvas->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::Text));
    EXPECT_EQ(Canvas->get_int(gui::Attr::CycleChain), 1);
    EXPECT_EQ(Canvas->context_menu(), ContextMenu);
    EXPECT_EQ(Canvas->window(), MainWindow);

    // A scroll group on the window's border scrollers, around a virtual group of the canvas alone.
    EXPECT_EQ(CanvasScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
    const gui::Object* contents = CanvasScrollgroup->contents();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->get_int(gui::Attr::Virtual), 1);
    ASSERT_EQ(contents->children().size(), 1u);
    EXPECT_EQ(contents->children().front().get(), Canvas);

    // The toolbar, mouse action and zoom frames with their titles.
    const gui::Object* toolbar = ToolbarExportButton->parent();
    EXPECT_EQ(toolbar->get_text(gui::Attr::FrameTitle), "Document");
    EXPECT_EQ(MouseActionRadio->parent()->get_text(gui::Attr::FrameTitle), "Mouse\naction");
    EXPECT_EQ(ZoomPopup->parent()->get_text(gui::Attr::FrameTitle), "Zoom");
    EXPECT_EQ(MouseActionRadio->entries(), (std::vector<std::string>{"M/S", "M/R", "W.", "W/S", "W/R"}));
    EXPECT_EQ(MouseActionRadio->active(), 0);

    // The zoom pop-up: a remembered string and an empty list that rows cannot be picked in.
    EXPECT_EQ(ZoomPopup->string().contents(), "");
    EXPECT_EQ(ZoomPopup->string().persist_id(), 1);
    EXPECT_EQ(&ZoomPopup->object(), ZoomListview);
    EXPECT_EQ(&ZoomListview->list(), ZoomList);
    EXPECT_EQ(ZoomListview->get_int(gui::Attr::ListInput), 0);
    EXPECT_EQ(ZoomList->count(), 0);

    // The page-number row.
    EXPECT_EQ(PagePreviousButton->image(), gui::BuiltinImage::ArrowLeft);
    EXPECT_EQ(PageNextButton->image(), gui::BuiltinImage::ArrowRight);
    EXPECT_EQ(PagePreviousButton->get_text(gui::Attr::ShortHelp), "Pagenumber - 1");
    EXPECT_EQ(PageNextButton->get_text(gui::Attr::ShortHelp), "Pagenumber + 1");
    EXPECT_EQ(PageNumberGadget->get_text(gui::Attr::ShortHelp), "Pagenumber");
    EXPECT_EQ(next_sibling(*PagePreviousButton), PageNumberGadget);
    EXPECT_EQ(next_sibling(*PageNumberGadget), PageNextButton);
}

TEST_F(Windows, ThePageNumberTakesAtMostThreeCharacters)
{
    MainWindow->open();
    EXPECT_EQ(driver->type(*PageNumberGadget, "1234"), 3);
    EXPECT_EQ(PageNumberGadget->contents(), "123");
    EXPECT_EQ(PageNumberGadget->get_text(gui::Attr::FixWidthText), "000");
}

struct PaletteCase {
    gui::PictureButton* const* button;
    const char* icon;
    const char* short_help;
    const char* label;
};

TEST_F(Windows, PaletteButtonsShowTheirIconsShortHelpAndLabels)
{
    const PaletteCase cases[] = {
        {&ToolbarExportButton, "Seite-ps.png", "Exportiert ein Dokument", "Export"},
        {&ToolbarPrintButton, "Seite-druck.png", "Druckt ein Dokument", "Print"},
        {&ToolbarSizeButton, "Seite-ausmass.png", "Größe der Zeichenoberfläche", "Size"},
        {&ToolbarObjectButton, "Seite-fix.png", "Objekte", "Obj."},
        {&ToolbarToolsButton, "util.png", "Werkzeug", "Tools"},
        {&PictureToolButton, "Pic.png", "Pixelgrafik", "Pict."},
        {&TextToolButton, "text-2.png", "Vektortext", "Text"},
        {&MagnetVToolButton, "magnet-h.png", "Vertikale Magnetlinie", "V.Mag.L."},
        {&MagnetHToolButton, "magnet-v.png", "Horizontale Magnetlinie", "H.Mag.L."},
        {&TableToolButton, "tab.png", "Tabelle", "Tabel"},
        {&LineToolButton, "Linie.png", "Linie", "Line"},
        {&RectangleToolButton, "Rechteck.png", "Rechteck", "Rectangle"},
        {&CircleToolButton, "Kreis.png", "Kreis", "Circle"},
        {&PolylineToolButton, "Polylinie.png", "Polygon / Polyline", "Poly."},
        {&CustomShapeToolButton, "pfeil.png", "Mathematisches Objekt", "C.Sh."},
        {&EllipseToolButton, "Elipse.png", "Elipse", "Ellipsis"},
        {&SvgToolButton, "svg.png", "SVG-Import", "SVG"},
        {&ChangePictureButton, "Seite-color.png", "Auswählen einer anderen\nPixelgrafik", "Change"},
        {&AttributeButton, "Seite-dir.png", "Attribute / Info", "Att."},
        {&DeleteButton, "del.png", "Objekt löschen", "Delete"},
        {&MoveToPageButton, "move-s.png", "Objekt auf die Seite x verschieben", "Move to"},
        {&ColourButton, "color.png", "Attribute / Farbe", "Color"},
        {&DuplicateButton, "duplicate.png", "Objekt duplizieren", "Dupli."},
        {&LineStyleButton, "linestyle.png", "Attribute / Linienstil", "L.Style"},
        {&EditTextButton, "edit.png", "Edit Text", "Edit.T."},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.label);
        const gui::PictureButton* button = *c.button;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->path(), program_directory() + "/pics/" + c.icon);
        EXPECT_EQ(button->get_text(gui::Attr::ShortHelp), c.short_help);
        EXPECT_EQ(button->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::Button));
        const gui::Object* label = next_sibling(*button);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->kind(), gui::ObjectKind::Text);
        EXPECT_EQ(label->get_text(gui::Attr::Contents), std::string("\x1b" "c") + c.label);
    }
    // The palettes' layout: twelve in one column; the tools two rows of four.
    EXPECT_EQ(PictureToolButton->parent(), SvgToolButton->parent());
    EXPECT_EQ(PictureToolButton->parent()->children().size(), 24u);
    EXPECT_EQ(ChangePictureButton->parent()->parent(), MoveToPageButton->parent()->parent());
    EXPECT_NE(ChangePictureButton->parent()->parent(), ColourButton->parent()->parent());
    EXPECT_EQ(ColourButton->parent()->parent(), EditTextButton->parent()->parent());
}

TEST_F(Windows, ChooserButtonsHaveNoFrameAndLightUpUnderThePointer)
{
    const std::pair<gui::PictureButton* const*, const char*> cases[] = {
        {&PaperA1Button, "pages/a1.png"}, {&PaperA6Button, "pages/a6.png"},
        {&PaperA1LandscapeButton, "pages/a1-r.png"}, {&PaperA6LandscapeButton, "pages/a6-r.png"},
        {&Screen320Button, "pages/320.png"}, {&Screen1280Button, "pages/1280.png"},
        {&ShapeStar4Button, "symbol/star4.png"}, {&ShapeIsoscelesTriangleButton, "symbol/isocles-triangle.png"},
        {&ShapeCalloutButton, "symbol/rectangle-callout.png"}, {&ShapeHeartButton, "symbol/heart.png"},
        {&StartMarkerNoneButton, "append/nothing.png"}, {&StartMarkerCircleButton, "append/circle-l.png"},
        {&StartMarkerSquareButton, "append/square-l.png"}, {&StartMarkerArrowButton, "append/arrow-l.png"},
        {&StartMarkerDimensionButton, "append/line-l.png"}, {&StartMarkerDimensionArrowButton, "append/arrow_mas-l.png"},
        {&DashStyle0Button, "line/line_1.png"}, {&DashStyle1Button, "line/line_3.png"},
        {&DashStyle2Button, "line/line_6.png"}, {&DashStyle3Button, "line/line_7.png"},
        {&DashStyle4Button, "line/line_4.png"}, {&DashStyle5Button, "line/line_5.png"},
        {&DashStyle6Button, "line/line_2.png"}, {&EndMarkerNoneButton, "append/nothing.png"},
        {&EndMarkerCircleButton, "append/circle-r.png"}, {&EndMarkerSquareButton, "append/square-r.png"},
        {&EndMarkerArrowButton, "append/arrow-r.png"}, {&EndMarkerDimensionButton, "append/line-r.png"},
        {&EndMarkerDimensionArrowButton, "append/arrow_mas-r.png"},
    };
    for (const auto& [global, icon] : cases) {
        SCOPED_TRACE(icon);
        const gui::PictureButton* button = *global;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->path(), program_directory() + "/pics/" + icon);
        EXPECT_EQ(button->get_int(gui::Attr::Frame), static_cast<std::int64_t>(gui::FrameKind::None));
        EXPECT_EQ(button->get_int(gui::Attr::HoverHighlight), 1);
    }
    // The custom shapes in three rows of five; the line styles in three columns with fillers
    // between.
    EXPECT_EQ(ShapeStar4Button->parent(), ShapePentagonButton->parent());
    EXPECT_NE(ShapePentagonButton->parent(), ShapeHexagonButton->parent());
    EXPECT_EQ(ShapeCalloutButton->parent(), ShapeHeartButton->parent());
    EXPECT_EQ(ShapeHeartButton->parent()->children().size(), 5u);
    ASSERT_EQ(LinestyleGroup->children().size(), 5u);
    EXPECT_EQ(LinestyleGroup->children()[0].get(), StartMarkerNoneButton->parent());
    EXPECT_EQ(LinestyleGroup->children()[2].get(), DashStyle0Button->parent());
    EXPECT_EQ(LinestyleGroup->children()[4].get(), EndMarkerNoneButton->parent());
}

TEST_F(Windows, EveryIconButSlotsZeroFiveAndSixIsShownAndExists)
{
    std::map<std::string, int> shown_by;
    for (gui::Object* o : all_objects(*app)) {
        if (o->kind() == gui::ObjectKind::PictureButton)
            ++shown_by[static_cast<gui::PictureButton*>(o)->path()];
    }
    for (int slot = 0; slot < IconCount; ++slot) {
        SCOPED_TRACE(IconFileNames[static_cast<std::size_t>(slot)]);
        const std::string& path = IconPaths[static_cast<std::size_t>(slot)];
        const int expected = (slot == 0 || slot == 5 || slot == 6) ? 0 : slot == 68 ? 2 : 1;
        EXPECT_EQ(shown_by[path], expected);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
}

TEST_F(Windows, SlidersHaveTheirRangesDefaultsAndPersistenceIds)
{
    struct Case {
        const char* name;
        gui::Slider* slider;
        int min, max, value;
        bool horizontal, shows_value;
        int persist_id;
    };
    const Case cases[] = {
        {"ExportFrom", ExportFromSlider, 1, 100, 1, true, true, 3},
        {"ExportTo", ExportToSlider, 1, 100, 1, true, true, 4},
        {"PrintFrom", PrintFromSlider, 1, 100, 1, true, true, 6},
        {"PrintTo", PrintToSlider, 1, 100, 1, true, true, 7},
        {"FontSize", FontSizeSlider, 7, 420, 18, true, true, 40},
        {"ObjectX", ObjectXSlider, 0, 595, 0, true, false, 0},
        {"ObjectY", ObjectYSlider, 0, 842, 0, true, false, 0},
        {"Scale", ScaleSlider, 1, 1200, 1, true, false, 0},
        {"Angle", AngleSlider, 0, 360, 0, true, true, 0},
        {"LineWidth", LineWidthSlider, 0, 100, 1, true, true, 12},
        {"CornerRadius", CornerRadiusSlider, 0, 100, 0, true, true, 13},
        {"FillOpacity", FillOpacitySlider, 0, 255, 255, false, true, 0},
        {"Colour2Opacity", Colour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"LineOpacity", LineOpacitySlider, 0, 255, 255, false, true, 0},
        {"LineColour2Opacity", LineColour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"TextOpacity", TextOpacitySlider, 0, 255, 255, false, true, 0},
        {"TextColour2Opacity", TextColour2OpacitySlider, 0, 255, 255, false, true, 0},
        {"GradientAngle", GradientAngleSlider, 0, 360, 0, false, true, 0},
        {"PictureEffect", PictureEffectSlider, 0, 255, 0, true, true, 0},
        {"ShearX", ShearXSlider, -8, 8, 0, true, true, 0},
        {"ShearY", ShearYSlider, -8, 8, 0, true, true, 0},
        {"MirrorX", MirrorXSlider, 0, 1, 0, true, true, 0},
        {"MirrorY", MirrorYSlider, 0, 1, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.slider, nullptr);
        EXPECT_EQ(c.slider->min(), c.min);
        EXPECT_EQ(c.slider->max(), c.max);
        EXPECT_EQ(c.slider->value(), c.value);
        EXPECT_EQ(c.slider->horizontal(), c.horizontal);
        EXPECT_EQ(c.slider->get_int(gui::Attr::HideValue) == 0, c.shows_value);
        EXPECT_EQ(c.slider->persist_id(), c.persist_id);
    }
    for (gui::Slider* opacity : {FillOpacitySlider, Colour2OpacitySlider, LineOpacitySlider, LineColour2OpacitySlider,
                                 TextOpacitySlider, TextColour2OpacitySlider})
        EXPECT_EQ(opacity->get_text(gui::Attr::ShortHelp), "This adjust the opacity of the color.");
}

TEST_F(Windows, CyclesHaveTheirEntriesDefaultsAndPersistenceIds)
{
    using Entries = std::vector<std::string>;
    const Entries modes = {"No color", "Singlecolor", "Colorgradient / linear", "Colorgradient / radial", "Pattern"};
    struct Case {
        const char* name;
        gui::Cycle* cycle;
        Entries entries;
        int persist_id;
    };
    const Case cases[] = {
        {"ExportFormat", ExportFormatCycle, {"PDF", "EPS", "SVG"}, 2},
        {"PolygonClose", PolygonCloseCycle, {"No", "Yes"}, 10},
        {"PolylinePath", PolylinePathCycle, {"Line", "Curve"}, 11},
        {"PicturesPerPage", PicturesPerPageCycle, {"1", "2", "3", "4"}, 14},
        {"Unit", UnitCycle, {"cm", "inch", "pt"}, 16},
        {"ColourAssignment", ColourAssignmentCycle, {"Local", "Global"}, 18},
        {"Font", FontCycle,
         {"Andale Mono", "Arial", "Courier New", "Georgia", "Times New Roman", "Verdana", "Webdings", "Comic Sans MS",
          "Impact", "Trebuchet MS"},
         34},
        {"FontSlant", FontSlantCycle, {"Normal", "Italic", "Oblique"}, 35},
        {"FontWeight", FontWeightCycle, {"Normal", "Bold"}, 36},
        {"QuoteStyle", QuoteStyleCycle, {"English", "German", "French"}, 37},
        {"TextAlign", TextAlignCycle, {"Left", "Right", "Center"}, 38},
        {"Underline", UnderlineCycle, {"No", "Single", "Double"}, 39},
        {"BulletStyle", BulletStyleCycle,
         {"Filled circle", "Non filled circle", "Filled square", "Non filled square", "None at all"}, 41},
        {"TextValign", TextValignCycle, {"Top", "Center", "Bottom"}, 42},
        {"FillKind", FillKindCycle, modes, 0},
        {"LineColourMode", LineColourModeCycle, modes, 0},
        {"TextColourMode", TextColourModeCycle, modes, 0},
        {"PictureEffect", PictureEffectCycle, {"Brighten", "Darken", "Negtive"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.cycle, nullptr);
        EXPECT_EQ(c.cycle->entries(), c.entries);
        EXPECT_EQ(c.cycle->active(), 0);
        EXPECT_EQ(c.cycle->persist_id(), c.persist_id);
    }
}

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
    const Case cases[] = {
        {"PrintDestination", PrintDestinationString, "PAR:print.ps", 0, false, 5},
        {"PageWidth", PageWidthString, "595", 0, false, 8},
        {"PageHeight", PageHeightString, "842", 0, false, 9},
        {"MetaCreationDate", MetaCreationDateString, "", 0, true, 0},
        {"MetaEditingCycles", MetaEditingCyclesString, "", 0, true, 0},
        {"MoveToPage", MoveToPageString, "", 10, true, 0},
        {"TableRows", TableRowsString, "1", 8, true, 30},
        {"TableColumns", TableColumnsString, "1", 8, true, 31},
        {"TableWidth", TableWidthString, "10cm", 8, true, 32},
        {"TableFontSize", TableFontSizeString, "18", 8, true, 33},
        // The panel's number fields hold the longest value with its unit whole.
        {"ObjectX", ObjectXString, "", 24, true, 0},
        {"ObjectY", ObjectYString, "", 24, true, 0},
        {"ObjectWidth", ObjectWidthString, "", 24, true, 0},
        {"ObjectHeight", ObjectHeightString, "", 24, true, 0},
        {"ObjectAngle", ObjectAngleString, "", 24, true, 0},
        {"LineWidth", LineWidthString, "", 24, true, 0},
        {"CornerRadius", CornerRadiusString, "", 24, true, 0},
        {"LhaPath", LhaPathString, default_tool_path(ExternalTool::Lha), 0, true, 22},
        {"UnpackerPath", UnpackerPathString, default_tool_path(ExternalTool::Unpacker), 0, true, 23},
        {"AntiwordPath", AntiwordPathString, default_tool_path(ExternalTool::Antiword), 0, true, 24},
        {"Svg2pngPath", Svg2pngPathString, default_tool_path(ExternalTool::Svg2png), 0, true, 25},
        {"PicturesPath", PicturesPathString, dir + "/Pictures", 0, true, 26},
        {"PatternPath", PatternPathString, "", 0, true, 27},
        {"ProjectPath", ProjectPathString, dir + "/Project", 0, true, 28},
        {"SvgPath", SvgPathString, dir + "/SVG", 0, true, 29},
        {"FillPattern", FillPatternString, "", 0, true, 0},
        {"LinePattern", LinePatternString, "", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.string, nullptr);
        EXPECT_EQ(c.string->contents(), c.contents);
        EXPECT_EQ(c.string->max_length(), c.max_length);
        EXPECT_EQ(c.string->get_int(gui::Attr::Align) == static_cast<std::int64_t>(gui::TextAlign::Centre), c.centred);
        EXPECT_EQ(c.string->persist_id(), c.persist_id);
    }
    EXPECT_EQ(MoveToPageString->get_text(gui::Attr::FixWidthText), "000000000");
    EXPECT_EQ(TableWidthString->get_text(gui::Attr::FixWidthText), "00000000");
    EXPECT_EQ(LhaPathString->get_text(gui::Attr::FixWidthText), std::string(27, '0'));
    EXPECT_EQ(PageWidthString->get_int(gui::Attr::AdvanceOnReturn), 1);
    EXPECT_EQ(PageHeightString->get_int(gui::Attr::AdvanceOnReturn), 1);
}

TEST_F(Windows, PageSizeStringsTakeOnlyNumbersAndUnits)
{
    SizeWindow->open();
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"21cm", "21cm"}, Case{"8,5inch", "8,5inch"}, Case{"29.7cm", "29.7cm"},
                          Case{"21 cm", "21cm"}, Case{"12pt", "12"}, Case{"A4", "4"}, Case{"-3", "3"}}) {
        SCOPED_TRACE(c.typed);
        for (gui::StringGadget* string : {PageWidthString, PageHeightString}) {
            driver->clear(*string);
            driver->type(*string, c.typed);
            EXPECT_EQ(string->contents(), c.kept);
        }
    }
}

TEST_F(Windows, PathsAreNeverCut)
{
    SettingsWindow->open();
    AttributeWindow->open();
    const std::string long_path = "/" + std::string(300, 'p') + "/tool";
    for (gui::StringGadget* string : {LhaPathString, SvgPathString, FillPatternString, LinePatternString}) {
        driver->clear(*string);
        driver->type(*string, long_path);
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
    const Case cases[] = {
        {"Landscape", LandscapeCheckmark, false, 0},     {"AllPages", AllPagesCheckmark, false, 0},
        {"Locked", LockedCheckmark, false, 0},           {"Repeat", RepeatCheckmark, true, 0},
        {"ConfirmDelete", ConfirmDeleteCheckmark, true, 43}, {"ConfirmQuit", ConfirmQuitCheckmark, true, 44},
        {"Ruler", RulerCheckmark, false, 15},            {"DoubleBuffer", DoubleBufferCheckmark, false, 17},
        {"AutoClose", AutoCloseCheckmark, false, 19},    {"AutoOpen", AutoOpenCheckmark, false, 20},
        {"Bubbles", BubblesCheckmark, false, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.mark, nullptr);
        EXPECT_EQ(c.mark->selected(), c.selected);
        EXPECT_EQ(c.mark->persist_id(), c.persist_id);
    }
}

TEST_F(Windows, PersistenceIdsRunFromOneTo44EachOnce)
{
    std::map<int, int> uses;
    for (gui::Object* o : all_objects(*app)) {
        if (o->persist_id() != 0)
            ++uses[o->persist_id()];
    }
    for (int id = 1; id <= 44; ++id)
        EXPECT_EQ(uses[id], 1) << "persistence ID " << id;
    EXPECT_EQ(uses.size(), 44u);
}

TEST_F(Windows, ButtonsAndGaugesHaveTheirTextsAndRanges)
{
    EXPECT_EQ(ExportStartButton->label(), "Export...");
    EXPECT_EQ(PrintStartButton->label(), "Print");
    EXPECT_EQ(CreatePolylineButton->label(), "      Create      ");
    EXPECT_EQ(CreateTableButton->label(), "Create Table");
    EXPECT_EQ(RotateMinus45Button->label(), "-45°");
    EXPECT_EQ(RotatePlus45Button->label(), "+45°");
    EXPECT_EQ(SettingsSaveButton->label(), "Save");
    EXPECT_EQ(SettingsUseButton->label(), "Use");
    EXPECT_EQ(SettingsCancelButton->label(), "Cancel");
    for (gui::Gauge* gauge : {ExportGauge, PrintGauge, ProgressGauge, FontBufferGauge}) {
        EXPECT_EQ(gauge->max(), 100);
        EXPECT_EQ(gauge->current(), 0);
        EXPECT_EQ(gauge->get_int(gui::Attr::Horizontal), 1);
    }
    // The progress gauge shows no number.
    EXPECT_EQ(ProgressGauge->shown_text(), std::string(39, ' '));
    EXPECT_TRUE(TextEditorGadget->get_int(gui::Attr::MultiLine));
}

TEST_F(Windows, FramesAndLabelsNameTheirGadgets)
{
    // The Settings window's frames, top to bottom; the table colours sit in the table window's
    // frame.
    std::vector<std::string> titles;
    for (const auto& child : SettingsWindow->root().children())
        titles.push_back(child->get_text(gui::Attr::FrameTitle));
    EXPECT_EQ(titles, (std::vector<std::string>{"Program", "Picture", "Drawingsurface", "Tabel...", "Toolbars",
                                                "Speekbubbles", "Path", "Save settings"}));
    // A setting's label stands before it, a filler after.
    struct Row {
        const gui::Object* gadget;
        const char* label;
    };
    for (const Row& r : {Row{ConfirmDeleteCheckmark, "Deleting Dialogue"}, Row{ConfirmQuitCheckmark, "Closing Dialogue"},
                         Row{PicturesPerPageCycle, "Per page"}, Row{RulerCheckmark, "Ruler"},
                         Row{UnitCycle, "Dimensioning"}, Row{DoubleBufferCheckmark, "Double Buffer"},
                         Row{ColourAssignmentCycle, "Color assignment"}, Row{AutoCloseCheckmark, "automatically close"},
                         Row{AutoOpenCheckmark, "automatically open"}, Row{BubblesCheckmark, "Show"}}) {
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
    for (const PathRow& p : {PathRow{LhaPathString, "lha", "the path of lha...", false},
                             PathRow{UnpackerPathString, "XADUnFile", "the path of XADUnFile...", false},
                             PathRow{AntiwordPathString, "antiword", "the path of antiword...", false},
                             PathRow{Svg2pngPathString, "svg2png", "the path of svg2png...", false},
                             PathRow{PicturesPathString, "Bilder", "the path of Picture...", true},
                             PathRow{PatternPathString, "Muster", "the path of Pattern...", true},
                             PathRow{ProjectPathString, "Projekte", "the path of Project...", true},
                             PathRow{SvgPathString, "SVG's", "the path of SVG...", true}}) {
        SCOPED_TRACE(p.label);
        const auto* pop = static_cast<const gui::PopFile*>(p.string->parent());
        ASSERT_EQ(pop->kind(), gui::ObjectKind::PopFile);
        EXPECT_EQ(pop->title(), p.title);
        EXPECT_EQ(pop->drawers_only(), p.drawers_only);
        const auto& row = pop->parent()->children();
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[1]->get_text(gui::Attr::Contents), std::string("\x1b" "r") + p.label);
    }

    // The registers of the "Attribute" window and their pages.
    EXPECT_EQ(AttributeRegister->titles(),
              (std::vector<std::string>{"Info", "Transformation", "Linestyle", "Color assignment", "Matrix"}));
    EXPECT_EQ(AttributeRegister->children().size(), 5u);
    for (const auto& page : AttributeRegister->children())
        EXPECT_EQ(page->get_int(gui::Attr::Columns), 2);
    EXPECT_EQ(ColourRegister->titles(), (std::vector<std::string>{"Filling", "Line", "Font"}));
    EXPECT_EQ(ColourRegister->children().size(), 3u);
    EXPECT_EQ(ObjectListPopup->parent()->get_text(gui::Attr::FrameTitle), "Objectlist");
    EXPECT_EQ(ObjectListPopup->button().image(), gui::BuiltinImage::RadioButton);
    EXPECT_EQ(&ObjectListPopup->object(), ObjectListview);
    EXPECT_EQ(ObjectList->column_count(), 5);

    // The Linestyle page's slider labels are fixed texts; the colour groups' frames are
    // localised.
    EXPECT_EQ(shown(LineWidthSlider->parent()->children()[0]->get_text(gui::Attr::Contents)), "Size");
    EXPECT_EQ(shown(LineWidthSlider->parent()->children()[2]->get_text(gui::Attr::Contents)), "Radius");
    for (gui::Group* group : {FillColour1Group, LineColour1Group, TextColour1Group})
        EXPECT_EQ(group->get_text(gui::Attr::FrameTitle), "Color 1");
    for (gui::Group* group : {FillColour2Group, LineColour2Group, TextColour2Group})
        EXPECT_EQ(group->get_text(gui::Attr::FrameTitle), "Color 2");
    // Only the fill's second colour has the gradient angle; the font's pattern frame is empty.
    EXPECT_EQ(GradientAngleSlider->parent()->parent(), FillColour2Group);
    EXPECT_EQ(LineColour2Group->children().size(), 2u);
    EXPECT_TRUE(TextPatternGroup->children().empty());
    EXPECT_EQ(FillPatternPopasl->title(), "Load the fillpattern");
    EXPECT_EQ(LinePatternPopasl->title(), "Load the linepattern");
    EXPECT_EQ(&FillPatternPopasl->string(), FillPatternString);
    EXPECT_EQ(FillingScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
    EXPECT_EQ(LinestyleScrollgroup->get_int(gui::Attr::UseWindowBorder), 1);
}

// The label laid out right before a gadget.
std::string label_before(const gui::Object& gadget)
{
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
        {ObjectXSlider, "X"},          {ObjectYSlider, "Y"},
        {ScaleSlider, "Size"},         {AngleSlider, "Angle"},
        {ShearXSlider, "Shear the X-Coord."}, {ShearYSlider, "Shear the Y-Coord."},
        {MirrorXSlider, "Mirror the X-Coord."}, {MirrorYSlider, "Mirror the Y-Coord."},
        {FontCycle, "Font"},           {FontSlantCycle, "Style"},
        {FontWeightCycle, "Weight"},   {QuoteStyleCycle, "Quotation mark"},
        {TextAlignCycle, "H. Orientation"}, {UnderlineCycle, "Underline"},
        {FontSizeSlider, "Fontsize"},  {BulletStyleCycle, "List bullet"},
        {TextValignCycle, "V. Orientation"}, {TableRowsString, "Row"},
        {TableColumnsString, "Column"}, {TableWidthString, "Width"},
        {TableFontSizeString, "Fontsize"}, {LandscapeCheckmark, "Landscape"},
        {AllPagesCheckmark, "Showing this object on every page"}, {LockedCheckmark, "Fix this object"},
        {RepeatCheckmark, "Repeat"},   {FillPatternPopasl, "Fillpattern"},
        {LinePatternPopasl, "Linepattern"}, {MetaCreationDateString, "Creation-Date"},
        {MetaTitleString, "    Title    "}, {MetaSubjectString, "    Subject  "},
        {MetaDescriptionString, " Description "}, {MetaEditingCyclesString, "Editing-cyc. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(label_before(*c.gadget), c.label);
    // Text over a gadget: the page range sliders and the size strings.
    EXPECT_EQ(label_before(*ExportFromSlider), "From");
    EXPECT_EQ(label_before(*PrintToSlider), "To");
    EXPECT_EQ(label_before(*PageWidthString), "Width");
    EXPECT_EQ(label_before(*PageHeightString), "Height");
}

TEST_F(Windows, PatternRequestersOpenInThePatternFolderOfTheMoment)
{
    AttributeWindow->open();
    const std::filesystem::path patterns = fresh_test_folder("patterns-now");
    PatternFolder = patterns.string();
    driver->answer_file_requester(patterns.string(), {"brick.png"}, "Load the fillpattern");
    driver->open_pop_file(*FillPatternPopasl);
    ASSERT_EQ(back_end.file_requesters_shown().size(), 1u);
    EXPECT_EQ(back_end.file_requesters_shown()[0].drawer, patterns.string());
    EXPECT_EQ(FillPatternString->contents(), (patterns / "brick.png").string());

    // A pattern folder that is not there: the user's own pattern folder, made for the purpose.
    PatternFolder = (patterns / "gone").string();
    driver->cancel_file_requester();
    driver->open_pop_file(*LinePatternPopasl);
    ASSERT_EQ(back_end.file_requesters_shown().size(), 2u);
    EXPECT_EQ(back_end.file_requesters_shown()[1].drawer, user_folder("Pattern"));
    EXPECT_TRUE(std::filesystem::is_directory(user_folder("Pattern")));
    PatternFolder.clear();
}

TEST_F(Windows, TheObjectListShowsWhatItsDisplayHookGives)
{
    ObjectList->insert("rechteck");
    EXPECT_EQ(ObjectList->columns(0), (std::vector<std::string>{"rechteck"}));
    ObjectList->set_display_hook([](int position, std::string_view entry) {
        return std::vector<std::string>{std::to_string(position), std::string(entry), "1", "2", "3"};
    });
    EXPECT_EQ(ObjectList->columns(0), (std::vector<std::string>{"0", "rechteck", "1", "2", "3"}));
}

TEST_F(Windows, DisposingTheApplicationClearsItsGlobals)
{
    app.reset();
    EXPECT_EQ(App, nullptr);
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(Canvas, nullptr);
    EXPECT_EQ(ObjectXSlider, nullptr);
    EXPECT_EQ(FillPatternString, nullptr);
    EXPECT_EQ(TextValignCycle, nullptr);
}

// A German catalog: the GUI shows its texts wherever the catalog has them.
TEST(LocalisedWindows, ShowTheCatalogsTexts)
{
    const auto dir = fresh_test_folder("catalog");
    std::filesystem::create_directories(dir / "catalogs" / "de");
    StringCatalog catalog;
    catalog.version = 1;
    catalog.revision = 1;
    catalog.strings = {{0, "Projekt"}, {9, "Beenden..."}, {42, "Verformung"}, {112, "Werkzeuge"}, {82, "Bild"},
                       {53, "Einfarbig"}, {150, "Farbzuordnung"}};
    ASSERT_TRUE(write_catalog_file((dir / "catalogs" / "de" / "Tivaro.catalog").string(), catalog));
    const char* saved_lang = std::getenv("LANG");
    const std::string lang = saved_lang ? saved_lang : "";
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        ::unsetenv(name);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ASSERT_EQ(open_catalog_in(dir.string(), "Tivaro.catalog", 1, 1), 1);
    localize_gui();

    {
        gui::HeadlessBackEnd back_end;
        ApplicationOwner app =
            build_application(back_end, gui::SettingsLocations{dir / "c.prefs", dir / "p.prefs", dir / "w.prefs"});
        EXPECT_EQ(MainMenustrip->menus().front()->title(), "Projekt");
        EXPECT_NE(MainMenustrip->find("Beenden..."), nullptr);
        EXPECT_EQ(ToolsWindow->title(), "Werkzeuge");
        EXPECT_EQ(AttributeRegister->titles()[1], "Verformung");
        EXPECT_EQ(FillKindCycle->entries()[1], "Einfarbig");
        EXPECT_EQ(next_sibling(*PictureToolButton)->get_text(gui::Attr::Contents), "\x1b" "cBild");
        EXPECT_EQ(ColourAssignmentCycle->parent()->children()[0]->get_text(gui::Attr::Contents), "Farbzuordnung");
        // Texts the catalog lacks stay English; fixed texts are never translated.
        EXPECT_EQ(SizeWindow->title(), "Size");
        EXPECT_EQ(ObjectWindow->title(), "Object");
    }
    close_catalog();
    localize_gui();
    ::setenv("LANG", lang.c_str(), 1);
}

}  // namespace
}  // namespace tivaro::testing
