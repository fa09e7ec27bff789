// A curious new user's tour of the real program: on a page with a few objects, every item of
// every menu of the main window's menu bar is chosen once by real clicks, and the canvas's
// context menu too. Whatever an item opens (a tool window, a requester, a file chooser, the
// about box) is shown and then closed the way a user closes it; the program keeps running,
// GTK complains about nothing, and "Quit..." answered "Yes" ends it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/commands/document_commands.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "warning_counter.h"

namespace tivaro::gui::testing {
namespace {

// What an item puts on screen.
enum class Shows {
    Window,              // one of the program's own windows
    Requester,           // a requester (or the toolkit's own small dialogs)
    FileChooser,         // the file chooser
    ChooserOrRequester,  // the file chooser where the outside tool it needs is there, else a
                         // requester that says it is missing
    Placement,           // nothing: the pointer waits for the new object to be dragged out
    Nothing,             // no window: the command acts at once
};

// How the user gets rid of it.
enum class Dismiss {
    CloseGadget,   // the window's close button (the close request of the window manager)
    CancelButton,  // the window's own Cancel gadget
    ReturnKey,     // Return in the window's string gadget (its only way out)
    LastButton,    // the requester's last button
    Cancel,        // Cancel in the file chooser (or the requester's last button)
    DragOut,       // the object dragged out on the page
    None,
};

struct PageBox {
    float x0, y0, x1, y1;
};

struct TourItem {
    const char* menu;
    const char* item;
    Shows shows;
    Dismiss dismiss;
    Window* (*window)(const Gadgets&) = nullptr;  // for Shows::Window
    PageBox drag = {};                            // for Dismiss::DragOut
    std::function<void()> check = {};             // what must hold once the item is done with
};

int live_objects(const Document& doc)
{
    int count = 0;
    for (int i = 1; i <= doc.ObjectCount; ++i)
        count += doc.ObjectTable[static_cast<std::size_t>(i)].deleted == 0 ? 1 : 0;
    return count;
}

std::string newest_type(const Document& doc)
{
    return std::string(text_of(doc.ObjectTable[static_cast<std::size_t>(doc.ObjectCount)].type_word));
}

GtkWidget* top_level(Window* window)
{
    return window ? gtk::widget_of(*window) : nullptr;
}

// The last button of a dialog's row of buttons (the one that answers "No" or "Cancel").
GtkWidget* last_button(GtkWidget* dialog)
{
    GtkWidget* last = nullptr;
    std::function<void(GtkWidget*)> visit = [&](GtkWidget* widget) {
        if (GTK_IS_BUTTON(widget) && gtk_widget_get_mapped(widget) &&
            gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), widget) != GTK_RESPONSE_NONE)
            last = widget;
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* l = children; l; l = l->next)
                visit(GTK_WIDGET(l->data));
            g_list_free(children);
        }
    };
    visit(dialog);
    return last;
}

// The menu bar's item, as the program's model holds it.
MenuItem* menu_item(const Gadgets& g, const std::string& title, const std::string& label)
{
    for (Menu* menu : g.main.MainWindow->menu_strip()->menus())
        if (menu->title() == title)
            for (MenuItem* item : menu->items())
                if (item->label() == label)
                    return item;
    return nullptr;
}

bool no_dialog()
{
    return !file_chooser_on_screen() && !requester_on_screen();
}

// The page's first two objects, made before the tour.
constexpr PageBox FirstRectangle = {100, 150, 300, 250};
constexpr PageBox FirstCircle = {350, 150, 450, 250};

