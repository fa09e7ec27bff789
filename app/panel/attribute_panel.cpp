#include "app/panel/attribute_panel.h"

#include <array>
#include <string>
#include <string_view>

#include "app/panel/attribute_bindings.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

constexpr gui::SetMode Quiet = gui::SetMode::Quiet;

gui::Rgb gui_colour(const Rgb& colour)
{
    return {colour[0], colour[1], colour[2]};
}

// Document texts are ISO-8859-1; a file name that is already UTF-8 is shown as it is.
std::string gui_text(std::string_view text, bool may_be_utf8)
{
    return may_be_utf8 && is_valid_utf8(text) ? std::string(text) : to_utf8(text);
}

void show_colour(gui::ColourAdjust* adjust, const Rgb& colour, gui::Slider* opacity, int alpha)
{
    if (adjust != nullptr) {
        adjust->set_rgb(gui_colour(colour), Quiet);
    }
    if (opacity != nullptr) {
        opacity->set_value(alpha, Quiet);
    }
}

void show_choice(gui::Choice* choice, int entry)
{
    if (choice != nullptr) {
        choice->set_active(entry, Quiet);
    }
}

void show_colours(const ObjectRecord& r)
{
    show_colour(TextColourAdjust, r.text_rgb, TextOpacitySlider, r.text_alpha);
    // A gradient shows its first colour where a single fill shows its colour.
    if (r.fill_kind == 2 || r.fill_kind == 3) {
        show_colour(FillColourAdjust, r.gradient_rgb1, FillOpacitySlider, r.stop1_alpha);
    } else {
        show_colour(FillColourAdjust, r.fill_rgb, FillOpacitySlider, r.fill_alpha);
    }
    show_colour(LineColourAdjust, r.line_rgb, LineOpacitySlider, r.line_alpha);
    show_colour(Colour2Adjust, r.gradient_rgb2, Colour2OpacitySlider, r.stop2_alpha);
}

void show_record(PanelState& panel, const ObjectRecord& r)
{
    show_colours(r);
    if (RepeatCheckmark != nullptr && (r.fill_repeat == 0 || r.fill_repeat == 1)) {
        RepeatCheckmark->set_selected(r.fill_repeat == 1, Quiet);
    }
    show_choice(TextColourModeCycle, 1);
    show_font(r, FontMatch::LastFound);
    show_bound_fields(r);
    show_text(r);
    if (FillPatternString != nullptr) {
        FillPatternString->set_contents(gui_text(text_of(r.fill_picture), true), Quiet);
    }
    if (LinePatternString != nullptr) {
        LinePatternString->set_contents(gui_text(text_of(r.line_picture), true), Quiet);
    }
    // The cycles were set quietly, so their handlers did not take the modes they now show: the
    // colour groups are to follow what the cycles show, as they do after the user's choice.
    const std::array<gui::Cycle*, 4> mode_cycles = {nullptr, FillKindCycle, LineColourModeCycle, TextColourModeCycle};
    for (std::size_t page = 1; page < mode_cycles.size(); ++page) {
        if (mode_cycles[page] != nullptr) {
            panel.ColourModeChoice[page] = mode_cycles[page]->active();
        }
    }
}

// The gadgets that are enabled and disabled as one set with the selection.
template <class T>
gui::Object* gadget_of(T* gadget)
{
    return gadget;
}

std::array<gui::Object*, 32> property_gadgets()
{
    return {gadget_of(ObjectXSlider),     gadget_of(ObjectYSlider),      gadget_of(ScaleSlider),
            gadget_of(AngleSlider),       gadget_of(LineWidthSlider),    gadget_of(CornerRadiusSlider),
            gadget_of(ShearXSlider),      gadget_of(ShearYSlider),       gadget_of(MirrorXSlider),
            gadget_of(MirrorYSlider),     gadget_of(FontSizeSlider),     gadget_of(ObjectXString),
            gadget_of(ObjectYString),     gadget_of(ObjectWidthString),  gadget_of(ObjectHeightString),
            gadget_of(ObjectAngleString), gadget_of(LineWidthString),    gadget_of(CornerRadiusString),
            gadget_of(FontCycle),         gadget_of(FontSlantCycle),     gadget_of(FontWeightCycle),
            gadget_of(TextAlignCycle),    gadget_of(UnderlineCycle),     gadget_of(QuoteStyleCycle),
            gadget_of(BulletStyleCycle),  gadget_of(TextValignCycle),    gadget_of(TextEditorGadget),
            gadget_of(LockedCheckmark),   gadget_of(AllPagesCheckmark),  gadget_of(RotateMinus45Button),
            gadget_of(RotatePlus45Button), gadget_of(LinestyleGroup)};
}

// The three colour groups of each colour page, with the page's entry of the panel's ColourModeChoice.
struct ColourPageGroups {
    int choice;
    gui::Group** colour1;
    gui::Group** colour2;
    gui::Group** pattern;
};

constexpr std::array<ColourPageGroups, 3> ColourPages = {{
    {1, &FillColour1Group, &FillColour2Group, &FillPatternGroup},
    {2, &LineColour1Group, &LineColour2Group, &LinePatternGroup},
    {3, &TextColour1Group, &TextColour2Group, &TextPatternGroup},
}};

void set_disabled(gui::Object* gadget, bool disabled)
{
    if (gadget != nullptr) {
        gadget->set_disabled(disabled, Quiet);
    }
}

}  // namespace

void show_object_properties(const Document& doc, PanelState& panel, int index)
{
    if (index >= 1 && index < TableSize) {
        show_record(panel, doc.ObjectTable[index]);
    }
    select_marked_rows(doc, panel);
}

void show_object_colours(const Document& doc, int index)
{
    if (index >= 1 && index < TableSize) {
        show_colours(doc.ObjectTable[index]);
    }
}

void enable_property_gadgets(const PanelState& panel, int index)
{
    const bool enable = index >= 1;
    for (gui::Object* gadget : property_gadgets()) {
        set_disabled(gadget, !enable);
    }
    for (const ColourPageGroups& page : ColourPages) {
        if (enable) {
            enable_fill_gadgets(index, panel.ColourModeChoice[page.choice], *page.colour1, *page.colour2, *page.pattern);
        } else {
            set_disabled(*page.colour1, true);
            set_disabled(*page.colour2, true);
            set_disabled(*page.pattern, true);
        }
    }
}

}  // namespace tivaro
