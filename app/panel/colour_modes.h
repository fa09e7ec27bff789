#pragma once
// The colour groups of the three colour-assignment pages ("Filling", "Line", "Font") as their
// colour modes need them, and the colour read from a colour adjuster into the panel's state.

#include <array>
#include <cstdint>

#include "app/panel/panel_state.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/group.h"

namespace tivaro {

// Enables the colour-1, colour-2 and pattern groups of one page as the mode needs them; a mode
// outside 0..4 changes nothing. The index is not used.
void enable_fill_gadgets(int index, int mode, gui::Object* colour1, gui::Object* colour2, gui::Object* pattern);

// Leaves the adjuster's red, green and blue in the panel's AdjustRed, AdjustGreen and AdjustBlue.
void read_colour_gadget(PanelState& panel, const gui::ColourAdjust& gadget);

}  // namespace tivaro
