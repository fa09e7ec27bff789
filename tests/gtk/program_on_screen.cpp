#include "program_on_screen.h"

#include <string_view>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "app/start_up/run_application.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "render/page_image.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/platform/gui/model_fixture.h"
#include "tests/support/program_state.h"

namespace tivaro::gui::testing {

namespace {

bool always()
{
    return true;
}

// Mapped, and for a window shown by the X server where its frame is: a window manager places and
// frames a window before it shows it, and the toolkit learns the place a moment later; clicks
// aimed at the window before then miss.
bool is_mapped(GtkWidget* widget)
{
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    GdkWindow* surface = gtk_widget_is_toplevel(widget) ? gtk_widget_get_window(widget) : nullptr;
    if (!surface)
        return true;
    if (gdk_window_get_state(surface) & GDK_WINDOW_STATE_WITHDRAWN)
        return false;
    // The toolkit counts the window shown as soon as it asks for it; the server maps it only
    // once the window manager has framed it, and until then clicks go to what lies below.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(GDK_WINDOW_XDISPLAY(surface), GDK_WINDOW_XID(surface), &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    GdkRectangle frame;
    gdk_window_get_frame_extents(surface, &frame);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(surface, &x, &y);
    return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
}

// The dialog a requester or file chooser puts up, once it is on screen.
GtkWidget* shown_dialog(GType type)
{
    GtkWidget* dialog = find_toplevel(type);
    return is_mapped(dialog) ? dialog : nullptr;
}

// The requester the program puts up (a plain dialog of rich text and buttons), once it is on
// screen; a file chooser is no requester.
GtkWidget* shown_requester()
{
    return find_toplevel_where([](GtkWidget* window) {
        return GTK_IS_DIALOG(window) && !GTK_IS_FILE_CHOOSER_DIALOG(window) && is_mapped(window);
    });
}

// All the text of a message dialog's labels, joined.
std::string dialog_text(GtkWidget* widget)
{
    std::string text;
    if (GTK_IS_LABEL(widget))
        text += gtk_label_get_text(GTK_LABEL(widget));
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* l = children; l; l = l->next)
            text += dialog_text(GTK_WIDGET(l->data));
        g_list_free(children);
    }
    return text;
}

// A condition: the requester is on screen with the button.
std::function<bool()> requester_with(const std::string& button)
{
    return [button] {
        GtkWidget* dialog = shown_requester();
        return dialog && find_labelled(dialog, GTK_TYPE_BUTTON, button);
    };
}

// The user reads the requester and clicks the button.
std::function<void()> answer(const std::string& button, const std::string& expected_text)
{
    return [button, expected_text] {
        GtkWidget* dialog = shown_requester();
        if (!expected_text.empty()) {
            EXPECT_NE(dialog_text(dialog).find(expected_text), std::string::npos) << dialog_text(dialog);
        }
        click(find_labelled(dialog, GTK_TYPE_BUTTON, button));
    };
}

}  // namespace

bool shown(GtkWidget* window)
{
    return is_mapped(window);
}

void ProgramOnScreen::SetUp()
{
    if (!display_available())
        GTEST_SKIP() << "no display to open windows on (the suite runs them under xvfb-run)";
    folder = fresh_folder("program");
    settings = locations_in(folder);
    back_end = std::make_unique<GtkBackEnd>();
}

void ProgramOnScreen::TearDown()
{
    script_.reset();
    back_end.reset();
    pump();
    free_page_image(page_image);
    renew_document(doc);
}

void ProgramOnDesktop::SetUp()
{
    // Before the toolkit first looks at the display, so that it finds the manager.
    window_manager_ = std::make_unique<WindowManager>();
    ProgramOnScreen::SetUp();
    if (IsSkipped())
        return;
    ASSERT_TRUE(window_manager_->running())
        << "no window manager runs on the display and openbox could not be started (scripts/install-deps.sh)";
}

void ProgramOnDesktop::TearDown()
{
    ProgramOnScreen::TearDown();
    window_manager_.reset();
}

