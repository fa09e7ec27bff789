// The program's main windows as a person sees them on screen: the main window, the two tool
// palettes and every register page of the "Attribute" window, each saved as a screenshot. The
// tests check what a look at the window would: it opens at a sensible size, its frames carry
// their titles, and the gadgets that matter are on screen whole, not cut off by the window or
// by a scroll group.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "app/start_up/build_gui.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "gtk_fixture.h"
#include "platform/sys/paths.h"

namespace tivaro::gui::testing {
namespace {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A widget's allocation in the coordinates of another widget (an ancestor).
Box box_in(GtkWidget* widget, GtkWidget* ancestor)
{
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    Box box{0, 0, a.width, a.height};
    gtk_widget_translate_coordinates(widget, ancestor, 0, 0, &box.x, &box.y);
    return box;
}

bool inside(const Box& inner, const Box& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Empty when the widget is drawn whole: mapped, not empty, inside its window and inside every
// scrolled window around it; otherwise what is wrong.
std::string shown_whole(GtkWidget* widget)
{
    if (!widget)
        return "has no widget";
    if (!gtk_widget_is_drawable(widget))
        return "is not drawn";
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    if (a.width < 2 || a.height < 2)
        return "is " + std::to_string(a.width) + " x " + std::to_string(a.height) + " pixels";
    // A label given less room than it needs is cut.
    int minimum = 0;
    gtk_widget_get_preferred_width(widget, &minimum, nullptr);
    if (a.width < minimum)
        return "is narrower than it needs";
    for (GtkWidget* up = gtk_widget_get_parent(widget); up; up = gtk_widget_get_parent(up)) {
        if (!GTK_IS_SCROLLED_WINDOW(up) && gtk_widget_get_parent(up))
            continue;
        const Box clip = GTK_IS_SCROLLED_WINDOW(up)
                             ? box_in(up, up)
                             : Box{0, 0, gtk_widget_get_allocated_width(up), gtk_widget_get_allocated_height(up)};
        if (!inside(box_in(widget, up), clip))
            return GTK_IS_SCROLLED_WINDOW(up) ? "is cut off by a scroll group" : "is cut off by the window";
    }
    return {};
}

std::string shown_whole(const Object* object)
{
    return object ? shown_whole(gtk::widget_of(*object)) : "is not built";
}

// Every slider drawn under a widget, the colour adjusters' own included.
void collect_scales(GtkWidget* widget, std::vector<GtkWidget*>& scales)
{
    if (GTK_IS_SCALE(widget) && gtk_widget_is_drawable(widget))
        scales.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* l = children; l; l = l->next)
            collect_scales(GTK_WIDGET(l->data), scales);
        g_list_free(children);
    }
}

// The length of a slider's track, along its orientation.
int track_length(GtkWidget* scale)
{
    GdkRectangle track;
    gtk_range_get_range_rect(GTK_RANGE(scale), &track);
    return gtk_orientable_get_orientation(GTK_ORIENTABLE(scale)) == GTK_ORIENTATION_HORIZONTAL ? track.width
                                                                                               : track.height;
}

// The label of a frame or text with the given plain text.
GtkWidget* label_in(GtkWidget* root, const std::string& text)
{
    return find_labelled(root, GTK_TYPE_LABEL, text);
}

class ProgramWindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display_available())
            GTEST_SKIP() << "no display to open windows on";
        doc.PageWidth = 595.0;
        doc.PageHeight = 842.0;
        build_icon_paths(program_directory());
        back_end = std::make_unique<GtkBackEnd>();
        app = build_application(program, *back_end, locations_in(fresh_folder("layout")));
        ASSERT_NE(g.main.MainWindow, nullptr);
    }

    void TearDown() override
    {
        app.reset();
        pump();
    }

    // Opens a window, waits until it is drawn and saves its picture.
    GtkWidget* open(Window& window, const std::string& screenshot)
    {
        window.open();
        GtkWidget* top = gtk::widget_of(window);
        EXPECT_TRUE(wait_until_shown(top)) << window.title();
        settle_and_save(top, screenshot);
        return top;
    }

    static void settle_and_save(GtkWidget* top, const std::string& screenshot)
    {
        // The icons are loaded as the window first draws; one more frame shows them.
        wait_until_shown(top);
        EXPECT_FALSE(save_screenshot(top, "layout_" + screenshot).empty());
    }

    static void expect_size_between(GtkWidget* top, int min_width, int min_height, int max_width, int max_height)
    {
        const int width = gtk_widget_get_allocated_width(top);
        const int height = gtk_widget_get_allocated_height(top);
        EXPECT_GE(width, min_width);
        EXPECT_GE(height, min_height);
        EXPECT_LE(width, max_width);
        EXPECT_LE(height, max_height);
    }

    Program program;
    Document& doc = program.doc;
    Gadgets& g = program.gadgets;
    std::unique_ptr<GtkBackEnd> back_end;
    ApplicationOwner app;
};

