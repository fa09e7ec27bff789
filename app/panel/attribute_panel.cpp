/*
 * Shows an object record in the gadgets of the "Attribute" window and the text editor, and enables
 * or disables those gadgets with the selection. Each gadget is set quietly, so no command handler
 * runs, and each pointer may be null when its gadget was not built; a null gadget is passed over.
 * Because the mode cycles change without their handlers running, show_record afterwards copies
 * their entries into PanelState::ColourModeChoice, which the colour commands in
 * attribute_commands.cpp read to choose the fields they write. enable_property_gadgets disables
 * one fixed set of 32 gadgets and the colour pages' gadgets when the index is below 1, and
 * otherwise enables them, with each page's colour and pattern gadgets following its mode.
 */
#include "app/panel/attribute_panel.h"

#include <array>
#include <string>
#include <string_view>

#include "app/panel/attribute_bindings.h"
#include "app/panel/colour_modes.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

using gui::Quiet;

gui::Rgb gui_colour(const Rgb& colour)
{
    return {colour[0], colour[1], colour[2]};
}

// Document texts are Windows-1252; a file name that is already UTF-8 is shown as it is.
std::string gui_text(std::string_view text, bool may_be_utf8)
{
    // The pattern file names are passed with may_be_utf8 set, so a name that is already valid
    // UTF-8 is not converted a second time.
    return may_be_utf8 && is_valid_utf8(text) ? std::string(text) : to_utf8(text);
}

// The colour and the opacity are each passed over on their own when their gadget is null.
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

void show_colours(const Gadgets& g, const ObjectRecord& r)
{
    show_colour(g.attribute.colour.TextColourAdjust, r.text_rgb, g.attribute.colour.TextOpacitySlider, r.text_alpha);
    // A gradient shows its first colour where a single fill shows its colour.
    if (r.fill_kind == 2 || r.fill_kind == 3) {
        // The opacity slider then shows the first stop's alpha, the same field fill_opacity writes
        // in a gradient mode.
        show_colour(g.attribute.colour.FillColourAdjust, r.gradient_rgb1, g.attribute.colour.FillOpacitySlider,
                    r.stop1_alpha);
    } else {
        show_colour(g.attribute.colour.FillColourAdjust, r.fill_rgb, g.attribute.colour.FillOpacitySlider,
                    r.fill_alpha);
    }
    // The line always shows line_rgb, whatever its stroke_kind, and the second colour always shows
    // gradient_rgb2.
    show_colour(g.attribute.colour.LineColourAdjust, r.line_rgb, g.attribute.colour.LineOpacitySlider, r.line_alpha);
    show_colour(g.attribute.colour.Colour2Adjust, r.gradient_rgb2, g.attribute.colour.Colour2OpacitySlider,
                r.stop2_alpha);
}