class MenuTour : public ProgramOnScreen {
protected:
    // The user chooses the item, looks at what it shows and gets rid of it.
    void take(const TourItem& t, int number)
    {
        const std::string name = prefix_ + std::to_string(number);
        const std::string what = std::string(t.menu) + " / " + t.item;
        then([this, what] {
            before_ = live_objects(doc);
            current_ = what;
        });
        choose_menu(t.menu, t.item);
        switch (t.shows) {
        case Shows::Window: {
            Window* (*window)(const Gadgets&) = t.window;
            then([this, window] { return shown(top_level(window(g))); }, [] {});
            screenshot(name, [this, window] { return top_level(window(g)); });
            break;
        }
        case Shows::Requester:
            then([] { return requester_on_screen() != nullptr; }, [] {});
            screenshot(name, requester_on_screen);
            break;
        case Shows::FileChooser:
            then([] { return file_chooser_on_screen() != nullptr; }, [] {});
            screenshot(name, file_chooser_on_screen);
            break;
        case Shows::ChooserOrRequester:
            then([] { return !no_dialog(); }, [] {});
            screenshot(name,
                       [] { return file_chooser_on_screen() ? file_chooser_on_screen() : requester_on_screen(); });
            break;
        case Shows::Placement: then([this] { return ed.PendingPlacement; }, [] {}); break;
        case Shows::Nothing:
            // A command of its own: once it has been handled, no dialog has been asked for.
            then(settled(), [what] { EXPECT_EQ(find_toplevel(GTK_TYPE_DIALOG), nullptr) << what; });
            break;
        }
        dismiss(t);
        // A window closed by one of its buttons goes once the program has handled the click,
        // which may come after the main window shows again.
        Window* (*window)(const Gadgets&) = t.window;
        then(
            [this, window] {
                return shown(main_window()) && no_dialog() && !ed.PendingPlacement &&
                       (window == nullptr || !shown(top_level(window(g))));
            },
            [t, what, this] {
                SCOPED_TRACE(what);
                if (t.window) {
                    EXPECT_FALSE(shown(top_level(t.window(g)))) << "still open";
                }
                if (t.check)
                    t.check();
                ++taken_;
            });
    }

    void dismiss(const TourItem& t)
    {
        Window* (*window)(const Gadgets&) = t.window;
        switch (t.dismiss) {
        case Dismiss::CloseGadget:
            then([this, window] { gtk_window_close(GTK_WINDOW(top_level(window(g)))); });
            then([this, window] { return !shown(top_level(window(g))); }, [] {});
            break;
        case Dismiss::CancelButton:
            then([this, window] {
                GtkWidget* top = top_level(window(g));
                focus_window(top);
                GtkWidget* label = find_labelled(top, GTK_TYPE_LABEL, "Cancel");
                ASSERT_NE(label, nullptr);
                click(gtk_widget_get_ancestor(label, GTK_TYPE_BUTTON));
            });
            break;
        case Dismiss::ReturnKey:
            then([this, window] {
                GtkWidget* top = top_level(window(g));
                focus_window(top);
                click(find_first(top, GTK_TYPE_ENTRY));
                tap_key("Return");
            });
            break;
        case Dismiss::LastButton:
            then([] {
                GtkWidget* dialog = requester_on_screen();
                focus_window(dialog);
                click(last_button(dialog));
            });
            break;
        case Dismiss::Cancel:
            then([] {
                if (GtkWidget* chooser = file_chooser_on_screen()) {
                    focus_window(chooser);
                    click(gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL));
                } else {
                    GtkWidget* dialog = requester_on_screen();
                    focus_window(dialog);
                    click(last_button(dialog));
                }
            });
            break;
        case Dismiss::DragOut: drag_on_page(t.drag.x0, t.drag.y0, t.drag.x1, t.drag.y1); break;
        case Dismiss::None: break;
        }
    }

    // The canvas's context menu at a page point: its "Attribute..." opens the window, which
    // the user closes again.
    void context_attribute(float x, float y)
    {
        then([this, x, y] { click(canvas_widget(), on_canvas(x), on_canvas(y), 3); });
        then([] { return popped_up_item("Attribute...") != nullptr; }, [] { click(popped_up_item("Attribute...")); });
        then([this] { return shown(top_level(g.attribute.AttributeWindow)); }, [] {});
        screenshot(prefix_ + "context_attribute", [this] { return top_level(g.attribute.AttributeWindow); });
        then([this] { gtk_window_close(GTK_WINDOW(top_level(g.attribute.AttributeWindow))); });
        then([this] { return !shown(top_level(g.attribute.AttributeWindow)) && shown(main_window()); }, [] {});
    }

    // Runs the program through the tour, which must have taken all its items, with no
    // complaint from GTK on the way.
    void run_tour(std::size_t items)
    {
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(taken_, static_cast<int>(items)) << "the tour stopped at " << current_;
        for (const std::string& message : warnings_.messages())
            ADD_FAILURE() << message;
    }

    WarningCounter warnings_;
    std::string prefix_ = "menu_tour_";
    // Objects on the page before the item was chosen.
    int before_ = 0;
    int taken_ = 0;
    std::string current_;
};

