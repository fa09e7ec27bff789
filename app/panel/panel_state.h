#pragma once
// What the attribute panel keeps between its showings: the colour mode last chosen on each
// colour page, the colour last read from a colour adjuster, and the object list's rows. The
// program owns it; the panel, its commands and the object list are handed it.

#include <array>
#include <cstdint>
#include <vector>

#include "app/panel/object_list.h"

namespace tivaro {

struct PanelState {
    // Entries 1, 2 and 3: the mode last chosen on the "Filling", "Line" and "Font" page (0 no
    // colour, 1 single colour, 2 linear gradient, 3 radial gradient, 4 pattern). Entry 0 is not
    // used. The colour-mode cycles write them, and showing an object, which sets the cycles
    // quietly, takes the modes the cycles then show.
    std::array<std::int32_t, 4> ColourModeChoice{};

    // The red, green and blue last read from a colour adjuster (read_colour_gadget).
    std::uint32_t AdjustRed = 0;
    std::uint32_t AdjustGreen = 0;
    std::uint32_t AdjustBlue = 0;

    // The object list's rows as last shown; row 0 is the title row.
    std::vector<ObjectListRow> ObjectListRows;
};

}  // namespace tivaro