TEST_F(ProgramWindowLayout, MainWindowShowsTheToolColumnBesideTheWholePage)
{
    GtkWidget* top = open(*g.main.MainWindow, "main_window");
    // The A4 page at 100 % and the tool column beside it, on a 1600 x 1200 screen.
    expect_size_between(top, 595 + 60, 500, 1600, 1200);

    // A title of two lines is a label a line.
    for (const char* title : {"Document", "Mouse", "action", "Zoom"})
        EXPECT_EQ(shown_whole(label_in(top, title)), "") << title;
    for (const char* text : {"Export", "Print", "Size", "Obj.", "Tools"})
        EXPECT_EQ(shown_whole(label_in(top, text)), "") << text;
    const Object* gadgets[] = {g.main.ToolbarExportButton, g.main.ToolbarToolsButton, g.main.MouseActionRadio,
                               g.main.ZoomPopup,           g.main.PagePreviousButton, g.main.PageNumberGadget,
                               g.main.PageNextButton};
    for (const Object* gadget : gadgets)
        EXPECT_EQ(shown_whole(gadget), "");

    // The canvas fills the right column: the whole page is in view, left of it the tools.
    const Box canvas = box_in(gtk::widget_of(*g.main.Canvas), top);
    EXPECT_GE(canvas.width, 595);
    EXPECT_GE(canvas.height, 842);
    EXPECT_LT(box_in(gtk::widget_of(*g.main.ToolbarExportButton), top).x, canvas.x);
    // The page-number row stands at the foot of the tool column, level with the page's foot.
    const Box number = box_in(gtk::widget_of(*g.main.PageNumberGadget), top);
    EXPECT_GT(number.y, box_in(gtk::widget_of(*g.main.ZoomPopup), top).y);
    EXPECT_GT(number.y + number.height, canvas.y + canvas.height - 60);
}

struct PaletteCase {
    const char* name;
    Window** window;
    std::vector<std::pair<PictureButton**, const char*>> buttons;  // in their order, with their labels
    std::size_t per_row;
};

// The palettes of a program, with their windows and buttons.
std::vector<PaletteCase> palettes(Gadgets& g)
{
    return {
        {"object_palette",
         &g.object_palette.ObjectWindow,
         {{&g.object_palette.PictureToolButton, "Pict."},
          {&g.object_palette.TextToolButton, "Text"},
          {&g.object_palette.MagnetVToolButton, "V.Mag.L."},
          {&g.object_palette.MagnetHToolButton, "H.Mag.L."},
          {&g.object_palette.TableToolButton, "Tabel"},
          {&g.object_palette.LineToolButton, "Line"},
          {&g.object_palette.RectangleToolButton, "Rectangle"},
          {&g.object_palette.CircleToolButton, "Circle"},
          {&g.object_palette.PolylineToolButton, "Poly."},
          {&g.object_palette.CustomShapeToolButton, "C.Sh."},
          {&g.object_palette.EllipseToolButton, "Ellipsis"},
          {&g.object_palette.SvgToolButton, "SVG"}},
         1},
        {"tools_palette",
         &g.tools.ToolsWindow,
         {{&g.tools.ChangePictureButton, "Change"},
          {&g.tools.AttributeButton, "Att."},
          {&g.tools.DeleteButton, "Delete"},
          {&g.tools.MoveToPageButton, "Move to"},
          {&g.tools.ColourButton, "Color"},
          {&g.tools.DuplicateButton, "Dupli."},
          {&g.tools.LineStyleButton, "L.Style"},
          {&g.tools.EditTextButton, "Edit.T."}},
         4},
    };
}

