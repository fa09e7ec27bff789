#pragma once
// The colour groups of the three colour-assignment pages ("Filling", "Line", "Font") as their
// colour modes need them, and the colour read from a colour adjuster into the panel's state.

#include <array>
#include <cstdint>

#include "app/commands/command_ids.h"
#include "app/panel/panel_state.h"
#include "app/windows/gadgets.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/group.h"

namespace tivaro {

// Entries of the panel's ColourModeChoice.
inline constexpr int FillingPage = 1;
inline constexpr int LinePage = 2;
inline constexpr int FontPage = 3;

// One colour-assignment page: the cycle of its colour mode and the command that cycle sends, its
// entry of the panel's ColourModeChoice, and the groups its modes enable.
struct ColourModePage {
    CommandId id;
    int entry;
    gui::Cycle* (*cycle)(const Gadgets&);
    gui::Group* (*colour1)(const Gadgets&);
    gui::Group* (*colour2)(const Gadgets&);
    gui::Group* (*pattern)(const Gadgets&);
};

inline constexpr std::array<ColourModePage, 3> ColourModePages = {{
    {CommandId::ChooseFillKind, FillingPage, gadget_at<&ColourPageGadgets::FillKindCycle>,
     gadget_at<&ColourPageGadgets::FillColour1Group>, gadget_at<&ColourPageGadgets::FillColour2Group>,
     gadget_at<&ColourPageGadgets::FillPatternGroup>},
    {CommandId::ChooseLineColourMode, LinePage, gadget_at<&ColourPageGadgets::LineColourModeCycle>,
     gadget_at<&ColourPageGadgets::LineColour1Group>, gadget_at<&ColourPageGadgets::LineColour2Group>,
     gadget_at<&ColourPageGadgets::LinePatternGroup>},
    {CommandId::ChooseTextColourMode, FontPage, gadget_at<&ColourPageGadgets::TextColourModeCycle>,
     gadget_at<&ColourPageGadgets::TextColour1Group>, gadget_at<&ColourPageGadgets::TextColour2Group>,
     gadget_at<&ColourPageGadgets::TextPatternGroup>},
}};

// Enables the colour-1, colour-2 and pattern groups of one page as the mode needs them; a mode
// outside 0..4 changes nothing. The index is not used.
void enable_fill_gadgets(int index, int mode, gui::Object* colour1, gui::Object* colour2, gui::Object* pattern);

// Leaves the adjuster's red, green and blue in the panel's AdjustRed, AdjustGreen and AdjustBlue.
void read_colour_gadget(PanelState& panel, const gui::ColourAdjust& gadget);

}  // namespace tivaro
