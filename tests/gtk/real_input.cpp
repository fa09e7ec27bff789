/*
 * Drives GTK from a test the way a user would: it fakes key, button and pointer events through
 * X11's XTest extension on the connection GDK opened, and runs GLib's default main context so the
 * toolkit handles them. Finder helpers walk top-level windows and widget trees, and
 * save_screenshot and save_screen read pixels back from the server. Waits are conditions polled by
 * pump_until or by Scripted, and at_rest, handled_and_drawn, window_manager_caught_up and in_turn
 * keep their progress inside the returned closure between polls. Scripted runs queued steps from a
 * 10 ms main-loop timer, each action once its condition holds, and answers an open dialog when a
 * step waits past StepTimeout. ExtraKeys lends free key codes to characters the keyboard map lacks
 * and clears them again when destroyed.
 */
#include "real_input.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace tivaro::gui::testing {

namespace {

Display* x_display()
{
    // Requests sent through this Display share one connection and one ordering with the events GDK
    // reads, which is what XSync followed by pump relies on.
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

KeyCode key_code(KeySym symbol)
{
    // Returns 0 when no key in the current keyboard map yields the symbol.
    return XKeysymToKeycode(x_display(), symbol);
}

void send_key(KeySym symbol, bool down)
{
    // XFlush sends the event now rather than when the output buffer fills, but does not wait for
    // the server to handle it; settle does that.
    XTestFakeKeyEvent(x_display(), key_code(symbol), down ? True : False, CurrentTime);
    XFlush(x_display());
}

KeySym named(const char* keysym)
{
    // Takes X's key symbol names such as "Escape", "Return" or "Control_L"; an unknown name gives
    // NoSymbol.
    return XStringToKeysym(keysym);
}

// Key events take their time through the server; a short settle keeps each keystroke whole.
void settle()
{
    // XSync returns only once the server has handled every request sent so far, so the events
    // those requests caused are already queued for GDK when pump runs.
    XSync(x_display(), False);
    pump();
}

}  // namespace

bool display_available()
{
    // The lambda runs once per process and later calls get its first answer, so the environment is
    // set before GTK starts and is never touched again.
    static const bool available = [] {
        // The test extension is X11's; no accessibility bus or settings daemon is needed.
        g_setenv("GDK_BACKEND", "x11", TRUE);
        // FALSE keeps a value the environment already has, unlike GDK_BACKEND above, which is
        // forced.
        g_setenv("NO_AT_BRIDGE", "1", FALSE);
        g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
        // gtk_init_check returns false instead of aborting when no display opens; a default
        // display that is not X11 is refused too, because XTest and the Xlib calls here need one.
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
    // At most 1000 iterations per call, so a source that keeps rearming itself cannot stop pump
    // from returning.
    for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
}

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is checked once before any deadline test, so even a zero timeout gives it one
    // look after a pump; between rounds the thread sleeps 2 ms.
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

// The second, 500 ms wait does not change the result: true only means the widget was mapped and
// has a GdkWindow.
bool wait_until_shown(GtkWidget* widget)
{
    // Mapped, then one more round of drawing.
    if (!pump_until([&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget); }))
        return false;
    // A frame count above this one later means a frame was painted after mapping; without a frame
    // clock the wait ends at once.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    const gint64 frame = clock ? gdk_frame_clock_get_frame_counter(clock) : 0;
    gtk_widget_queue_draw(widget);
    pump_until([&] { return !clock || gdk_frame_clock_get_frame_counter(clock) > frame; },
               std::chrono::milliseconds(500));
    // The round trip lets the server finish the drawing requests before a screenshot reads pixels
    // from it.
    XSync(x_display(), False);
    pump();
    return true;
}

// A negative x or y means the middle along that axis; for example, an allocation of 200 by 40 with
// x = -1 and y = 5 aims at (100, 5). The point is moved into the top level's coordinates, then
// onto the screen by the top level's origin.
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
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(x_display(), -1, x, y, CurrentTime);
    settle();
}