TEST_F(ProgramWindowLayout, PalettesShowEveryButtonAboveItsLabelInTheirRows)
{
    for (const PaletteCase& palette : palettes(g)) {
        SCOPED_TRACE(palette.name);
        GtkWidget* top = open(**palette.window, palette.name);
        // A palette is small: it stands beside the page, not over it.
        expect_size_between(top, 30, 30, 500, 1200);
        Box previous;
        for (std::size_t i = 0; i < palette.buttons.size(); ++i) {
            const auto& [button, text] = palette.buttons[i];
            GtkWidget* picture = gtk::widget_of(**button);
            EXPECT_EQ(shown_whole(picture), "") << text;
            // The picture shows the icon, not the words that stand in for a missing one.
            EXPECT_TRUE(GTK_IS_IMAGE(gtk_bin_get_child(GTK_BIN(picture)))) << text;
            GtkWidget* caption = label_in(top, text);
            ASSERT_EQ(shown_whole(caption), "") << text;
            const Box b = box_in(picture, top);
            const Box c = box_in(caption, top);
            EXPECT_LE(b.y + b.height, c.y) << text << " stands below its button";
            EXPECT_LT(c.x, b.x + b.width) << text << " stands under its button";
            EXPECT_GT(c.x + c.width, b.x) << text << " stands under its button";
            // Row by row: the next button of a row is right of the last, a new row below it.
            if (i % palette.per_row != 0) {
                EXPECT_GT(b.x, previous.x) << text;
            } else if (i > 0) {
                EXPECT_GT(b.y, previous.y) << text;
            }
            previous = b;
        }
        (*palette.window)->close();
    }
}

struct RegisterPageCase {
    int page;         // of the Attribute register
    int colour_page;  // of the Color assignment register, or -1
    const char* screenshot;
    std::vector<const char*> labels;  // texts a person looks for
    std::vector<const Object*> gadgets;
    std::vector<std::pair<const char*, const Object*>> beside = {};  // a label level with its gadget
};

// Made once the window is built: the gadgets are the built ones.
std::vector<RegisterPageCase> attribute_pages(const Gadgets& g)
{
    return {
        {0,
         -1,
         "attribute_info",
         {"Object info", "X", "Y", "W - Objectsize - H", "Angle", "Linesize", "Cornerradius"},
         {g.attribute.info.ObjectXString, g.attribute.info.ObjectHeightString, g.attribute.info.CornerRadiusString}},
        {1,
         -1,
         "attribute_transformation",
         {"Transformation", "X", "Size", "Angle", "Showing this object on every page", "Fix this object"},
         {g.attribute.transformation.ObjectXSlider, g.attribute.transformation.AngleSlider,
          g.attribute.transformation.RotateMinus45Button, g.attribute.transformation.RotatePlus45Button,
          g.attribute.transformation.AllPagesCheckmark, g.attribute.transformation.LockedCheckmark},
         {{"Size", g.attribute.transformation.ScaleSlider},
          {"Angle", g.attribute.transformation.AngleSlider},
          {"Fix this object", g.attribute.transformation.LockedCheckmark}}},
        {2,
         -1,
         "attribute_linestyle",
         {"Linestyle", "Size", "Radius"},
         {g.attribute.linestyle.LineWidthSlider, g.attribute.linestyle.CornerRadiusSlider,
          g.attribute.linestyle.StartMarkerNoneButton, g.attribute.linestyle.DashStyle6Button,
          g.attribute.linestyle.EndMarkerDimensionArrowButton}},
        {3,
         0,
         "attribute_colour_filling",
         {"Colors", "Color 1", "Color 2", "Pattern", "Repeat", "Fillpattern"},
         {g.attribute.colour.FillKindCycle, g.attribute.colour.FillOpacitySlider, g.attribute.colour.FillColourAdjust,
          g.attribute.colour.Colour2Adjust, g.attribute.colour.GradientAngleSlider,
          g.attribute.colour.FillPatternString, g.attribute.colour.PictureEffectCycle,
          g.attribute.colour.PictureEffectSlider}},
        {3,
         1,
         "attribute_colour_line",
         {"Colors", "Color 1", "Color 2", "Pattern", "Linepattern"},
         {g.attribute.colour.LineColourModeCycle, g.attribute.colour.LineColourAdjust,
          g.attribute.colour.LineColour2Adjust, g.attribute.colour.LinePatternString}},
        {3,
         2,
         "attribute_colour_font",
         {"Colors", "Color 1", "Color 2", "Pattern"},
         {g.attribute.colour.TextColourModeCycle, g.attribute.colour.TextColourAdjust,
          g.attribute.colour.TextColour2Adjust}},
        {4,
         -1,
         "attribute_matrix",
         {"Matrix transformation", "Shear the X-Coord.", "Shear the Y-Coord.", "Mirror the X-Coord.",
          "Mirror the Y-Coord."},
         {g.attribute.matrix.ShearXSlider, g.attribute.matrix.MirrorYSlider},
         {{"Shear the X-Coord.", g.attribute.matrix.ShearXSlider},
          {"Mirror the Y-Coord.", g.attribute.matrix.MirrorYSlider}}},
    };
}

