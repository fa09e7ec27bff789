#pragma once
// The input events that a drawing area receives: mouse buttons, mouse moves and raw keys, all
// with the pointer's position in window coordinates (pixels from the window's inner top-left).

#include <cstdint>

namespace tivaro::gui {

// The event classes a drawing area asks for (a bit set).
enum InputClass : unsigned {
    InputNone = 0,
    InputMouseButtons = 1u << 0,
    InputMouseMove = 1u << 1,
    InputRawKey = 1u << 2,
    // Moves of the pointer over the area while no press in it is held (InputKind::PointerMove).
    InputPointerMove = 1u << 3,
};

enum class InputKind { MouseButton, MouseMove, RawKey, PointerMove };

// Mouse button codes.
enum MouseCode : int {
    LeftDown = 1,
    LeftUp = 2,
    RightDown = 3,
    RightUp = 4,
    MiddleDown = 5,
    MiddleUp = 6,
};

// Raw key codes of the keys the program uses, the one set of their names. A key's release is
// its code + RawKey::Up.
namespace RawKey {
inline constexpr int Tab = 0x42;
inline constexpr int Return = 0x44;
inline constexpr int Escape = 0x45;
inline constexpr int KeypadMinus = 0x4A;
inline constexpr int CursorUp = 0x4C;
inline constexpr int CursorDown = 0x4D;
inline constexpr int CursorRight = 0x4E;
inline constexpr int CursorLeft = 0x4F;
inline constexpr int KeypadPlus = 0x5E;
inline constexpr int LeftShift = 0x60;
inline constexpr int RightShift = 0x61;
inline constexpr int Control = 0x63;
inline constexpr int Home = 0x70;
inline constexpr int End = 0x71;
inline constexpr int Up = 0x80;  // added to a code for the key's release
}  // namespace RawKey

struct InputEvent {
    InputKind kind = InputKind::MouseButton;
    int code = 0;  // a MouseCode or a raw key code (release = code + RawKey::Up)
    int x = 0;     // pointer position in window coordinates
    int y = 0;
};

}  // namespace tivaro::gui