namespace {

void click_here(unsigned button)
{
    // Settling after each half makes the toolkit handle the press before the release arrives.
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
    // A widget without its own GdkWindow draws in its parent's, and its allocation is relative to
    // that window; for example, origin (400, 300) and allocation (12, 30) give (412, 330).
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

// The row is a top-level row of the model, aimed at in the middle of the first column's cell. Cell
// areas are in bin-window coordinates, which is why the bin window's origin is added. Any clicks
// other than 2 give one click.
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

// The getter is asked on every poll, so it may return null until the widget exists. The poll holds
// only when the widget is drawable, is not in a popover below full opacity, stands at one screen
// place on two polls in a row, and has drawn a frame since the first good poll; any failed check
// resets everything, so the wait starts over.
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
        // The place is empty on the first good poll, so at least two polls at one position are
        // needed.
        const bool still = looks.place == place;
        looks.place = place;
        return still && frame > looks.first_frame;
    };
}

// Pressing and releasing button 1 apart lets a test move the pointer in between, as a drag does.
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

// Modifiers go down before the key and come up in reverse order, so both the press and the release
// of the key see them.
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
        // A character whose symbol is not the key's first, unshifted one gets Shift_L held around
        // it; for example, 'A' shares its key with 'a', so Shift is added.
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

namespace {

// The key symbol of a character: Latin-1 characters are their own, the others Unicode's.
KeySym symbol_of(char32_t c)
{
    // From 0x100 up, X's Unicode key symbols are the code point plus 0x1000000; for example,
    // U+20AC becomes 0x10020AC.
    return c < 0x100 ? static_cast<KeySym>(c) : static_cast<KeySym>(0x1000000 + c);
}

}  // namespace

// The key map is read once; each code whose every level is NoSymbol gets the next character as its
// only symbol, until characters or codes run out, so surplus characters get no key. keys_ records
// each (character, code) pair so the destructor clears exactly those.
ExtraKeys::ExtraKeys(const std::u32string& characters)
{
    Display* display = x_display();
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int per_code = 0;
    // The map has per_code symbols per code, code after code, so a code's row begins at (code -
    // first) * per_code; for example, first 8, per_code 7 and code 255 give offset 1729.
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code);
    std::size_t next = 0;
    // From the top down: the spare codes of a usual keyboard map lie above its keys.
    for (int code = last; code >= first && next < characters.size(); --code) {
        const KeySym* syms = map + static_cast<std::ptrdiff_t>(code - first) * per_code;
        if (std::any_of(syms, syms + per_code, [](KeySym s) { return s != NoSymbol; }))
            continue;
        KeySym symbol = symbol_of(characters[next]);
        XChangeKeyboardMapping(display, code, 1, &symbol, 1);
        keys_.emplace_back(characters[next], static_cast<unsigned char>(code));
        ++next;
    }
    XFree(map);
    // Other clients, GDK among them, learn of the new mapping through a MappingNotify event later,
    // which is why ready() has to be polled before typing.
    XSync(display, False);
}

ExtraKeys::~ExtraKeys()
{
    // Only codes this object filled are set back to NoSymbol; the pump lets GDK handle the mapping
    // change.
    for (const auto& [character, code] : keys_) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(x_display(), code, 1, &none, 1);
    }
    XSync(x_display(), False);
    pump();
}

// False when no key could be lent; otherwise true only once GDK's keymap has an entry for every
// lent character, so it belongs inside pump_until after construction.
bool ExtraKeys::ready() const
{
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    return !keys_.empty() && std::all_of(keys_.begin(), keys_.end(), [keymap](const auto& key) {
        GdkKeymapKey* found = nullptr;
        gint count = 0;
        const bool known =
            gdk_keymap_get_entries_for_keyval(keymap, static_cast<guint>(symbol_of(key.first)), &found, &count) &&
            count > 0;
        g_free(found);
        return known;
    });
}

// Characters below 0x80 go through type_text with the keyboard's own keys; others press their lent
// code without modifiers, and characters that got no lent key are skipped without notice.
void ExtraKeys::type(const std::string& utf8) const
{
    for (const gchar* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
        const auto c = static_cast<char32_t>(g_utf8_get_char(p));
        if (c < 0x80) {
            type_text(std::string(1, static_cast<char>(c)));
            continue;
        }
        const auto key = std::find_if(keys_.begin(), keys_.end(), [c](const auto& k) { return k.first == c; });
        if (key == keys_.end())
            continue;
        XTestFakeKeyEvent(x_display(), key->second, True, CurrentTime);
        XTestFakeKeyEvent(x_display(), key->second, False, CurrentTime);
        settle();
    }
}

