#pragma once
// Editing the selected object with keys: the cursor keys nudge it, keypad plus and minus scale
// it, Home and End turn it, Tab selects the next object and Return drops the selection.

#include "canvas/canvas_state.h"

namespace tivaro {

// Raw key codes (a key's release is its code + KeyUp).
namespace Key {
inline constexpr int Tab = 0x42;
inline constexpr int Return = 0x44;
inline constexpr int KeypadMinus = 0x4A;
inline constexpr int CursorUp = 0x4C;
inline constexpr int CursorDown = 0x4D;
inline constexpr int CursorRight = 0x4E;
inline constexpr int CursorLeft = 0x4F;
inline constexpr int KeypadPlus = 0x5E;
inline constexpr int LeftShift = 0x60;
inline constexpr int Control = 0x63;
inline constexpr int Home = 0x70;
inline constexpr int End = 0x71;
inline constexpr int Up = 0x80;
}  // namespace Key

// The step of the cursor keys in points: 1 point; one document unit with Ctrl, half a unit
// with (left) Shift; Ctrl wins.
float nudge_step(const CanvasData& data);

// One raw key event on the canvas. Returns true when it rendered the page.
bool canvas_key(CanvasData& data, int code);

}  // namespace tivaro