TEST_F(MenuTour, EveryMenuItemOnceAndTheContextMenu)
{
    const auto added = [this](const char* type_word) {
        return [this, type_word] {
            EXPECT_EQ(live_objects(doc), before_ + 1);
            EXPECT_EQ(newest_type(doc), type_word);
        };
    };
    const auto nothing_added = [this] { EXPECT_EQ(live_objects(doc), before_); };
    const auto background_follows_check = [this] {
        const MenuItem* item = menu_item(g, "Drawingsurface", "Transparent background...");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->checked(), !ed.OpaqueBackground);
    };

    // The page: a rectangle and a circle, each chosen from "Add" and dragged out.
    choose_menu("Add", "Rectangle...");
    then([this] { return ed.PendingPlacement; }, [] {});
    drag_on_page(FirstRectangle.x0, FirstRectangle.y0, FirstRectangle.x1, FirstRectangle.y1);
    then([this] { return !ed.PendingPlacement && doc.ObjectCount == 1; }, [] {});
    choose_menu("Add", "Circle...");
    then([this] { return ed.PendingPlacement; }, [] {});
    drag_on_page(FirstCircle.x0, FirstCircle.y0, FirstCircle.x1, FirstCircle.y1);
    then([this] { return !ed.PendingPlacement && doc.ObjectCount == 2; }, [] {});
    screenshot("menu_tour_page");

    const std::vector<TourItem> tour = {
        // "New..." on a page with objects asks first; "No" keeps them.
        {"Project", "New...", Shows::Requester, Dismiss::LastButton, nullptr, {}, nothing_added},
        {"Project", "Save as...", Shows::ChooserOrRequester, Dismiss::Cancel, nullptr, {}, nothing_added},
        {"Project", "Open...", Shows::ChooserOrRequester, Dismiss::Cancel, nullptr, {}, nothing_added},
        {"Project", "Import...", Shows::FileChooser, Dismiss::Cancel, nullptr, {}, nothing_added},
        {"Project", "Export...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.output.ExportWindow; }},
        {"Project", "Print...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.output.PrintWindow; }},
        {"Project", "About...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.output.AboutWindow; }},
        {"Project", "About GTK...", Shows::Requester, Dismiss::LastButton},
        {"Drawingsurface", "Save as...", Shows::FileChooser, Dismiss::Cancel},
        {"Drawingsurface",
         "Transparent background...",
         Shows::Nothing,
         Dismiss::None,
         nullptr,
         {},
         [this, background_follows_check] {
             EXPECT_FALSE(ed.OpaqueBackground);
             background_follows_check();
         }},
        {"Drawingsurface",
         "Transparent background...",
         Shows::Nothing,
         Dismiss::None,
         nullptr,
         {},
         [this, background_follows_check] {
             EXPECT_TRUE(ed.OpaqueBackground);
             background_follows_check();
         }},
        {"Text", "Edit...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.text.TextEditorWindow; }},
        {"Add", "PIcture...", Shows::FileChooser, Dismiss::Cancel, nullptr, {}, nothing_added},
        {"Add", "Text...", Shows::Placement, Dismiss::DragOut, nullptr, {50, 30, 250, 80}, added("text")},
        {"Add", "Magnetl. V.", Shows::Nothing, Dismiss::None, nullptr, {}, added("magnetv")},
        {"Add", "Magnetl. H.", Shows::Nothing, Dismiss::None, nullptr, {}, added("magneth")},
        {"Add",
         "Tabel...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.text.TableWindow; },
         {},
         nothing_added},
        {"Add", "Line...", Shows::Placement, Dismiss::DragOut, nullptr, {50, 300, 250, 320}, added("line")},
        {"Add", "Rectangle...", Shows::Placement, Dismiss::DragOut, nullptr, {300, 300, 400, 360}, added("rechteck")},
        {"Add", "Circle...", Shows::Placement, Dismiss::DragOut, nullptr, {420, 300, 500, 360}, added("kreis")},
        // Closing the polyline window gives up the entry.
        {"Add",
         "Polyline...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.polyline.PolylineWindow; },
         {},
         nothing_added},
        {"Add",
         "Customshape...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.shapes.ShapeChooserWindow; },
         {},
         nothing_added},
        {"Add", "Ellipsis...", Shows::Placement, Dismiss::DragOut, nullptr, {50, 340, 200, 390}, added("elipse")},
        {"Add", "SVG...", Shows::ChooserOrRequester, Dismiss::Cancel, nullptr, {}, nothing_added},
    };
    // The tools act on the first rectangle, selected by a click inside it.
    const std::vector<TourItem> tools = {
        // Not a picture: there is nothing to change.
        {"Tools", "Change picture...", Shows::Nothing, Dismiss::None, nullptr, {}, nothing_added},
        {"Tools", "Attribute...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; }},
        // The question before deleting; "No" keeps the rectangle.
        {"Tools",
         "Delete...",
         Shows::Requester,
         Dismiss::LastButton,
         nullptr,
         {},
         [this] { EXPECT_EQ(doc.ObjectTable[1].deleted, 0); }},
        {"Tools", "Color assignment...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; }},
        // Return with no page number typed leaves the rectangle where it is.
        {"Tools",
         "Move to...",
         Shows::Window,
         Dismiss::ReturnKey,
         [](const Gadgets& gadgets) -> Window* { return gadgets.info.MoveToPageWindow; },
         {},
         [this] { EXPECT_EQ(doc.ObjectTable[1].page, 1); }},
        {"Tools", "Duplicate...", Shows::Nothing, Dismiss::None, nullptr, {}, added("rechteck")},
        {"Tools", "Linestyle...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; }},
        {"Info...", "Meta data...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.info.MetaWindow; }},
        {"Settings", "Preferences...", Shows::Window, Dismiss::CancelButton,
         [](const Gadgets& gadgets) -> Window* { return gadgets.settings.SettingsWindow; }},
        {"Settings", "GTK...", Shows::Requester, Dismiss::LastButton},
    };

    int number = 0;
    for (const TourItem& t : tour)
        take(t, ++number);
    click_on_page(150, 160);
    then([this] { return doc.SelectedObject == 1; }, [] {});
    for (const TourItem& t : tools) {
        // Each tool acts on the rectangle: it is selected again after a duplicate.
        take(t, ++number);
        then([this] {
            if (doc.SelectedObject != 1)
                click(canvas_widget(), on_canvas(150), on_canvas(160));
        });
        then([this] { return doc.SelectedObject == 1; }, [] {});
    }

    // The canvas's context menu on the rectangle.
    context_attribute(150, 160);
    then([this] { EXPECT_EQ(doc.SelectedObject, 1); });
    screenshot("menu_tour_end");
    quit();

    run_tour(tour.size() + tools.size());
}

// The same menus on a page with nothing on it and nothing selected: what needs an object asks
// or does nothing, and nothing breaks.
TEST_F(MenuTour, EveryCommandOnAnEmptyPage)
{
    prefix_ = "menu_tour_empty_";
    const auto still_empty = [this] {
        EXPECT_EQ(live_objects(doc), 0);
        EXPECT_EQ(doc.SelectedObject, 0);
    };
    const std::vector<TourItem> tour = {
        {"Project", "New...", Shows::Nothing, Dismiss::None, nullptr, {}, still_empty},
        // Nothing to save: the requester says so.
        {"Project", "Save as...", Shows::Requester, Dismiss::LastButton, nullptr, {}, still_empty},
        {"Project", "Open...", Shows::ChooserOrRequester, Dismiss::Cancel, nullptr, {}, still_empty},
        {"Project", "Import...", Shows::FileChooser, Dismiss::Cancel, nullptr, {}, still_empty},
        {"Project", "Export...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.output.ExportWindow; }},
        {"Project", "Print...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.output.PrintWindow; }},
        {"Drawingsurface", "Save as...", Shows::FileChooser, Dismiss::Cancel},
        {"Text",
         "Edit...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.text.TextEditorWindow; },
         {},
         still_empty},
        {"Tools", "Change picture...", Shows::Nothing, Dismiss::None, nullptr, {}, still_empty},
        {"Tools",
         "Attribute...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; },
         {},
         still_empty},
        {"Tools", "Delete...", Shows::Requester, Dismiss::LastButton, nullptr, {}, still_empty},
        {"Tools", "Color assignment...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; }},
        {"Tools", "Move to...", Shows::Nothing, Dismiss::None, nullptr, {}, still_empty},
        {"Tools", "Duplicate...", Shows::Nothing, Dismiss::None, nullptr, {}, still_empty},
        {"Tools",
         "Linestyle...",
         Shows::Window,
         Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.attribute.AttributeWindow; },
         {},
         still_empty},
        {"Info...", "Meta data...", Shows::Window, Dismiss::CloseGadget,
         [](const Gadgets& gadgets) -> Window* { return gadgets.info.MetaWindow; }},
    };
    int number = 0;
    for (const TourItem& t : tour)
        take(t, ++number);
    context_attribute(300, 500);
    then(still_empty);
    quit();

    run_tour(tour.size());
}

// "New..." chosen while a new object still waits to be dragged out (or a polyline to be
// entered) takes it away with the old document: nothing is left waiting, and the next object
// from "Add" is dragged out as usual.
TEST_F(MenuTour, NewWhileAnObjectWaitsToBePlaced)
{
    const auto new_answered_yes = [this] {
        choose_menu("Project", "New...");
        answer_requester("Yes", "You wish to remove the old project and create a new one ?");
        then([this] { return doc.ObjectCount == 0; },
             [this] {
                 EXPECT_FALSE(ed.PendingPlacement) << "the page still waits for an object that is gone";
                 EXPECT_EQ(g.main.MainWindow->pointer(), PointerShape::Normal);
                 EXPECT_FALSE(shown(top_level(g.polyline.PolylineWindow)));
             });
    };
    choose_menu("Add", "Rectangle...");
    then([this] { return ed.PendingPlacement && doc.ObjectCount == 1; }, [] {});
    new_answered_yes();
    choose_menu("Add", "Polyline...");
    then([this] { return shown(top_level(g.polyline.PolylineWindow)) && doc.ObjectCount == 1; }, [] {});
    new_answered_yes();
    choose_menu("Add", "Circle...");
    then([this] { return ed.PendingPlacement && doc.ObjectCount == 1; }, [] {});
    drag_on_page(FirstCircle.x0, FirstCircle.y0, FirstCircle.x1, FirstCircle.y1);
    then([this] { return !ed.PendingPlacement; },
         [this] {
             const ObjectRecord& r = doc.ObjectTable[1];
             EXPECT_EQ(newest_type(doc), "kreis");
             EXPECT_FLOAT_EQ(r.x, FirstCircle.x0);
             EXPECT_FLOAT_EQ(r.extent_x, FirstCircle.x1 - FirstCircle.x0);
             EXPECT_EQ(doc.SelectedObject, 1);
         });
    screenshot("menu_tour_new_while_placing");
    quit();
    run_tour(0);
}

}  // namespace
}  // namespace tivaro::gui::testing