// Waits up to one second for the window to get toplevel focus but does not report whether it came,
// so callers that need focus check it themselves.
void focus_window(GtkWidget* window)
{
    move_pointer_to(window);
    gtk_window_present(GTK_WINDOW(window));
    pump_until([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window)) != FALSE; },
               std::chrono::milliseconds(1000));
}

GtkWidget* find_toplevel(GType type)
{
    // Only visible windows count; subtypes match too, so GTK_TYPE_DIALOG also finds message and
    // about dialogs.
    return find_toplevel_where([type](GtkWidget* window) {
        return G_TYPE_CHECK_INSTANCE_TYPE(window, type) && gtk_widget_get_visible(window);
    });
}

GtkWidget* find_toplevel_where(const std::function<bool(GtkWidget*)>& test)
{
    // The first match in GTK's list order wins; the list is freed, the windows in it are not.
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
    // Without text, the first widget of the type met depth first matches, even a container whose
    // children are never looked at.
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && !text) {
        found = widget;
        return;
    }
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) {
        // With text, only buttons and labels can match, and only on exact equality; other widgets
        // of the type are searched through for children.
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
    // The timer needs a running main loop to tick; the destructor removes it so tick never sees a
    // destroyed object, and the first step's time counts from construction.
    source_ = g_timeout_add(10, &Scripted::tick, this);
}

Scripted::~Scripted()
{
    if (source_)
        g_source_remove(source_);
}

void Scripted::then(std::function<bool()> condition, std::function<void()> action, WrittenAt where)
{
    // Steps run strictly in the order they were added.
    steps_.push_back({std::move(condition), std::move(action), where});
}

std::string Scripted::failure() const
{
    // Empty unless a step timed out; otherwise names the waiting step, counted from 1, and the
    // place then() was written, e.g. "step 3 of 5 (x_test.cpp:42) waited N s in vain". After a
    // timeout past the last step, next_ equals the step count and the place is left out.
    if (!timed_out_)
        return {};
    std::string where;
    if (next_ < steps_.size()) {
        const WrittenAt& at = steps_[next_].where;
        where = " (" + std::filesystem::path(at.file).filename().string() + ":" + std::to_string(at.line) + ")";
    }
    return "step " + std::to_string(next_ + 1) + " of " + std::to_string(steps_.size()) + where + " waited " +
           std::to_string(StepTimeout.count()) + " s in vain";
}

