/*
 * Acts as a user on the widgets in tests. Each action first passes check_usable, which throws
 * ScriptError unless the object belongs to the application, its window is open, the object is
 * usable, and, while the application is busy, the window is the busy one. Changes then go through
 * user_set or the window and area delivery calls. Actions such as enter, drag and choose_in_popup
 * are built from the single steps in a fixed order. Requester answers are queued on the headless
 * back end before the program asks for them.
 */
#include "platform/gui/test_driver.h"

#include <algorithm>

#include "platform/gui/text_engine.h"

namespace tivaro::gui {

namespace {

// The UTF-8 characters of a text, one string each.
std::vector<std::string> characters(std::string_view text)
{
    // Each piece starts at the current byte and takes the continuation bytes after it, so "aé"
    // gives "a" and the two bytes of "é".
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t character_count(std::string_view text)
{
    return characters(text).size();
}

}  // namespace

TestDriver::TestDriver(Application& app, HeadlessBackEnd& back_end) : app_(app), back_end_(back_end) {}

void TestDriver::check_usable(const Object& object, const char* action) const
{
    // The checks go from the broadest to the narrowest, so the message names the first reason the
    // action is refused.
    if (object.application() != &app_)
        throw ScriptError(std::string("cannot ") + action + ": the object is not part of the application");
    const Window* window = object.window();
    if (!window || !window->is_open())
        throw ScriptError(std::string("cannot ") + action + ": its window is not open");
    if (!object.usable())
        throw ScriptError(std::string("cannot ") + action + ": it is disabled or hidden");
    // While the application is busy, only the busy window takes input; acting on any other window
    // throws.
    if (app_.busy() && window != app_.busy_window())
        throw ScriptError(std::string("cannot ") + action + ": the program is busy, and input to this window waits");
}

void TestDriver::escape(Window& window)
{
    if (!window.is_open())
        throw ScriptError("cannot press Escape: the window is not open");
    // While busy, Escape only asks the application to stop its work and reaches no window.
    if (app_.busy()) {
        app_.request_stop();
        return;
    }
    // take_escape closes a window owned by another window; any other window gets Escape as a raw
    // key press and release.
    if (!window.take_escape())
        key(window, RawKey::Escape);
}

void TestDriver::take_keyboard(Object& gadget)
{
    // Typing goes where the keyboard is: the user has put it into the gadget first.
    if (Window* window = gadget.window())
        window->user_set(Attr::ActiveObject, &gadget);
}

void TestDriver::press(Object& button)
{
    check_usable(button, "press it");
    // A checkmark has no Pressed state to pulse, so pressing flips Selected, and pressing a ticked
    // checkmark unticks it.
    if (button.kind() == ObjectKind::Checkmark) {
        auto& mark = static_cast<Checkmark&>(button);
        mark.user_set(Attr::Selected, mark.selected() ? 0 : 1);
        return;
    }
    // Two user changes, 1 then 0, stand for the mouse press and the release over the button.
    button.user_set(Attr::Pressed, 1);
    button.user_set(Attr::Pressed, 0);
    // A button whose parent is a pop-up object or pop-file also opens that parent.
    if (button.parent() && button.parent()->kind() == ObjectKind::PopObject)
        static_cast<PopObject*>(button.parent())->open();
    else if (button.parent() && button.parent()->kind() == ObjectKind::PopFile)
        static_cast<PopFile*>(button.parent())->open();
}

void TestDriver::tick(Checkmark& checkmark)
{
    check_usable(checkmark, "tick it");
    checkmark.user_set(Attr::Selected, 1);
}

void TestDriver::untick(Checkmark& checkmark)
{
    check_usable(checkmark, "untick it");
    checkmark.user_set(Attr::Selected, 0);
}

int TestDriver::type(StringGadget& string, std::string_view text)
{
    check_usable(string, "type into it");
    take_keyboard(string);
    int typed = 0;
    // Room is checked again for each character because each accepted one lengthens the contents.
    // With MaxLength 4 and "ab" already in, typing "xyz" adds only "x" and returns 1. A refused
    // character does not stop the characters after it.
    for (const std::string& c : characters(text)) {
        const int max = string.max_length();
        if (!string.accepts(c) ||
            (max > 0 && character_count(string.contents()) + 1 > static_cast<std::size_t>(max - 1)))
            continue;
        // Each character is a separate user change of the whole contents, so a watcher sees every
        // text along the way.
        string.user_set(Attr::Contents, string.contents() + c);
        ++typed;
    }
    return typed;
}

void TestDriver::clear(StringGadget& string)
{
    check_usable(string, "clear it");
    take_keyboard(string);
    string.user_set(Attr::Contents, std::string());
}

void TestDriver::acknowledge(StringGadget& string)
{
    check_usable(string, "press Return in it");
    take_keyboard(string);
    string.user_set(Attr::Acknowledge, string.contents());
}

void TestDriver::enter(StringGadget& string, std::string_view text)
{
    // Each step checks usability again, so if a notification from clear or type disables the
    // gadget, the next step throws.
    clear(string);
    type(string, text);
    acknowledge(string);
}

void TestDriver::edit(TextEditor& editor, std::string_view text)
{
    check_usable(editor, "edit it");
    take_keyboard(editor);
    editor.user_set(Attr::Contents, std::string(text));
}

void TestDriver::move_slider(Slider& slider, int to)
{
    check_usable(slider, "move it");
    // The target is clamped to the current range first. With range 0..10 and value 3, a target of
    // 12 becomes 10, and the loop passes 4 through 10 in seven changes.
    to = std::clamp(to, slider.min(), slider.max());
    const int step = to > slider.value() ? 1 : -1;
    while (slider.value() != to)
        slider.user_set(Attr::NumericValue, slider.value() + step);
}

void TestDriver::pick(Choice& choice, int entry)
{
    check_usable(choice, "pick an entry");
    if (entry < 0 || entry >= static_cast<int>(choice.entries().size()))
        throw ScriptError("no entry " + std::to_string(entry) + " to pick");
    choice.user_set(Attr::Active, entry);
}

void TestDriver::pick(Choice& choice, std::string_view entry_text)
{
    const auto& entries = choice.entries();
    // The first entry with exactly this text wins when texts repeat; usability is checked only in
    // the index pick, after the text is found.
    auto it = std::find(entries.begin(), entries.end(), entry_text);
    if (it == entries.end())
        throw ScriptError("no entry \"" + std::string(entry_text) + "\" to pick");
    pick(choice, static_cast<int>(it - entries.begin()));
}

void TestDriver::pick_colour(ColourAdjust& adjust, Rgb colour)
{
    check_usable(adjust, "pick a colour");
    adjust.user_set(Attr::Colour, colour);
}

void TestDriver::click_row(Listview& view, int row)
{
    // With ListInput 0 a single click works as a double click: the row becomes active, then
    // DoubleClick is sent.
    if (view.get_int(Attr::ListInput) == 0) {
        double_click_row(view, row);
        return;
    }
    make_active(view, row);
}

void TestDriver::double_click_row(Listview& view, int row)
{
    make_active(view, row);
    // DoubleClick follows the change of active row, so a handler for it reads the new row.
    view.user_set(Attr::DoubleClick, row);
}

void TestDriver::make_active(Listview& view, int row)
{
    check_usable(view, "click a row");
    if (row < 0 || row >= view.list().count())
        throw ScriptError("no row " + std::to_string(row) + " to click");
    // The active row is set on the view's list, not on the view itself.
    view.list().user_set(Attr::Active, row);
}

void TestDriver::open_popup(PopObject& popup)
{
    check_usable(popup, "open it");
    // Pulses the pop button as press() does, then opens the pop-up.
    popup.button().user_set(Attr::Pressed, 1);
    popup.button().user_set(Attr::Pressed, 0);
    popup.open();
}

void TestDriver::choose_in_popup(PopObject& popup, int row)
{
    // It is opened only when shut; the second check catches a pop-up that open() left closed.
    if (!popup.is_open())
        open_popup(popup);
    if (!popup.is_open())
        throw ScriptError("the pop-up did not open");
    // Only list view contents get a row choice; with any other contents the row is ignored and the
    // pop-up is closed with true.
    if (popup.object().kind() == ObjectKind::Listview) {
        auto& view = static_cast<Listview&>(popup.object());
        if (row < 0 || row >= view.list().count())
            throw ScriptError("no row " + std::to_string(row) + " in the pop-up");
        view.list().user_set(Attr::Active, row);
        view.user_set(Attr::DoubleClick, row);
    }
    // The double click may have closed it through the program already.
    if (popup.is_open())
        popup.close(true);
}

void TestDriver::cancel_popup(PopObject& popup)
{
    // Closing with false is the path without a choice, the counterpart of close(true) in
    // choose_in_popup.
    popup.close(false);
}

void TestDriver::open_pop_file(PopFile& pop)
{
    check_usable(pop, "open it");
    pop.open();
}

void TestDriver::choose(MenuItem& item)
{
    // An item sits in a menu inside the strip, so the strip is two parents up and its owner three;
    // usability is checked on that owner, not on the item.
    Object* holder = item.parent() ? item.parent()->parent() : nullptr;  // the strip
    const Object* owner = holder ? holder->parent() : nullptr;           // window or area
    if (!owner)
        throw ScriptError("the menu item is not in a menu strip");
    check_usable(*owner, "choose a menu item");
    // A disabled item throws here, while press_command_key returns false for one.
    if (item.effectively_disabled())
        throw ScriptError("cannot choose \"" + item.label() + "\": it is disabled");
    item.choose();
}

void TestDriver::choose_menu(Window& window, std::string_view label)
{
    MenuItem* item = window.menu_strip() ? window.menu_strip()->find(label) : nullptr;
    if (!item)
        throw ScriptError("no menu item \"" + std::string(label) + "\"");
    choose(*item);
}

bool TestDriver::press_command_key(Window& window, char32_t key, bool shift)
{
    check_usable(window, "press a command key");
    MenuStrip* menu = window.command_menu();
    // command_menu falls back to the owner window's strip when this window has none.
    if (!menu)
        return false;
    MenuItem* item = menu->item_for(KeyChord{key, shift});
    if (!item || item->effectively_disabled())
        return false;
    item->choose();
    return true;
}

void TestDriver::choose_context_item(DrawingArea& area, std::string_view label)
{
    check_usable(area, "open its context menu");
    MenuItem* item = area.context_menu() ? area.context_menu()->find(label) : nullptr;
    if (!item)
        throw ScriptError("no context menu item \"" + std::string(label) + "\"");
    // The item is chosen through the area, not by calling item.choose() directly.
    area.choose_context_item(*item);
}

void TestDriver::close(Window& window)
{
    check_usable(window, "close it");
    // The close gadget sends CloseRequest as a user change; Open is not touched here.
    window.user_set(Attr::CloseRequest, 1);
}

void TestDriver::drop_files(Window& window, std::vector<std::string> paths)
{
    check_usable(window, "drop files on it");
    // Only a window with AppWindow set takes dropped files.
    if (window.get_int(Attr::AppWindow) == 0)
        throw ScriptError("the window does not take dropped files");
    window.user_set(Attr::DroppedFiles, std::move(paths));
}

void TestDriver::move_window(Window& window, int left, int top)
{
    check_usable(window, "move it");
    // Left and Top are two separate user changes, Left first.
    window.user_set(Attr::Left, left);
    window.user_set(Attr::Top, top);
}

void TestDriver::resize_window(Window& window, int width, int height)
{
    check_usable(window, "resize it");
    // Width and Height are two separate user changes, allowed only on a window with a size gadget.
    if (window.get_int(Attr::SizeGadget) == 0)
        throw ScriptError("the window has no size gadget");
    window.user_set(Attr::Width, width);
    window.user_set(Attr::Height, height);
}

TestDriver::Point TestDriver::box_point(const DrawingArea& area, int x, int y)
{
    // Offsets from the inner box's top-left corner: an inner box at left 10, top 20 with x 5, y 3
    // gives (15, 23).
    return {area.inner_box().left + x, area.inner_box().top + y};
}

void TestDriver::mouse_down(DrawingArea& area, Point at)
{
    check_usable(area, "press on it");
    area.deliver(InputEvent{InputKind::MouseButton, LeftDown, at.x, at.y});
}

void TestDriver::mouse_up(DrawingArea& area, Point at)
{
    // mouse_up and mouse_move run no usability check, so a drag always delivers its moves and its
    // release once the press got through.
    area.deliver(InputEvent{InputKind::MouseButton, LeftUp, at.x, at.y});
}

void TestDriver::mouse_move(DrawingArea& area, Point at)
{
    area.deliver(InputEvent{InputKind::MouseMove, 0, at.x, at.y});
}

void TestDriver::right_click(DrawingArea& area, Point at)
{
    check_usable(area, "press on it");
    area.deliver(InputEvent{InputKind::MouseButton, RightDown, at.x, at.y});
    // Press and release come at the same point with no move between them.
    area.deliver(InputEvent{InputKind::MouseButton, RightUp, at.x, at.y});
}

void TestDriver::click(DrawingArea& area, Point at)
{
    mouse_down(area, at);
    mouse_up(area, at);
}

void TestDriver::drag(DrawingArea& area, Point from, Point to, int steps)
{
    mouse_down(area, from);
    // A step count below one is taken as one, which keeps the division defined. Four steps from
    // (0,0) to (10,0) move to x 2, 5, 7 and 10 by integer division.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        mouse_move(area, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    mouse_up(area, to);
}

void TestDriver::key_down(Window& window, int code)
{
    check_usable(window, "press a key in it");
    // Window::deliver_key hands the code to each drawing area of the window that takes raw keys.
    window.deliver_key(code);
}

void TestDriver::key_up(Window& window, int code)
{
    check_usable(window, "release a key in it");
    // A release is the same code plus RawKey::Up.
    window.deliver_key(code + RawKey::Up);
}

void TestDriver::key(Window& window, int code)
{
    key_down(window, code);
    key_up(window, code);
}

void TestDriver::answer_requester(std::string gadget, std::string expected_text)
{
    // Queued on the back end for a later requester; it names the gadget to press and the text the
    // requester should show.
    back_end_.expect_requester({std::move(gadget), std::move(expected_text)});
}

void TestDriver::answer_file_requester(std::string drawer, std::vector<std::string> files, std::string expected_title)
{
    FileSelection selection{FileSelection::Outcome::Chosen, std::move(drawer), std::move(files)};
    back_end_.expect_file_requester({std::move(selection), std::move(expected_title)});
}

void TestDriver::cancel_file_requester(std::string expected_title)
{
    // A cancelled answer carries no drawer and no files.
    back_end_.expect_file_requester(
        {FileSelection{FileSelection::Outcome::Cancelled, {}, {}}, std::move(expected_title)});
}

void TestDriver::fail_file_requester()
{
    // A failed answer carries no drawer, no files and no expected title.
    back_end_.expect_file_requester({FileSelection{FileSelection::Outcome::Failed, {}, {}}, {}});
}

}  // namespace tivaro::gui
