#pragma once
// Editing the selected object with keys: the cursor keys nudge it, keypad plus and minus scale
// it, Home and End turn it, Tab selects the next object and Return drops the selection.

#include "canvas/canvas_state.h"

namespace tivaro {

// The step of the cursor keys in points: 1 point; one document unit with Ctrl, half a unit
// with (left) Shift; Ctrl wins.
float nudge_step(const CanvasData& data);

// One raw key event on the canvas (a code of gui::RawKey; a release is the code + RawKey::Up).
// Returns true when it rendered the page.
bool canvas_key(CanvasData& data, int code);

}  // namespace tivaro
