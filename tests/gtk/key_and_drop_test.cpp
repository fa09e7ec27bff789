// The tables and parsers of the GTK back end that need no window: raw key codes of the keys the
// canvas edits with, and the file lists that file managers drop.

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "platform/gui/gtk/raw_keys.h"
#include "platform/gui/gtk/uri_list.h"
#include "platform/gui/input_event.h"

namespace tivaro::gui::testing {
namespace {

TEST(RawKeyCodes, KeysOfTheCanvasHaveTheirCodes)
{
    struct Case {
        guint keyval;
        int code;
    };
    // Several keyvals share one code: both Control keys, Tab and its shifted form ISO_Left_Tab,
    // the keypad's Left and Home and the cursor keys, and a and A; the two Shift keys keep
    // separate codes.
    const Case cases[] = {
        {GDK_KEY_Up, RawKey::CursorUp},
        {GDK_KEY_Down, RawKey::CursorDown},
        {GDK_KEY_Right, RawKey::CursorRight},
        {GDK_KEY_Left, RawKey::CursorLeft},
        {GDK_KEY_KP_Add, RawKey::KeypadPlus},
        {GDK_KEY_KP_Subtract, RawKey::KeypadMinus},
        {GDK_KEY_Home, RawKey::Home},
        {GDK_KEY_End, RawKey::End},
        {GDK_KEY_Tab, RawKey::Tab},
        {GDK_KEY_ISO_Left_Tab, RawKey::Tab},
        {GDK_KEY_Return, RawKey::Return},
        {GDK_KEY_Control_L, RawKey::Control},
        {GDK_KEY_Control_R, RawKey::Control},
        {GDK_KEY_Shift_L, RawKey::LeftShift},
        {GDK_KEY_Shift_R, RawKey::RightShift},
        {GDK_KEY_KP_Left, RawKey::CursorLeft},
        {GDK_KEY_KP_Home, RawKey::Home},
        {GDK_KEY_a, 0x20},
        {GDK_KEY_A, 0x20},
        {GDK_KEY_1, 0x01},
    };
    // The key's name in the failure message tells which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(gtk::raw_key_code(c.keyval), c.code) << gdk_keyval_name(c.keyval);
    // A keyval with no code in the table gives -1.
    EXPECT_EQ(gtk::raw_key_code(GDK_KEY_VoidSymbol), -1);
}

TEST(DroppedUriLists, LocalFilesArriveAsPathsInOrder)
{
    // Lines end in CRLF, as in a dropped URI list; the comment line, the https URI and the file
    // URI naming another host give no path.
    const std::string list = "# a comment from the file manager\r\n"
                             "file:///home/user/Pictures/a%20b.png\r\n"
                             "file://localhost/tmp/c.tvo\r\n"
                             "https://example.org/remote.png\r\n"
                             "file://elsewhere.example/remote.png\r\n"
                             "file:///tmp/%C3%BC.svg\r\n";
    EXPECT_EQ(gtk::uri_list_paths(list),
              (std::vector<std::string>{"/home/user/Pictures/a b.png", "/tmp/c.tvo", "/tmp/\xC3\xBC.svg"}));
}

TEST(DroppedUriLists, NothingUsableGivesNoPaths)
{
    // Empty input, a list holding only a comment, and a line without a URI scheme all give an
    // empty list.
    EXPECT_TRUE(gtk::uri_list_paths("").empty());
    EXPECT_TRUE(gtk::uri_list_paths("# only a comment\r\n").empty());
    EXPECT_TRUE(gtk::uri_list_paths("not a uri").empty());
}

}  // namespace
}  // namespace tivaro::gui::testing