int ProgramOnScreen::run(const std::optional<std::string>& file)
{
    test::reset_program_state(program);
    RunOptions options;
    options.settings = settings;
    options.started = [this](Application&) {
        // The start-up is over: its script ends before it could take a later dialog for one of
        // its own.
        if (start_up_script_) {
            EXPECT_TRUE(start_up_script_->done() && !start_up_script_->timed_out())
                << "a requester of the start-up was not there to answer";
            start_up_script_.reset();
        }
        script_ = std::make_unique<Scripted>();
        for (const Step& step : steps_)
            script_->then(
                step.condition,
                [this, action = step.action] {
                    ++steps_taken_;
                    action();
                },
                step.where);
        watchdog_ = g_timeout_add(100, &ProgramOnScreen::watch, this);
    };
    // Requesters of the start-up come before the input loop and the steps: their answers run
    // from inside the requester's own loop.
    if (!start_up_steps_.empty()) {
        start_up_script_ = std::make_unique<Scripted>();
        for (auto& [condition, action] : start_up_steps_)
            start_up_script_->then(condition, action);
    }
    const int result = run_application(program, *back_end, file, options);
    if (watchdog_)
        g_source_remove(watchdog_);
    watchdog_ = 0;
    EXPECT_TRUE(script_ && script_->done())
        << "the program ended after " << steps_taken_ << " of the user's " << steps_.size() << " steps";
    EXPECT_FALSE(script_ && script_->timed_out()) << (script_ ? script_->failure() : "");
    EXPECT_FALSE(forced_quit_) << "the program did not end with the user's last step";
    script_.reset();
    return result;
}

gboolean ProgramOnScreen::watch(gpointer data)
{
    auto* self = static_cast<ProgramOnScreen*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (!self->script_->done() && !self->script_->timed_out()) {
        self->stuck_since_.reset();
        return G_SOURCE_CONTINUE;
    }
    if (!self->stuck_since_)
        self->stuck_since_ = now;
    // A step that never came, or a program still running well after the last step: end the run
    // so that the test fails instead of hanging.
    if (now - *self->stuck_since_ > StepTimeout && self->g.main.App) {
        self->forced_quit_ = true;
        if (GtkWidget* dialog = find_toplevel(GTK_TYPE_DIALOG))
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
        self->program.preferences.ConfirmQuit = false;
        self->g.main.App->push_return_id(ReturnIdQuit);
    }
    return G_SOURCE_CONTINUE;
}

void ProgramOnScreen::then(std::function<bool()> condition, std::function<void()> action, WrittenAt where)
{
    steps_.push_back({std::move(condition), std::move(action), where});
}

void ProgramOnScreen::then(std::function<void()> action, WrittenAt where)
{
    then(always, std::move(action), where);
}

std::function<bool()> ProgramOnScreen::settled() const
{
    return handled_and_drawn([this] { return !g.main.App || !g.main.App->has_input(); });
}

std::function<bool()> ProgramOnScreen::answered_and_settled() const
{
    return in_turn({[] { return !shown_requester(); }, settled()});
}

std::function<bool()> ProgramOnDesktop::desktop_settled() const
{
    return in_turn({window_manager_caught_up(), settled()});
}

GtkWidget* ProgramOnScreen::main_window() const
{
    return g.main.MainWindow ? gtk::widget_of(*g.main.MainWindow) : nullptr;
}

GtkWidget* ProgramOnScreen::canvas_widget() const
{
    return g.main.Canvas ? gtk::widget_of(*g.main.Canvas) : nullptr;
}

int ProgramOnScreen::on_canvas(float page) const
{
    return g.main.Canvas->frame_inset() + static_cast<int>(page * ed.ZoomFactor);
}

void ProgramOnScreen::choose_menu(const std::string& title, const std::string& item)
{
    then([this] { return shown(main_window()); },
         [this, title] {
             focus_window(main_window());
             GtkWidget* bar = find_first(main_window(), GTK_TYPE_MENU_BAR);
             GtkWidget* label = bar ? find_labelled(bar, GTK_TYPE_LABEL, title) : nullptr;
             ASSERT_NE(label, nullptr) << "no menu " << title;
             click(label);
         });
    // The item of that menu: "Save as..." is in two menus.
    const auto item_widget = [this, title, item]() -> GtkWidget* {
        for (Menu* menu : g.main.MainWindow->menu_strip()->menus()) {
            if (menu->title() != title)
                continue;
            for (MenuItem* found : menu->items())
                if (found->label() == item)
                    return gtk::widget_of(*found);
        }
        return nullptr;
    };
    then([item_widget] { return is_mapped(item_widget()); }, [item_widget] { click(item_widget()); });
}

void ProgramOnScreen::answer_requester(const std::string& button, const std::string& expected_text)
{
    then(requester_with(button), answer(button, expected_text));
}