gboolean Scripted::tick(gpointer data)
{
    auto* self = static_cast<Scripted*>(data);
    // After a timeout the timer keeps firing but does nothing, so a failed script never advances.
    if (self->timed_out_)
        return G_SOURCE_CONTINUE;
    // Time counts from when the previous step's condition held, or from construction for the first
    // step.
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
        // The index moves on and the clock restarts before the action runs, so time the action
        // takes counts against the next step.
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

namespace {

// A top-level window that the server shows: mapped, and not withdrawn by the window manager.
bool on_screen(GtkWidget* top)
{
    // A frame clock is required too, since callers read frame counters from the windows this
    // accepts.
    GdkWindow* surface = gtk_widget_get_mapped(top) ? gtk_widget_get_window(top) : nullptr;
    return surface && !(gdk_window_get_state(surface) & GDK_WINDOW_STATE_WITHDRAWN) && gtk_widget_get_frame_clock(top);
}

std::vector<GtkWidget*> toplevels_on_screen()
{
    std::vector<GtkWidget*> shown;
    find_toplevel_where([&](GtkWidget* top) {
        if (on_screen(top))
            shown.push_back(top);
        return false;
    });
    return shown;
}

gint64 frames_drawn(GtkWidget* top)
{
    return gdk_frame_clock_get_frame_counter(gtk_widget_get_frame_clock(top));
}

}  // namespace

// Over successive polls: the first syncs with the server and returns false; then, once the main
// context is idle and caught_up (when given) holds, every top level on screen gets a redraw and
// its frame count is recorded; finally it holds when each recorded window still on screen has
// drawn past its count. At least three polls are needed.
std::function<bool()> handled_and_drawn(std::function<bool()> caught_up)
{
    enum class Stage { Sync, Handle, Draw };
    struct Progress {
        Stage stage = Stage::Sync;
        // Each window on screen when the frame was asked for, with its frame count then.
        std::vector<std::pair<GtkWidget*, gint64>> asked;
    };
    return [caught_up = std::move(caught_up), progress = Progress()]() mutable {
        switch (progress.stage) {
        case Stage::Sync:
            // The events of what was sent are in the toolkit's queue after a round trip.
            XSync(x_display(), False);
            progress.stage = Stage::Handle;
            return false;
        case Stage::Handle:
            if (g_main_context_pending(nullptr) || (caught_up && !caught_up()))
                return false;
            // Windows that appear after this point are not waited for.
            for (GtkWidget* top : toplevels_on_screen()) {
                progress.asked.emplace_back(top, frames_drawn(top));
                // A window with nothing new to draw makes no frame unless asked.
                gtk_widget_queue_draw(top);
            }
            progress.stage = Stage::Draw;
            return false;
        case Stage::Draw: break;
        }
        // A window closed meanwhile draws no more; only those still on screen are asked.
        const std::vector<GtkWidget*> shown = toplevels_on_screen();
        // With no windows recorded this holds at once.
        return std::ranges::all_of(progress.asked, [&](const std::pair<GtkWidget*, gint64>& window) {
            return std::ranges::find(shown, window.first) == shown.end() || frames_drawn(window.first) > window.second;
        });
    };
}

namespace {

// An unmapped window of our own that the window manager is asked about; gone with the last copy
// of the condition that asked.
std::shared_ptr<::Window> question_window()
{
    Display* display = x_display();
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    return std::shared_ptr<::Window>(new ::Window(window), [display](const ::Window* made) {
        XDestroyWindow(display, *made);
        delete made;
    });
}

}  // namespace

// The first poll creates the window and sends the request, returning false; later polls hold once
// the property carries four CARDINAL values. The window lasts as long as some copy of the returned
// closure.
std::function<bool()> window_manager_caught_up()
{
    // The window manager answers a request for a window's frame extents by setting them on the
    // window; it handles its events in turn, so everything before the request is done by then.
    std::shared_ptr<::Window> asked;
    return [asked]() mutable {
        Display* display = x_display();
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        if (!asked) {
            asked = question_window();
            XEvent request{};
            request.xclient.type = ClientMessage;
            request.xclient.window = *asked;
            request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
            request.xclient.format = 32;
            // Sent to the root window with the substructure masks, as EWMH requests to the window
            // manager are.
            XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &request);
            XFlush(display);
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        // Four items are the left, right, top and bottom extents; fewer means no answer yet.
        const bool answered = XGetWindowProperty(display, *asked, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                                                 &items, &left, &data) == Success &&
                              items == 4;
        if (data)
            XFree(data);
        return answered;
    };
}

std::function<bool()> in_turn(std::vector<std::function<bool()>> conditions)
{
    // Each condition is asked only after all before it have held and is not asked again; several
    // can pass in one poll, and an empty list holds at once.
    return [conditions = std::move(conditions), next = std::size_t{0}]() mutable {
        while (next < conditions.size() && conditions[next]())
            ++next;
        return next == conditions.size();
    };
}

bool takes_return(GtkWidget* chooser)
{
    // False for a null chooser, a dialog without a GTK_RESPONSE_ACCEPT widget, or an insensitive
    // one.
    GtkWidget* accept =
        chooser ? gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT) : nullptr;
    return accept && gtk_widget_is_sensitive(accept);
}

bool shows_busy_pointer(GtkWidget* window)
{
    GdkWindow* surface = window ? gtk_widget_get_window(window) : nullptr;
    // Any cursor set on the window's own GdkWindow counts; null means it inherits its parent's.
    return surface && gdk_window_get_cursor(surface);
}

namespace {

// Reads the window's pixels back from the server at its full size and writes
// TIVARO_TEST_OUTPUT_DIR/name.png, replacing any file of that name; returns the path, or an empty
// string when reading or saving failed.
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
    // The root window gives the whole screen, other clients' windows included.
    return save_pixels(gdk_get_default_root_window(), name);
}

std::string shown_cell(GtkWidget* tree_view, int row, int column)
{
    // Reads the model rather than the rendered cell, so it gives the stored text whatever a
    // renderer does with it; the column must hold strings, and a missing model or row gives an
    // empty string.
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
