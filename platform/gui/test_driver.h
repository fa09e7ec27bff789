#pragma once
// The test driver: does what a user does, through the same paths as the user's own changes
// (Object::user_set and the delivery calls), so notifications and return IDs come exactly as
// they would from real widgets. It refuses what a user could not do: acting on a gadget that is
// disabled, hidden or in a closed window throws ScriptError.
//
// Requesters and file requesters are answered from a script given beforehand; a requester
// without a scripted answer throws ScriptError, which fails the test.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/choice.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/list.h"
#include "platform/gui/menu.h"
#include "platform/gui/popup.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/window.h"

namespace tivaro::gui {

class TestDriver {
public:
    TestDriver(Application& app, HeadlessBackEnd& back_end);

    // --- buttons and toggles
    // Mouse button down on it, then released over it (Pressed 1, then 0). Works for text,
    // image and picture buttons; for a checkmark it toggles.
    void press(Object& button);
    void tick(Checkmark& checkmark);  // sets it (nothing happens when it is set already)
    void untick(Checkmark& checkmark);

    // --- strings and editors (each takes the keyboard of its window first: ActiveObject)
    // Types the characters one by one at the end of the contents, each a change of its own;
    // characters the gadget does not accept or that find no room are refused, as the widget
    // would. Returns the number of characters that went in.
    int type(StringGadget& string, std::string_view text);
    // Selects all and deletes it (one change), as before typing anew.
    void clear(StringGadget& string);
    // Return in the string (the acknowledge event with its contents).
    void acknowledge(StringGadget& string);
    // clear, type, acknowledge.
    void enter(StringGadget& string, std::string_view text);
    // Replaces the editor's text (one change, as a paste over everything).
    void edit(TextEditor& editor, std::string_view text);

    // --- numbers and choices
    // Drags the knob to the value, passing every value on the way (each a change).
    void move_slider(Slider& slider, int to);
    void pick(Choice& choice, int entry);
    void pick(Choice& choice, std::string_view entry_text);
    void pick_colour(ColourAdjust& adjust, Rgb colour);

    // --- lists and pop-ups
    // Makes it the active row; in a list view without input (ListInput 0) a click chooses the
    // row, as a double click does.
    void click_row(Listview& view, int row);
    void double_click_row(Listview& view, int row);
    // Presses the pop button (the open hook runs), and closes it after choosing a row of its
    // list view (double click), or without a choice.
    void open_popup(PopObject& popup);
    void choose_in_popup(PopObject& popup, int row);
    void cancel_popup(PopObject& popup);
    // Presses a pop-file button; its file requester takes the next scripted answer.
    void open_pop_file(PopFile& pop);

    // --- menus and windows
    void choose(MenuItem& item);
    // Chooses the item of the window's menu strip with this label.
    void choose_menu(Window& window, std::string_view label);
    // Ctrl (+Shift) with a key in the window: the item of its menu, or of its owner's, whose
    // command key that chord is. Returns false when no item answers.
    bool press_command_key(Window& window, char32_t key, bool shift = false);
    void choose_context_item(DrawingArea& area, std::string_view label);
    void close(Window& window);  // the close gadget
    void drop_files(Window& window, std::vector<std::string> paths);
    void move_window(Window& window, int left, int top);
    void resize_window(Window& window, int width, int height);

    // --- drawing areas (positions in window coordinates; box_point converts from the inner box)
    struct Point {
        int x = 0;
        int y = 0;
    };
    static Point box_point(const DrawingArea& area, int x, int y);
    void mouse_down(DrawingArea& area, Point at);
    void mouse_up(DrawingArea& area, Point at);
    void mouse_move(DrawingArea& area, Point at);
    void right_click(DrawingArea& area, Point at);
    void click(DrawingArea& area, Point at);
    // Press at from, moves in steps (each a move event) to to, release there.
    void drag(DrawingArea& area, Point from, Point to, int steps = 4);
    void key_down(Window& window, int code);
    void key_up(Window& window, int code);
    void key(Window& window, int code);  // down and up

    // Escape in the window: while the program waits for outside work, it asks to stop the work;
    // otherwise a tool window is asked to close (as by its close gadget) and any other window
    // gets the key as a raw key.
    void escape(Window& window);

    // --- the script of requesters and waits
    void answer_requester(std::string gadget, std::string expected_text = {});
    void answer_file_requester(std::string drawer, std::vector<std::string> files, std::string expected_title = {});
    void cancel_file_requester(std::string expected_title = {});
    void fail_file_requester();
    void then(std::function<void()> step) { back_end_.then(std::move(step)); }
    // What the user does while the program waits for outside work (see HeadlessBackEnd).
    void while_busy(std::function<void()> step) { back_end_.then_while_busy(std::move(step)); }

    Application& app() const { return app_; }
    HeadlessBackEnd& back_end() const { return back_end_; }

private:
    void check_usable(const Object& object, const char* action) const;
    void make_active(Listview& view, int row);
    void take_keyboard(Object& gadget);

    Application& app_;
    HeadlessBackEnd& back_end_;
};

}  // namespace tivaro::gui