void ProgramOnScreen::choose_file(const std::string& path)
{
    then([] { return shown_dialog(GTK_TYPE_FILE_CHOOSER_DIALOG) != nullptr; },
         [path] {
             GtkWidget* dialog = shown_dialog(GTK_TYPE_FILE_CHOOSER_DIALOG);
             focus_window(dialog);
             if (gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)) == GTK_FILE_CHOOSER_ACTION_SAVE) {
                 // The name field holds a proposed name: replace it with the whole path.
                 click(find_first(dialog, GTK_TYPE_ENTRY));
                 tap_chord("a", true, false);
                 tap_key("BackSpace");
             }
             // In an open chooser, the first "/" opens the location field that takes the rest.
             type_text(path);
         });
    press_return_in_chooser();
}

void ProgramOnScreen::press_return_in_chooser()
{
    // Once the chooser takes it; the next step comes once the chooser is gone or has put a
    // question over itself (a file would be replaced).
    then(in_turn({settled(), [] { return takes_return(shown_dialog(GTK_TYPE_FILE_CHOOSER_DIALOG)); }}),
         [] { tap_key("Return"); });
    then([] { return !shown_dialog(GTK_TYPE_FILE_CHOOSER_DIALOG) || shown_requester(); }, [] {});
}

void ProgramOnScreen::click_on_page(float x, float y)
{
    then([this] { return shown(main_window()); }, [this, x, y] { click(canvas_widget(), on_canvas(x), on_canvas(y)); });
}

void ProgramOnScreen::drag_on_page(float x0, float y0, float x1, float y1)
{
    then([this] { return shown(main_window()); },
         [=, this] {
             move_pointer_to(canvas_widget(), on_canvas(x0), on_canvas(y0));
             press_button();
             move_pointer_to(canvas_widget(), on_canvas((x0 + x1) / 2), on_canvas((y0 + y1) / 2));
             move_pointer_to(canvas_widget(), on_canvas(x1), on_canvas(y1));
             release_button();
         });
}

void ProgramOnScreen::add_by_drag(const std::string& item, float x0, float y0, float x1, float y1)
{
    choose_menu("Add", item);
    then([this] { return ed.PendingPlacement; }, [] {});
    drag_on_page(x0, y0, x1, y1);
    then([this] { return !ed.PendingPlacement && doc.SelectedObject == doc.ObjectCount; }, [] {});
}

void ProgramOnScreen::screenshot(const std::string& name, std::function<GtkWidget*()> window)
{
    if (!window)
        window = [this] { return main_window(); };
    then(settled(), [name, window] {
        GtkWidget* top = window();
        ASSERT_TRUE(shown(top)) << name << ": the window is not on screen";
        EXPECT_FALSE(save_screenshot(top, name).empty()) << name;
    });
}

void ProgramOnScreen::quit()
{
    choose_menu("Project", "Quit...");
    answer_requester("Yes", "Should the program really quit ?");
}

void ProgramOnScreen::answer_start_up_requester(const std::string& button, const std::string& expected_text)
{
    start_up_steps_.emplace_back(requester_with(button), answer(button, expected_text));
}

GtkWidget* requester_on_screen()
{
    return shown_requester();
}

GtkWidget* file_chooser_on_screen()
{
    return shown_dialog(GTK_TYPE_FILE_CHOOSER_DIALOG);
}

GtkWidget* top_level_of(const Window* window)
{
    return window ? gtk_widget_get_toplevel(gtk::widget_of(*window)) : nullptr;
}

GtkWidget* attribute_window(const Gadgets& g)
{
    return top_level_of(g.attribute.AttributeWindow);
}

GtkWidget* polyline_window(const Gadgets& g)
{
    return top_level_of(g.polyline.PolylineWindow);
}

GtkWidget* table_window(const Gadgets& g)
{
    return top_level_of(g.text.TableWindow);
}

GtkWidget* popped_up_item(const std::string& text)
{
    GtkWidget* item = nullptr;
    find_toplevel_where([&](GtkWidget* top) {
        GtkWidget* menu = is_mapped(top) ? find_first(top, GTK_TYPE_MENU) : nullptr;
        GtkWidget* label = menu ? find_labelled(menu, GTK_TYPE_LABEL, text) : nullptr;
        item = label ? gtk_widget_get_ancestor(label, GTK_TYPE_MENU_ITEM) : nullptr;
        return item != nullptr;
    });
    return is_mapped(item) ? item : nullptr;
}

}  // namespace tivaro::gui::testing
