#pragma once
// The attributes that GUI objects carry and the values they hold. Every gadget state the program
// sets or reads is one attribute of one object; notifications and the back ends speak the same
// tags, so a change has one name wherever it travels.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tivaro::gui {

class Object;

// A colour of the colour adjuster: each component a 32-bit value whose top byte is the colour.
struct Rgb {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The value of one attribute. Integers carry numbers, flags (0/1), enumerations and 32-bit
// colour components; texts are UTF-8; lists are entries (cycle entries, register titles,
// dropped file names); Object* names another object (a window's default object).
using Value = std::variant<std::int64_t, std::string, std::vector<std::string>, Rgb, Object*>;

// Readers that give a neutral value (0, "", {}) when the value holds another kind.
std::int64_t as_int(const Value& value);
const std::string& as_text(const Value& value);
const std::vector<std::string>& as_list(const Value& value);
Rgb as_rgb(const Value& value);
Object* as_object(const Value& value);

// Attribute tags. Which class reads which tag is said at the class; a tag a class does not know
// is simply stored.
enum class Attr : std::uint16_t {
    // Every object with a visible area.
    Disabled,            // 1 = ghosted, takes no user input; a disabled group disables its contents
    Visible,             // 0 hides the object and gives its room to the others (default 1)
    FixWidth,            // fixed width of the inner box in pixels, 0 = none; wins over the
                         // natural sizes
    FixHeight,           // fixed height of the inner box in pixels, 0 = none
    FixWidthText,        // fixed width: as wide as this sample text
    ShortHelp,           // tooltip text
    Frame,               // a FrameKind
    FrameTitle,          // title written into a group frame
    CycleChain,          // 1 = reachable with the Tab key
    PersistId,           // 1.. = the value is kept with the settings under this number
    Pressed,             // 1 while the mouse button is held on a button, 0 when released
    Selected,            // 1 = checkmark ticked / toggle pressed in
    ContextMenuTrigger,  // event: the return ID of the context-menu item just chosen
    DoubleBuffer,        // 1 = the back end should draw this area without flicker (a hint)
    HoverHighlight,      // 1 = picture buttons light up under the pointer

    // Texts and strings.
    Contents,         // text of a label, string gadget or text editor (UTF-8, may hold escapes)
    MaxLength,        // string: room counting a terminator, so at most MaxLength - 1
                      // characters; 0 = unlimited
    Accept,           // string: the only characters the user may type ("" = any)
    Align,            // string: a TextAlign
    AdvanceOnReturn,  // string: 1 = Return moves on to the next gadget of the cycle chain
    Acknowledge,      // event: Return pressed in a string; the value is its contents
    MultiLine,        // text editor: 1 = several lines

    // Numbers, choices and lists.
    Min,
    Max,
    NumericValue,  // slider value, gauge's current value
    Horizontal,    // slider, gauge and group orientation (1 = horizontal)
    HideValue,     // slider: 1 = shows no number
    Entries,       // cycle and radio entries, register titles, list entries
    Active,        // cycle/radio entry, register page, list row (-1 = none)
    InfoText,      // gauge: text shown on it; "%ld" stands for the current value
    RowSelection,  // list: the selected rows changed (announced only, no value)
    DoubleClick,   // event: a list row was double-clicked; the value is the row
    ListInput,     // listview: 1 = rows can be selected with the mouse
    ColumnFormat,  // list: columns, like "BAR,BAR,BAR,BAR," (one part per column)
    Colour,        // colour adjuster: an Rgb
    PopupOpen,     // pop-up object / file: 1 while its pop-up is open

    // Groups.
    Columns,          // group: number of columns, 0 = a single row or column
    Virtual,          // group: 1 = larger than its room, scrolled by a scroll group
    UseWindowBorder,  // scroll group: 1 = uses the window's border scrollers

    // Windows.
    Title,
    Open,          // 1 = shown
    CloseRequest,  // event: the user asked to close the window; it stays open
    WindowId,      // non-zero = the window's position is kept across runs
    Left,          // window position, or PositionDefault / PositionCentred
    Top,
    Width,  // window size in pixels, 0 = natural
    Height,
    DragBar,
    CloseGadget,
    DepthGadget,
    SizeGadget,
    BorderRight,    // window: 1 = right border scroller
    BorderBottom,   // window: 1 = bottom border scroller
    AppWindow,      // window: 1 = accepts files dropped from the desktop
    DroppedFiles,   // event: paths of files dropped on an app window
    DefaultObject,  // window: Object* that takes the keyboard
    Pointer,        // window: a PointerShape
    ActiveObject,   // window: Object* that has the keyboard now (null: no gadget has it);
                    // reported by the back ends as the user moves the keyboard focus
    Owner,          // window: the Window* it belongs to (a tool window of the main
                    // window), or null: it stays above its owner, and the owner's menu
                    // command keys work while it has the keyboard

    // Menus.
    CommandKey,  // menu item: one character, case counts
    CheckItem,   // menu item: 1 = shows a check mark
    Checked,     // menu item: 1 = check mark shown

    // Application.
    Version,
    Copyright,
    Author,
    Description,
    BaseName,  // names the stored settings and window positions
};

// Frames drawn around an area.
enum class FrameKind : std::int64_t { None, Text, Button, Group, InputList, String, Gauge };

// Horizontal alignment of a string's text.
enum class TextAlign : std::int64_t { Left, Centre, Right };

// The mouse pointer of a window.
enum class PointerShape : std::int64_t { Normal, Busy, Drawing };

// Window positions that are not coordinates. A window beside its owner opens the first time
// next to the owner, covering neither it nor the application's other open windows where the
// screen has room.
inline constexpr std::int64_t PositionDefault = -1000000;
inline constexpr std::int64_t PositionCentred = -1000001;
inline constexpr std::int64_t PositionBesideOwner = -1000002;
// True for those rules, false for a coordinate.
constexpr bool is_position_rule(std::int64_t position)
{
    return position == PositionDefault || position == PositionCentred || position == PositionBesideOwner;
}

// True for attributes that report an occurrence rather than hold a state: setting one always
// notifies, even with the value it already has (Return twice in a string is two commands).
bool is_event_attribute(Attr attr);

// The attribute's name for messages and test output.
const char* attribute_name(Attr attr);

}  // namespace tivaro::gui
