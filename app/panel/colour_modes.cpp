#include "app/panel/colour_modes.h"

namespace tivaro {

namespace {

// Which of colour 1, colour 2 and the pattern group each mode uses.
struct GroupsInUse {
    bool colour1;
    bool colour2;
    bool pattern;
};

constexpr std::array<GroupsInUse, 5> GroupsByMode = {{
    {false, false, false},  // no colour
    {true, false, false},   // single colour
    {true, true, false},    // linear gradient
    {true, true, false},    // radial gradient
    {false, false, true},   // pattern
}};

void enable(gui::Object* group, bool on)
{
    if (group)
        group->set_disabled(!on);
}

}  // namespace

void enable_fill_gadgets(int /*index*/, int mode, gui::Object* colour1, gui::Object* colour2, gui::Object* pattern)
{
    if (mode < 0 || mode >= static_cast<int>(GroupsByMode.size()))
        return;
    const GroupsInUse& use = GroupsByMode[static_cast<std::size_t>(mode)];
    enable(colour1, use.colour1);
    enable(colour2, use.colour2);
    enable(pattern, use.pattern);
}

void read_colour_gadget(PanelState& panel, const gui::ColourAdjust& gadget)
{
    panel.AdjustRed = gadget.red();
    panel.AdjustGreen = gadget.green();
    panel.AdjustBlue = gadget.blue();
}

}  // namespace tivaro
