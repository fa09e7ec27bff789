#pragma once
// The colour modes of the three colour-assignment pages ("Filling", "Line", "Font") and the
// colour last read from a colour adjuster: the state the colour handlers share with the panel.

#include <array>
#include <cstdint>

#include "platform/gui/colour_adjust.h"
#include "platform/gui/group.h"

namespace tivaro {

// Entries 1, 2 and 3: the mode last chosen on the "Filling", "Line" and "Font" page (0 no colour,
// 1 single colour, 2 linear gradient, 3 radial gradient, 4 pattern). Entry 0 is not used. The
// colour-mode cycles write them, and showing an object, which sets the cycles quietly, takes the
// modes the cycles then show.
inline std::array<std::int32_t, 4> ColourModeChoice{};

inline std::uint32_t AdjustRed = 0;
inline std::uint32_t AdjustGreen = 0;
inline std::uint32_t AdjustBlue = 0;

// Enables the colour-1, colour-2 and pattern groups of one page as the mode needs them; a mode
// outside 0..4 changes nothing. The index is not used.
void enable_fill_gadgets(int index, int mode, gui::Object* colour1, gui::Object* colour2, gui::Object* pattern);

// Leaves the adjuster's red, green and blue in AdjustRed, AdjustGreen and AdjustBlue.
void read_colour_gadget(const gui::ColourAdjust& gadget);

}  // namespace tivaro
