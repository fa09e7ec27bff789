#include "real_input.h"

#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace tivaro::gui::testing {

namespace {

Display* x_display()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

KeyCode key_code(KeySym symbol)
{
    return XKeysymToKeycode(x_display(), symbol);
}

void send_key(KeySym symbol, bool down)
{
    XTestFakeKeyEvent(x_display(), key_code(symbol), down ? True : False, CurrentTime);
    XFlush(x_display());
}

KeySym named(const char* keysym)
{
    return XStringToKeysym(keysym);
}

// Key events take their time through the server; a short settle keeps each keystroke whole.
void settle()
{
    XSync(x_display(), False);
    pump();
}

}  // namespace

bool display_available()
{
    static const bool available = [] {
        // The test extension is X11's; no accessibility bus or settings daemon is needed.
        g_setenv("GDK_BACKEND", "x11", TRUE);
        g_setenv("NO_AT_BRIDGE", "1", FALSE);
        g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
        if (!gtk_init_check(nullptr, nullptr) || !GDK_IS_X11_DISPLAY(gdk_display_get_default()))
            return false;
        // Pop-ups and menus at their place at once, not sliding into it.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        return true;
    }();
    return available;
}

void pump()
{
    for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
}

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        pump();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool wait_until_shown(GtkWidget* widget)
{
    // Mapped, then one more round of drawing.
    if (!pump_until([&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget); }))
        return false;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    const gint64 frame = clock ? gdk_frame_clock_get_frame_counter(clock) : 0;
    gtk_widget_queue_draw(widget);
    pump_until([&] { return !clock || gdk_frame_clock_get_frame_counter(clock) > frame; },
               std::chrono::milliseconds(500));
    XSync(x_display(), False);
    pump();
    return true;
}

void move_pointer_to(GtkWidget* widget, int x, int y)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    if (x < 0)
        x = allocation.width / 2;
    if (y < 0)
        y = allocation.height / 2;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    gint tx = x;
    gint ty = y;
    if (top != widget)
        gtk_widget_translate_coordinates(widget, top, x, y, &tx, &ty);
    gint ox = 0;
    gint oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    move_pointer_to_screen(ox + tx, oy + ty);
}

void move_pointer_to_screen(int x, int y)
{
    XTestFakeMotionEvent(x_display(), -1, x, y, CurrentTime);
    settle();
}

namespace {

void click_here(unsigned button)
{
    XTestFakeButtonEvent(x_display(), button, True, CurrentTime);
    settle();
    XTestFakeButtonEvent(x_display(), button, False, CurrentTime);
    settle();
}

void double_click_here()
{
    // Back to back, well inside the double-click time however busy the machine is.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(x_display(), 1, True, CurrentTime);
        XTestFakeButtonEvent(x_display(), 1, False, CurrentTime);
    }
    settle();
}

// The widget's top left corner on the screen, asked of the server through the window it draws in.
std::pair<int, int> origin_on_screen(GtkWidget* widget)
{
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    return {x, y};
}

}  // namespace

void click(GtkWidget* widget, int x, int y, unsigned button)
{
    move_pointer_to(widget, x, y);
    click_here(button);
}

void double_click(GtkWidget* widget, int x, int y)
{
    move_pointer_to(widget, x, y);
    double_click_here();
}

void click_row(GtkWidget* tree_view, int row, int clicks)
{
    GtkTreeView* tree = GTK_TREE_VIEW(tree_view);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(tree, path, gtk_tree_view_get_column(tree, 0), &cell);
    gtk_tree_path_free(path);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_tree_view_get_bin_window(tree), &x, &y);
    move_pointer_to_screen(x + cell.x + cell.width / 2, y + cell.y + cell.height / 2);
    if (clicks == 2)
        double_click_here();
    else
        click_here(1);
}

std::function<bool()> at_rest(std::function<GtkWidget*()> widget)
{
    struct Looks {
        gint64 first_frame = -1;
        std::optional<std::pair<int, int>> place;
    };
    return [widget = std::move(widget), looks = Looks()]() mutable {
        GtkWidget* shown = widget();
        GdkFrameClock* clock = shown ? gtk_widget_get_frame_clock(shown) : nullptr;
        GtkWidget* popover = shown ? gtk_widget_get_ancestor(shown, GTK_TYPE_POPOVER) : nullptr;
        if (!clock || !gtk_widget_is_drawable(shown) || (popover && gtk_widget_get_opacity(popover) < 1.0)) {
            looks = Looks();
            return false;
        }
        const gint64 frame = gdk_frame_clock_get_frame_counter(clock);
        if (looks.first_frame < 0) {
            // A window that has nothing to draw makes no frames.
            looks.first_frame = frame;
            gtk_widget_queue_draw(shown);
        }
        const std::pair<int, int> place = origin_on_screen(shown);
        const bool still = looks.place == place;
        looks.place = place;
        return still && frame > looks.first_frame;
    };
}

void press_button()
{
    XTestFakeButtonEvent(x_display(), 1, True, CurrentTime);
    settle();
}

void release_button()
{
    XTestFakeButtonEvent(x_display(), 1, False, CurrentTime);
    settle();
}

void press_key(const char* keysym)
{
    send_key(named(keysym), true);
    settle();
}

void release_key(const char* keysym)
{
    send_key(named(keysym), false);
    settle();
}

void tap_key(const char* keysym)
{
    press_key(keysym);
    release_key(keysym);
}

void tap_chord(const char* keysym, bool ctrl, bool shift)
{
    if (ctrl)
        press_key("Control_L");
    if (shift)
        press_key("Shift_L");
    tap_key(keysym);
    if (shift)
        release_key("Shift_L");
    if (ctrl)
        release_key("Control_L");
}