// Clicks a register's tab as a person would and waits until the register shows that page.
void click_tab(Register& reg, int page)
{
    GtkNotebook* notebook = GTK_NOTEBOOK(gtk::widget_of(reg));
    GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, page));
    ASSERT_EQ(shown_whole(tab), "") << "tab " << page;
    click(tab);
    ASSERT_TRUE(pump_until([&] { return reg.active_page() == page; })) << "tab " << page;
}

TEST_F(ProgramWindowLayout, AttributeWindowShowsEachRegisterPageWhole)
{
    GtkWidget* top = open(*g.attribute.AttributeWindow, "attribute_window");
    focus_window(top);
    // The object list and the register under it; room for the colour gadgets, within the screen.
    expect_size_between(top, 300, 300, 1600, 1200);
    EXPECT_EQ(shown_whole(label_in(top, "Objectlist")), "");
    EXPECT_EQ(shown_whole(g.attribute.ObjectListPopup), "");
    GtkNotebook* notebook = GTK_NOTEBOOK(gtk::widget_of(*g.attribute.AttributeRegister));
    const std::array<const char*, 5> titles = {"Info", "Transformation", "Linestyle", "Color assignment", "Matrix"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(gtk_notebook_get_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, i)),
                     titles[static_cast<std::size_t>(i)]);
    }

    for (const RegisterPageCase& c : attribute_pages(g)) {
        SCOPED_TRACE(c.screenshot);
        // Away from the page first, so that each click really switches it.
        click_tab(*g.attribute.AttributeRegister, c.page == 0 ? 1 : 0);
        click_tab(*g.attribute.AttributeRegister, c.page);
        if (c.colour_page >= 0)
            click_tab(*g.attribute.colour.ColourRegister, c.colour_page);
        settle_and_save(top, c.screenshot);
        GtkWidget* page = gtk_notebook_get_nth_page(notebook, c.page);
        if (c.colour_page >= 0)
            page = gtk_notebook_get_nth_page(GTK_NOTEBOOK(gtk::widget_of(*g.attribute.colour.ColourRegister)),
                                             c.colour_page);
        for (const char* text : c.labels)
            EXPECT_EQ(shown_whole(label_in(page, text)), "") << text;
        for (const Object* gadget : c.gadgets)
            EXPECT_EQ(shown_whole(gadget), "");
        for (const auto& [text, gadget] : c.beside) {
            const Box l = box_in(label_in(page, text), top);
            const Box gadget_box = box_in(gtk::widget_of(*gadget), top);
            const int middle = l.y + l.height / 2;
            EXPECT_TRUE(middle > gadget_box.y && middle < gadget_box.y + gadget_box.height)
                << text << " stands level with its gadget";
        }
        // A slider has a track long enough to aim at its values.
        std::vector<GtkWidget*> scales;
        collect_scales(page, scales);
        for (GtkWidget* scale : scales)
            EXPECT_GE(track_length(scale), 60) << "a slider of the page is too short to use";
    }
}

}  // namespace
}  // namespace tivaro::gui::testing
