/*
 * Turns GDK key values into the program's raw key codes through a fixed table, giving -1 for keys
 * it does not list. The lookup lowercases the key value first, so both cases of a letter find the
 * same entry. The event form tries the reported key value first. When that value is not listed, it
 * asks the display's keymap which key value the same physical key gives with no modifiers, so a
 * shifted symbol still finds its key (Shift+1 reports exclam, not in the table; the plain key
 * gives 1).
 */
#include "platform/gui/gtk/raw_keys.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <iterator>

#include "platform/gui/input_event.h"

namespace tivaro::gui::gtk {

namespace {

// One table entry; several key values may share a code (both Tab values, both Controls, keypad
// keys that act as editing keys), but each key value appears once, so a search finds at most one
// entry.
struct KeyCode {
    guint keyval;
    int code;
};

// Keys by their place on the keyboard the codes were made for; the keys the program reacts to
// carry the names drawing areas read them by (gui::RawKey). Keypad keys without Num Lock act
// as the keys printed on them (arrows, Home, End, Page Up ...), as users expect of them; the
// right Ctrl is Ctrl, as that keyboard had only one.
constexpr KeyCode KeyCodes[] = {
    // number row
    {GDK_KEY_grave, 0x00},
    {GDK_KEY_1, 0x01},
    {GDK_KEY_2, 0x02},
    {GDK_KEY_3, 0x03},
    {GDK_KEY_4, 0x04},
    {GDK_KEY_5, 0x05},
    {GDK_KEY_6, 0x06},
    {GDK_KEY_7, 0x07},
    {GDK_KEY_8, 0x08},
    {GDK_KEY_9, 0x09},
    {GDK_KEY_0, 0x0A},
    {GDK_KEY_minus, 0x0B},
    {GDK_KEY_equal, 0x0C},
    {GDK_KEY_backslash, 0x0D},
    // top letter row
    {GDK_KEY_q, 0x10},
    {GDK_KEY_w, 0x11},
    {GDK_KEY_e, 0x12},
    {GDK_KEY_r, 0x13},
    {GDK_KEY_t, 0x14},
    {GDK_KEY_y, 0x15},
    {GDK_KEY_u, 0x16},
    {GDK_KEY_i, 0x17},
    {GDK_KEY_o, 0x18},
    {GDK_KEY_p, 0x19},
    {GDK_KEY_bracketleft, 0x1A},
    {GDK_KEY_bracketright, 0x1B},
    // middle letter row
    {GDK_KEY_a, 0x20},
    {GDK_KEY_s, 0x21},
    {GDK_KEY_d, 0x22},
    {GDK_KEY_f, 0x23},
    {GDK_KEY_g, 0x24},
    {GDK_KEY_h, 0x25},
    {GDK_KEY_j, 0x26},
    {GDK_KEY_k, 0x27},
    {GDK_KEY_l, 0x28},
    {GDK_KEY_semicolon, 0x29},
    {GDK_KEY_apostrophe, 0x2A},
    {GDK_KEY_numbersign, 0x2B},
    // bottom letter row
    {GDK_KEY_less, 0x30},
    {GDK_KEY_z, 0x31},
    {GDK_KEY_x, 0x32},
    {GDK_KEY_c, 0x33},
    {GDK_KEY_v, 0x34},
    {GDK_KEY_b, 0x35},
    {GDK_KEY_n, 0x36},
    {GDK_KEY_m, 0x37},
    {GDK_KEY_comma, 0x38},
    {GDK_KEY_period, 0x39},
    {GDK_KEY_slash, 0x3A},
    // keypad
    {GDK_KEY_KP_0, 0x0F},
    {GDK_KEY_KP_1, 0x1D},
    {GDK_KEY_KP_2, 0x1E},
    {GDK_KEY_KP_3, 0x1F},
    {GDK_KEY_KP_4, 0x2D},
    {GDK_KEY_KP_5, 0x2E},
    {GDK_KEY_KP_6, 0x2F},
    {GDK_KEY_KP_7, 0x3D},
    {GDK_KEY_KP_8, 0x3E},
    {GDK_KEY_KP_9, 0x3F},
    {GDK_KEY_KP_Decimal, 0x3C},
    {GDK_KEY_KP_Separator, 0x3C},
    {GDK_KEY_KP_Enter, 0x43},
    {GDK_KEY_KP_Subtract, RawKey::KeypadMinus},
    {GDK_KEY_KP_Divide, 0x5C},
    {GDK_KEY_KP_Multiply, 0x5D},
    {GDK_KEY_KP_Add, RawKey::KeypadPlus},
    {GDK_KEY_KP_Begin, 0x2E},
    {GDK_KEY_KP_Insert, 0x47},
    {GDK_KEY_KP_Delete, 0x46},
    {GDK_KEY_KP_Prior, 0x48},
    {GDK_KEY_KP_Next, 0x49},
    {GDK_KEY_KP_Up, RawKey::CursorUp},
    {GDK_KEY_KP_Down, RawKey::CursorDown},
    {GDK_KEY_KP_Right, RawKey::CursorRight},
    {GDK_KEY_KP_Left, RawKey::CursorLeft},
    {GDK_KEY_KP_Home, RawKey::Home},
    {GDK_KEY_KP_End, RawKey::End},
    // editing and cursor keys
    {GDK_KEY_space, 0x40},
    {GDK_KEY_BackSpace, 0x41},
    {GDK_KEY_Tab, RawKey::Tab},
    {GDK_KEY_ISO_Left_Tab, RawKey::Tab},
    {GDK_KEY_Return, RawKey::Return},
    {GDK_KEY_Escape, 0x45},
    {GDK_KEY_Delete, 0x46},
    {GDK_KEY_Insert, 0x47},
    {GDK_KEY_Page_Up, 0x48},
    {GDK_KEY_Page_Down, 0x49},
    {GDK_KEY_Up, RawKey::CursorUp},
    {GDK_KEY_Down, RawKey::CursorDown},
    {GDK_KEY_Right, RawKey::CursorRight},
    {GDK_KEY_Left, RawKey::CursorLeft},
    {GDK_KEY_Home, RawKey::Home},
    {GDK_KEY_End, RawKey::End},
    {GDK_KEY_Help, 0x5F},
    // function keys
    {GDK_KEY_F1, 0x50},
    {GDK_KEY_F2, 0x51},
    {GDK_KEY_F3, 0x52},
    {GDK_KEY_F4, 0x53},
    {GDK_KEY_F5, 0x54},
    {GDK_KEY_F6, 0x55},
    {GDK_KEY_F7, 0x56},
    {GDK_KEY_F8, 0x57},
    {GDK_KEY_F9, 0x58},
    {GDK_KEY_F10, 0x59},
    {GDK_KEY_F11, 0x4B},
    {GDK_KEY_F12, 0x6F},
    // modifiers
    {GDK_KEY_Shift_L, RawKey::LeftShift},
    {GDK_KEY_Shift_R, RawKey::RightShift},
    {GDK_KEY_Caps_Lock, 0x62},
    {GDK_KEY_Control_L, RawKey::Control},
    {GDK_KEY_Control_R, RawKey::Control},
    {GDK_KEY_Alt_L, 0x64},
    {GDK_KEY_Alt_R, 0x65},
    {GDK_KEY_ISO_Level3_Shift, 0x65},
    {GDK_KEY_Super_L, 0x66},
    {GDK_KEY_Super_R, 0x67},
};

}  // namespace

int raw_key_code(guint keyval)
{
    // GDK_KEY_A becomes GDK_KEY_a, which the table lists; key values without case come back
    // unchanged.
    const guint key = gdk_keyval_to_lower(keyval);
    const auto* found =
        std::find_if(std::begin(KeyCodes), std::end(KeyCodes), [key](const KeyCode& k) { return k.keyval == key; });
    // A linear search over the table, returning -1 when the lowered key value is absent.
    return found == std::end(KeyCodes) ? -1 : found->code;
}

int raw_key_code(const GdkEventKey& event)
{
    // Most keys are found by their reported key value, and the keymap is asked only for the rest.
    if (const int code = raw_key_code(event.keyval); code >= 0)
        return code;
    guint plain = 0;
    // The keymap belongs to the display of the event's window, so the event must carry its window.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
    // With no modifiers and the event's own group, the hardware keycode gives the key's base key
    // value on the current layout, which the recursive call lowers and looks up.
    if (gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, static_cast<GdkModifierType>(0),
                                            event.group, &plain, nullptr, nullptr, nullptr))
        return raw_key_code(plain);
    // The keymap has no key value for this keycode, so the key has no code.
    return -1;
}

}  // namespace tivaro::gui::gtk