void type_text(const std::string& text)
{
    for (char c : text) {
        // Printable ASCII characters are their own key symbols.
        const auto symbol = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = key_code(symbol);
        const bool shifted = XkbKeycodeToKeysym(x_display(), code, 0, 0) != symbol;
        if (shifted)
            send_key(named("Shift_L"), true);
        send_key(symbol, true);
        send_key(symbol, false);
        if (shifted)
            send_key(named("Shift_L"), false);
        settle();
    }
}

void focus_window(GtkWidget* window)
{
    move_pointer_to(window);
    gtk_window_present(GTK_WINDOW(window));
    pump_until([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window)) != FALSE; },
               std::chrono::milliseconds(1000));
}

GtkWidget* find_toplevel(GType type)
{
    return find_toplevel_where([type](GtkWidget* window) {
        return G_TYPE_CHECK_INSTANCE_TYPE(window, type) && gtk_widget_get_visible(window);
    });
}

GtkWidget* find_toplevel_where(const std::function<bool(GtkWidget*)>& test)
{
    GList* all = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* l = all; l && !found; l = l->next) {
        if (test(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    }
    g_list_free(all);
    return found;
}

namespace {

// Any widget of the type when text is null.
void collect(GtkWidget* widget, GType type, const std::string* text, GtkWidget*& found)
{
    if (found)
        return;
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && !text) {
        found = widget;
        return;
    }
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) {
        const char* label = GTK_IS_BUTTON(widget)  ? gtk_button_get_label(GTK_BUTTON(widget))
                            : GTK_IS_LABEL(widget) ? gtk_label_get_text(GTK_LABEL(widget))
                                                   : nullptr;
        if (label && *text == label) {
            found = widget;
            return;
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* l = children; l; l = l->next)
            collect(GTK_WIDGET(l->data), type, text, found);
        g_list_free(children);
    }
}

}  // namespace

GtkWidget* find_labelled(GtkWidget* root, GType type, const std::string& text)
{
    GtkWidget* found = nullptr;
    collect(root, type, &text, found);
    return found;
}

GtkWidget* find_first(GtkWidget* root, GType type)
{
    GtkWidget* found = nullptr;
    collect(root, type, nullptr, found);
    return found;
}

Scripted::Scripted() : step_started_(std::chrono::steady_clock::now())
{
    source_ = g_timeout_add(10, &Scripted::tick, this);
}

Scripted::~Scripted()
{
    if (source_)
        g_source_remove(source_);
}

void Scripted::then(std::function<bool()> condition, std::function<void()> action, std::source_location where)
{
    steps_.push_back({std::move(condition), std::move(action), where});
}

std::string Scripted::failure() const
{
    if (!timed_out_)
        return {};
    std::string where;
    if (next_ < steps_.size()) {
        const std::source_location& at = steps_[next_].where;
        where =
            " (" + std::filesystem::path(at.file_name()).filename().string() + ":" + std::to_string(at.line()) + ")";
    }
    return "step " + std::to_string(next_ + 1) + " of " + std::to_string(steps_.size()) + where + " waited " +
           std::to_string(StepTimeout.count()) + " s in vain";
}

gboolean Scripted::tick(gpointer data)
{
    auto* self = static_cast<Scripted*>(data);
    if (self->timed_out_)
        return G_SOURCE_CONTINUE;
    const bool overdue = std::chrono::steady_clock::now() - self->step_started_ > StepTimeout;
    if (self->done()) {
        // The last step acted, but a dialog still waits: end it rather than hang.
        if (overdue) {
            if (GtkWidget* dialog = find_toplevel(GTK_TYPE_DIALOG)) {
                self->timed_out_ = true;
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
            }
        }
        return G_SOURCE_CONTINUE;
    }
    Step& step = self->steps_[self->next_];
    if (step.condition()) {
        ++self->next_;
        self->step_started_ = std::chrono::steady_clock::now();
        step.action();
    } else if (overdue) {
        // A step that never came: end the dialog that waits for it, so the test fails instead
        // of hanging.
        self->timed_out_ = true;
        if (GtkWidget* dialog = find_toplevel(GTK_TYPE_DIALOG))
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    }
    return G_SOURCE_CONTINUE;
}

std::function<bool()> after(std::chrono::milliseconds delay)
{
    return [delay, start = std::optional<std::chrono::steady_clock::time_point>()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (!start)
            start = now;
        return now - *start >= delay;
    };
}

namespace {

std::string save_pixels(GdkWindow* surface, const std::string& name)
{
    const std::filesystem::path folder = TIVARO_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface), gdk_window_get_height(surface));
    if (!pixels)
        return {};
    const gboolean saved = gdk_pixbuf_save(pixels, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixels);
    return saved ? path : std::string();
}

}  // namespace

std::string save_screenshot(GtkWidget* window, const std::string& name)
{
    return save_pixels(gtk_widget_get_window(window), name);
}

std::string save_screen(const std::string& name)
{
    return save_pixels(gdk_get_default_root_window(), name);
}

std::string shown_cell(GtkWidget* tree_view, int row, int column)
{
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(tree_view));
    GtkTreeIter iter;
    gchar* text = nullptr;
    if (model && gtk_tree_model_iter_nth_child(model, &iter, nullptr, row))
        gtk_tree_model_get(model, &iter, column, &text, -1);
    std::string shown = text ? text : "";
    g_free(text);
    return shown;
}

}  // namespace tivaro::gui::testing