void show_record(const Gadgets& g, PanelState& panel, const ObjectRecord& r)
{
    show_colours(g, r);
    // Any fill_repeat other than 0 or 1 leaves the checkmark as it was.
    if (g.attribute.colour.RepeatCheckmark != nullptr && (r.fill_repeat == 0 || r.fill_repeat == 1)) {
        g.attribute.colour.RepeatCheckmark->set_selected(r.fill_repeat == 1, Quiet);
    }
    // The record has no text-colour mode, so the text cycle is always shown on its single-colour
    // entry.
    show_choice(g.attribute.colour.TextColourModeCycle, 1);
    show_font(g, r, FontMatch::LastFound);
    show_bound_fields(g, r);
    show_text(g, r);
    if (g.attribute.colour.FillPatternString != nullptr) {
        g.attribute.colour.FillPatternString->set_contents(gui_text(text_of(r.fill_picture), true), Quiet);
    }
    if (g.attribute.colour.LinePatternString != nullptr) {
        g.attribute.colour.LinePatternString->set_contents(gui_text(text_of(r.line_picture), true), Quiet);
    }
    // The cycles were set quietly, so their handlers did not take the modes they now show: the
    // colour groups are to follow what the cycles show, as they do after the user's choice.
    const std::array<gui::Cycle*, 4> mode_cycles = {nullptr, g.attribute.colour.FillKindCycle,
                                                    g.attribute.colour.LineColourModeCycle,
                                                    g.attribute.colour.TextColourModeCycle};
    // Slot 0 has no cycle and is skipped; slots 1 to 3 are the ColourModeChoice entries of the
    // fill, line and text pages.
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

// gadget_of turns each typed gadget pointer into gui::Object*, and a null pointer stays null.
std::array<gui::Object*, 32> property_gadgets(const Gadgets& g)
{
    const TransformationPageGadgets& t = g.attribute.transformation;
    const LinestylePageGadgets& l = g.attribute.linestyle;
    const MatrixPageGadgets& m = g.attribute.matrix;
    const InfoPageGadgets& i = g.attribute.info;
    const TextWindowGadgets& x = g.text;
    return {gadget_of(t.ObjectXSlider),      gadget_of(t.ObjectYSlider),     gadget_of(t.ScaleSlider),
            gadget_of(t.AngleSlider),        gadget_of(l.LineWidthSlider),   gadget_of(l.CornerRadiusSlider),
            gadget_of(m.ShearXSlider),       gadget_of(m.ShearYSlider),      gadget_of(m.MirrorXSlider),
            gadget_of(m.MirrorYSlider),      gadget_of(x.FontSizeSlider),    gadget_of(i.ObjectXString),
            gadget_of(i.ObjectYString),      gadget_of(i.ObjectWidthString), gadget_of(i.ObjectHeightString),
            gadget_of(i.ObjectAngleString),  gadget_of(i.LineWidthString),   gadget_of(i.CornerRadiusString),
            gadget_of(x.FontCycle),          gadget_of(x.FontSlantCycle),    gadget_of(x.FontWeightCycle),
            gadget_of(x.TextAlignCycle),     gadget_of(x.UnderlineCycle),    gadget_of(x.QuoteStyleCycle),
            gadget_of(x.BulletStyleCycle),   gadget_of(x.TextValignCycle),   gadget_of(x.TextEditorGadget),
            gadget_of(t.LockedCheckmark),    gadget_of(t.AllPagesCheckmark), gadget_of(t.RotateMinus45Button),
            gadget_of(t.RotatePlus45Button), gadget_of(l.LinestyleGroup)};
}

void set_disabled(gui::Object* gadget, bool disabled)
{
    if (gadget != nullptr) {
        gadget->set_disabled(disabled, Quiet);
    }
}

}  // namespace

void show_object_properties(const Gadgets& g, const Document& doc, PanelState& panel, int index)
{
    // Record 0 holds document data rather than an object, so it and any index outside the table
    // show nothing, but the object list's marked rows are selected in every case.
    if (index >= 1 && index < TableSize) {
        show_record(g, panel, doc.ObjectTable[index]);
    }
    select_marked_rows(g, doc, panel);
}

void show_object_colours(const Gadgets& g, const Document& doc, int index)
{
    if (index >= 1 && index < TableSize) {
        show_colours(g, doc.ObjectTable[index]);
    }
}

void enable_property_gadgets(const Gadgets& g, const PanelState& panel, int index)
{
    const bool enable = index >= 1;
    for (gui::Object* gadget : property_gadgets(g)) {
        set_disabled(gadget, !enable);
    }
    for (const ColourModePage& page : ColourModePages) {
        // Enabling follows each page's chosen mode, while disabling covers all three gadgets
        // whatever the mode.
        if (enable) {
            enable_fill_gadgets(index, panel.ColourModeChoice[page.entry], page.colour1(g), page.colour2(g),
                                page.pattern(g));
        } else {
            set_disabled(page.colour1(g), true);
            set_disabled(page.colour2(g), true);
            set_disabled(page.pattern(g), true);
        }
    }
}

}  // namespace tivaro
