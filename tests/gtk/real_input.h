#pragma once
// What a user does to real windows, through the X server's test extension (the events come from
// the server as a mouse and keyboard would send them), and waiting for GTK to act on it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

namespace tivaro::gui::testing {

// True when a display could be opened (tests skip without one).
bool display_available();

// How long a test waits for a condition (a window shown, a file written) before it fails:
// generous, as the machine may be busy with other builds and tests; a condition that holds ends
// the wait at once.
inline constexpr std::chrono::seconds StepTimeout{30};

// Runs GTK's main loop until the condition holds or the time is up; returns the condition.
bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = StepTimeout);
// Runs what is pending now.
void pump();

// Waits until the window is on screen and drawn.
bool wait_until_shown(GtkWidget* widget);

// The pointer to a point of a widget (widget coordinates; default its centre).
void move_pointer_to(GtkWidget* widget, int x = -1, int y = -1);
// The pointer to a point of the screen (root window coordinates): a window's title bar, say.
void move_pointer_to_screen(int x, int y);
// Left (or another) button pressed and released at a point of the widget.
void click(GtkWidget* widget, int x = -1, int y = -1, unsigned button = 1);
// Two clicks of the left button in quick succession.
void double_click(GtkWidget* widget, int x, int y);
// One or two clicks on the middle of a row of a tree view, aimed at where the server has the
// view's rows: inside a popover, the widgets' allocations may not yet have followed it to its
// place.
void click_row(GtkWidget* tree_view, int row, int clicks = 1);
// A condition: the widget is where a click aimed at it now lands. It is drawable (opaque, in a
// popover), a frame has been laid out and drawn since it first was, and it is at the same place
// of the screen as at the previous look: a popover is placed a frame after it is mapped, and may
// then move to the other side of its button.
std::function<bool()> at_rest(std::function<GtkWidget*()> widget);
// The left button pressed or released where the pointer is.
void press_button();
void release_button();
// Keys by their X key symbol names ("Left", "Return", "a", "Control_L").
void press_key(const char* keysym);
void release_key(const char* keysym);
void tap_key(const char* keysym);
// A chord: Ctrl (and Shift) held around a key.
void tap_chord(const char* keysym, bool ctrl, bool shift);
// Types ASCII text character by character (Shift where a character needs it).
void type_text(const std::string& text);

// Characters that no key of the test keyboard types (a snowman, Greek letters), each put on a
// spare key for as long as this lives, as a keyboard layout of their language would have them.
// Once ready() (the toolkit knows the keys), type() types UTF-8 text of them and of ASCII.
class ExtraKeys {
public:
    explicit ExtraKeys(const std::u32string& characters);
    ~ExtraKeys();
    ExtraKeys(const ExtraKeys&) = delete;
    ExtraKeys& operator=(const ExtraKeys&) = delete;

    bool ready() const;
    void type(const std::string& utf8) const;

private:
    std::vector<std::pair<char32_t, unsigned char>> keys_;  // character, key code
};
// Gives a top-level window the keyboard.
void focus_window(GtkWidget* window);

// The first visible top-level window of a GTK type (a dialog, say), or null.
GtkWidget* find_toplevel(GType type);
// The first top-level window, visible or not, for which the test holds, or null.
GtkWidget* find_toplevel_where(const std::function<bool(GtkWidget*)>& test);
// The first descendant of a widget of a type whose label (button or label) is text, or null.
GtkWidget* find_labelled(GtkWidget* root, GType type, const std::string& text);
// The first descendant of a widget of a type, or null.
GtkWidget* find_first(GtkWidget* root, GType type);

// Where a test step was written. The builtins stand in for std::source_location, which clang-tidy's
// clang cannot compile against this library; as default arguments they name the caller's line.
struct WrittenAt {
    const char* file = "";
    unsigned line = 0;
};

// Runs steps from inside whatever main loop is running (a modal dialog's, say): each step
// waits for its condition, then acts. A step that waits in vain ends the script as failed (and
// the dialog that waits for it), naming where the step was written.
class Scripted {
public:
    Scripted();
    ~Scripted();
    Scripted(const Scripted&) = delete;
    Scripted& operator=(const Scripted&) = delete;

    void then(std::function<bool()> condition, std::function<void()> action,
              WrittenAt where = {__builtin_FILE(), __builtin_LINE()});
    bool done() const { return next_ >= steps_.size(); }
    bool timed_out() const { return timed_out_; }
    // "step 3 of 7 (file.cpp:42) waited 30 s in vain" once timed out, else empty.
    std::string failure() const;

private:
    static gboolean tick(gpointer data);
    struct Step {
        std::function<bool()> condition;
        std::function<void()> action;
        WrittenAt where;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    guint source_ = 0;
    std::chrono::steady_clock::time_point step_started_;
    bool timed_out_ = false;
};

// A condition: all the user has done so far has been handled and is on screen. The X server
// has passed on every event sent (a round trip), the toolkit has nothing left to handle, and
// caught_up holds when given (a program's own input queue is empty); then every window on
// screen draws one more frame, so a screenshot shows the final state. After input that should
// change nothing, it is the moment to check that nothing changed.
std::function<bool()> handled_and_drawn(std::function<bool()> caught_up = {});
// A condition: the window manager has handled all that the server had for it before the first
// look (it answers a question put to it then). Only with a window manager running.
std::function<bool()> window_manager_caught_up();
// A condition that holds once each of the conditions has held, in turn: each is asked only after
// the one before it has held.
std::function<bool()> in_turn(std::vector<std::function<bool()>> conditions);
// True once a file chooser dialog takes Return: GTK keeps its accept button insensitive while
// it looks at a freshly typed name, and a Return meanwhile is lost.
bool takes_return(GtkWidget* chooser);
// True while the window shows a pointer of its own: GTK's file chooser shows a busy one while it
// reads a folder.
bool shows_busy_pointer(GtkWidget* window);

// Saves a top-level window's pixels as PNG in the test output folder; returns the path.
std::string save_screenshot(GtkWidget* window, const std::string& name);

// The text that a list view (a tree view of text columns) shows in a cell; empty when there is
// no such row.
std::string shown_cell(GtkWidget* tree_view, int row, int column);
// Saves the whole screen as the user sees it, every window in its place, likewise.
std::string save_screen(const std::string& name);

}  // namespace tivaro::gui::testing
