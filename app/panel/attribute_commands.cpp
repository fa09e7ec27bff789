/*
 * Takes each change of an attribute-panel gadget into the document's selected object and redraws
 * the page. plug_attribute_commands binds every command ID to a lambda that holds references to
 * the program's document, panel state and gadgets, so the program must outlive its command table;
 * each lambda asks program.page_view() for the view only when the command runs. The colour
 * commands read the mode that choose_colour_mode stored per page in PanelState::ColourModeChoice
 * and write only the record fields that mode draws with. Typed values go through
 * typed_points_within, which converts from the document unit to points and clamps them, and the
 * matching slider is then set quietly so its own command does not run again.
 */
#include "app/panel/attribute_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/picture_loading.h"
#include "app/commands/requester_folders.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/commands/typed_numbers.h"
#include "app/panel/attribute_bindings.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/colour_modes.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/numbers.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/units.h"

namespace tivaro {

namespace {

// The kinds the scale slider scales, and those whose typed width and height are their extents.
constexpr ObjectKinds ScaledKinds = {ObjectKind::Picture,   ObjectKind::Text,     ObjectKind::Line,
                                     ObjectKind::Rectangle, ObjectKind::Svg,      ObjectKind::Circle,
                                     ObjectKind::Ellipse,   ObjectKind::Polyline, ObjectKind::CustomShape};
// These are the ScaledKinds without Polyline and CustomShape: typed_size writes the extent only
// for these, a custom shape's size field instead, and a polyline neither.
constexpr ObjectKinds ExtentSizedKinds = {ObjectKind::Picture,   ObjectKind::Text, ObjectKind::Line,
                                          ObjectKind::Rectangle, ObjectKind::Svg,  ObjectKind::Circle,
                                          ObjectKind::Ellipse};

// Entries of a colour-mode cycle as they are kept in ColourModeChoice, fill_kind and stroke_kind;
// show_colours in attribute_panel.cpp tests the gradients as 2 and 3 by number, so these values
// must stay in step with it.
constexpr int NoColour = 0;
constexpr int SingleColour = 1;
constexpr int LinearGradient = 2;
constexpr int RadialGradient = 3;
[[maybe_unused]] constexpr int Pattern = 4;

bool is_gradient(int mode)
{
    return mode == LinearGradient || mode == RadialGradient;
}

// The panel's Adjust components are filled by read_colour_gadget, so each colour handler reads its
// gadget before the edit runs and this returns the colour just picked.
Rgb adjusted_colour(const PanelState& panel)
{
    return {panel.AdjustRed, panel.AdjustGreen, panel.AdjustBlue};
}

// Runs an edit of the selected object (nothing when none is selected), then redraws.
void edit_selected(Document& doc, PageView* view, const std::function<void(ObjectRecord&)>& edit)
{
    // The edit runs only on a selected record, but the redraw below runs in every case.
    if (ObjectRecord* record = selected_record(doc))
        edit(*record);
    show_page(view, doc.SelectedObject);
}

// --- colour-assignment pages

void choose_colour_mode(const Gadgets& g, Document& doc, PageView* view, PanelState& panel, const ColourModePage& page)
{
    // The entry is stored per page so that later colour and opacity commands of that page know
    // which fields the new colour goes into.
    const int mode = page.cycle(g)->active();
    panel.ColourModeChoice[static_cast<std::size_t>(page.entry)] = mode;
    // The page's colour and pattern gadgets are set for the new mode before any record is touched,
    // even when nothing is selected.
    enable_fill_gadgets(doc.SelectedObject, mode, page.colour1(g), page.colour2(g), page.pattern(g));
    // The mode is written into the mode cycle's field of the binding table (fill_kind,
    // stroke_kind); the "Font" page's cycle has no row there and writes no kind.
    const AttributeBinding* bound = binding_of(page.id);
    // Without a row for this cycle, the command only redraws.
    if (!bound) {
        show_page(view, doc.SelectedObject);
        return;
    }
    edit_selected(doc, view, [&](ObjectRecord& r) {
        // The new gadget colours are shown from inside the edit, after the kind is written, so
        // they come from the record as it now is.
        r.*bound->whole = mode;
        // A gradient draws with other colours than a single fill: the gadgets show the new ones.
        show_object_colours(g, doc, doc.SelectedObject);
    });
}

// Page is an index into ColourModeChoice, such as FillingPage, LinePage or FontPage.
int mode_of(const PanelState& panel, int page)
{
    return panel.ColourModeChoice[static_cast<std::size_t>(page)];
}

// The gadget is read even with nothing selected. Single colour writes fill_rgb and a gradient
// writes gradient_rgb1; for example mode 3 sets fill_kind 3 and gradient_rgb1, and fill_rgb keeps
// its old value. Other modes set only fill_kind.
void fill_colour(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.FillColourAdjust);
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        const int mode = mode_of(panel, FillingPage);
        r.fill_kind = mode;
        if (mode == SingleColour)
            r.fill_rgb = adjusted_colour(panel);
        else if (is_gradient(mode))
            r.gradient_rgb1 = adjusted_colour(panel);
    });
}

// The opacity follows the same split as the colour: fill_alpha for a single fill, stop1_alpha, the
// first stop's, for a gradient.
void fill_opacity(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    edit_selected(doc, view, [&g, &panel](ObjectRecord& r) {
        const int mode = mode_of(panel, FillingPage);
        r.fill_kind = mode;
        if (mode == SingleColour)
            r.fill_alpha = g.attribute.colour.FillOpacitySlider->value();
        else if (is_gradient(mode))
            r.stop1_alpha = g.attribute.colour.FillOpacitySlider->value();
    });
}

// Only a gradient has a second colour; in any other mode the record is left untouched, fill_kind
// included.
void fill_colour2(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.Colour2Adjust);
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        const int mode = mode_of(panel, FillingPage);
        if (!is_gradient(mode))
            return;
        r.fill_kind = mode;
        r.gradient_rgb2 = adjusted_colour(panel);
    });
}

// Like fill_colour2, this changes nothing outside a gradient mode and writes only the second
// stop's alpha.
void fill_opacity2(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    edit_selected(doc, view, [&g, &panel](ObjectRecord& r) {
        const int mode = mode_of(panel, FillingPage);
        if (!is_gradient(mode))
            return;
        r.fill_kind = mode;
        r.stop2_alpha = g.attribute.colour.Colour2OpacitySlider->value();
    });
}

// Only a single colour is stored in line_rgb; every other mode, no colour included, only sets
// stroke_kind.
void line_colour(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.LineColourAdjust);
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        const int mode = mode_of(panel, LinePage);
        r.stroke_kind = mode;
        if (mode == SingleColour)
            r.line_rgb = adjusted_colour(panel);
    });
}

// With no colour chosen, stroke_kind is not written at all, whereas line_colour writes it for that
// mode too.
void line_opacity(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    edit_selected(doc, view, [&g, &panel](ObjectRecord& r) {
        const int mode = mode_of(panel, LinePage);
        if (mode == NoColour)
            return;
        r.stroke_kind = mode;
        if (mode == SingleColour)
            r.line_alpha = g.attribute.colour.LineOpacitySlider->value();
    });
}

// A line has no gradient colours of its own (it takes the fill's), so the second colour and its
// opacity only choose the mode.
void line_second_colour(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.LineColour2Adjust);
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        if (is_gradient(mode_of(panel, LinePage)))
            r.stroke_kind = mode_of(panel, LinePage);
    });
}

void line_second_opacity(Document& doc, PageView* view, PanelState& panel)
{
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        if (is_gradient(mode_of(panel, LinePage)))
            r.stroke_kind = mode_of(panel, LinePage);
    });
}

// The record has no text-colour kind, so only the single-colour mode stores anything here.
void text_colour(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.TextColourAdjust);
    edit_selected(doc, view, [&panel](ObjectRecord& r) {
        if (mode_of(panel, FontPage) == SingleColour)
            r.text_rgb = adjusted_colour(panel);
    });
}

// As with text_colour, only the single-colour mode stores the opacity.
void text_opacity(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    edit_selected(doc, view, [&g, &panel](ObjectRecord& r) {
        if (mode_of(panel, FontPage) == SingleColour)
            r.text_alpha = g.attribute.colour.TextOpacitySlider->value();
    });
}

// Text has no second colour: the gadget is read and nothing stored.
void text_second_colour(const Gadgets& g, Document& doc, PageView* view, PanelState& panel)
{
    read_colour_gadget(panel, *g.attribute.colour.TextColour2Adjust);
    show_page(view, doc.SelectedObject);
}

// --- patterns, gradient angle and picture effect

void fill_pattern(const Gadgets& g, Document& doc, PageView* view, RequestState& request, PictureStore& pictures)
{
    // The name is stored cut to fit the field before loading. Only a load that returns 0 is
    // remembered for the requester, so a failed load still leaves the name in the record.
    if (ObjectRecord* record = selected_record(doc)) {
        set_text(record->fill_picture, g.attribute.colour.FillPatternString->contents(), TextFit::Cut);
        if (load_picture(pictures, g.attribute.colour, doc, g.attribute.colour.FillPatternString->contents(),
                         doc.SelectedObject, request.PictureError) == 0)
            remember_chosen_file(request, FilePurpose::Pattern, g.attribute.colour.FillPatternString->contents());
    }
    show_page(view, doc.SelectedObject);
}

void line_pattern(const Gadgets& g, Document& doc, PageView* view, RequestState& request, PictureStore& pictures)
{
    // Same steps as fill_pattern, with the line's own field and loader, which does not take the
    // colour page's gadgets.
    if (ObjectRecord* record = selected_record(doc)) {
        set_text(record->line_picture, g.attribute.colour.LinePatternString->contents(), TextFit::Cut);
        if (load_line_picture(pictures, doc, g.attribute.colour.LinePatternString->contents(), doc.SelectedObject,
                              request.PictureError) == 0)
            remember_chosen_file(request, FilePurpose::Pattern, g.attribute.colour.LinePatternString->contents());
    }
    show_page(view, doc.SelectedObject);
}

// The loader applies the effect and strength chosen, so a new effect is a new load.
void picture_effect(const Gadgets& g, Document& doc, PageView* view, RequestState& request, PictureStore& pictures)
{
    // The picture is loaded again from the name shown in the fill pattern string, not from the
    // record's field, and a new effect is not remembered as a chosen file.
    if (selected_record(doc))
        load_picture(pictures, g.attribute.colour, doc, g.attribute.colour.FillPatternString->contents(),
                     doc.SelectedObject, request.PictureError);
    show_page(view, doc.SelectedObject);
}

// --- transformation sliders

// Places the selected object at a position on one axis. A table cell or text block moves its
// whole group, each member keeping its offset from the group's anchor.
void place_selected(Document& doc, float ObjectRecord::*position, float ObjectRecord::*offset, float value)
{
    // Nothing is placed without a selection; the callers redraw either way.
    ObjectRecord* record = selected_record(doc);
    if (!record)
        return;
    // Each member's position becomes its own offset field plus the value: with extent_x 20 and a
    // value of 100, x becomes 120.
    if (kinds_of(*record).has(ObjectKind::Cell))
        for_each_group_member(doc, cell_group(*record), [&](ObjectRecord& m) { m.*position = m.*offset + value; });
    else
        record->*position = value;
}

void position_slider(Document& doc, PageView* view, gui::Slider* slider, float ObjectRecord::*position,
                     float ObjectRecord::*offset)
{
    // The slider gives whole points.
    place_selected(doc, position, offset, static_cast<float>(slider->value()));
    show_page(view, doc.SelectedObject);
}

void scale_slider(const Gadgets& g, Document& doc, PageView* view)
{
    edit_selected(doc, view, [&g](ObjectRecord& r) {
        // The slider holds a percentage, so 150 gives a scale of 1.5; other kinds keep their
        // scale, but the page is still redrawn.
        if (kinds_of(r).has_any(ScaledKinds))
            r.scale = static_cast<float>(g.attribute.transformation.ScaleSlider->value()) / 100.0f;
    });
}

// Cells and text blocks are never turned.
void angle_slider(const Gadgets& g, Document& doc, PageView* view)
{
    // Unlike most handlers, this returns without redrawing when nothing is selected or the object
    // is a cell.
    ObjectRecord* record = selected_record(doc);
    if (!record || kinds_of(*record).has(ObjectKind::Cell))
        return;
    // The slider gives whole degrees.
    record->angle = static_cast<float>(g.attribute.transformation.AngleSlider->value());
    show_page(view, doc.SelectedObject);
}

// --- typed values

std::string_view document_unit(const Document& doc)
{
    // Record 0 of the object table holds the document's unit; the panel shows objects only from
    // index 1 on.
    return text_of(doc.ObjectTable[0].unit);
}

// A typed length in points, kept within low..high: a value beyond the range lands on its end,
// however many digits were typed, and is never wrapped. None when the text does not begin with a
// number (the field then shows its old value again).
std::optional<float> typed_points_within(const Document& doc, const gui::StringGadget& string, float low, float high)
{
    // A text that does not begin with a number gives none, and the caller then changes nothing.
    const std::optional<double> number = typed_number(string.contents());
    if (!number)
        return std::nullopt;
    // A typed number is already within what a float holds (app/typed_numbers.h).
    const float points = unit_to_points(document_unit(doc), static_cast<float>(*number));
    // For example, with a range of 0 to 500 a typed 1e9 gives 500.
    return std::clamp(points, low, high);
}

// A slider that was not built gives a range of 0 to 0, so any typed value lands on 0.
float slider_min(const gui::Slider* slider)
{
    return slider ? static_cast<float>(slider->min()) : 0.0f;
}
float slider_max(const gui::Slider* slider)
{
    return slider ? static_cast<float>(slider->max()) : 0.0f;
}

// The position shown for a magnet line is its guide line, 5 points past the record's own
// position; a typed position means the same guide line.
float magnet_offset(const ObjectRecord& record, ObjectKind magnet)
{
    // The magnet kind is the one for the axis (MagnetV for x, MagnetH for y); any other record
    // gets no shift.
    return kinds_of(record).has(magnet) ? 5.0f : 0.0f;
}

// A typed position, cut toward zero to whole points, lands within the range of the axis's
// slider (the page), as a drag of the slider would.
void typed_position(Document& doc, PageView* view, const gui::StringGadget& string, gui::Slider* slider,
                    float ObjectRecord::*position, float ObjectRecord::*offset, ObjectKind magnet)
{
    ObjectRecord* record = selected_record(doc);
    // With no selection there is no shift, and only the redraw below happens.
    const float shift = record ? magnet_offset(*record, magnet) : 0.0f;
    const std::optional<float> points =
        typed_points_within(doc, string, slider_min(slider) + shift, slider_max(slider) + shift);
    if (record && points) {
        place_selected(doc, position, offset, std::trunc(*points) - shift);
        // The slider shows the record's position cut to whole points; for a cell group this is the
        // selected member's offset plus the value.
        slider->set_value(truncate_to_int(record->*position), gui::SetMode::Quiet);
    }
    show_page(view, doc.SelectedObject);
}

// Width or height typed in the document unit, for the box of the selected object's own kind,
// within the reach of the axis's position slider (the page's side); a line's width and height
// are the direction it runs in and may be negative. A polyline's size comes from its points:
// the text goes back to the size it has.
void typed_size(Document& doc, PageView* view, gui::StringGadget& string, const gui::Slider* axis,
                float ObjectRecord::*extent, float ObjectRecord::*size)
{
    ObjectRecord* record = selected_record(doc);
    // With no selection the typed text is left as it stands.
    if (!record) {
        show_page(view, doc.SelectedObject);
        return;
    }
    // The reach is the position slider's maximum, and a line may run as far backward as forward.
    const float reach = slider_max(axis);
    const ObjectKinds kinds = kinds_of(*record);
    const float low = kinds.has(ObjectKind::Line) ? -reach : 0.0f;
    const std::optional<float> shown = typed_points_within(doc, string, low, reach);
    // The page shows the stored size times the scale, so the typed size is divided by it: at scale
    // 2, a typed 300 points stores 150. A scale of 0 stores nothing and so avoids dividing by
    // zero.
    if (shown && record->scale != 0.0f) {
        const float points = *shown / record->scale;
        if (kinds.has_any(ExtentSizedKinds))
            record->*extent = points;
        if (kinds.has(ObjectKind::CustomShape))
            record->*size = points;
    }
    // The polyline's text is rewritten from its stored size times its scale, converted to the
    // document unit with two decimals and the unit text after it; snprintf cuts anything past 63
    // characters.
    if (kinds.has(ObjectKind::Polyline)) {
        const std::string unit(document_unit(doc));
        char text[64];
        std::snprintf(text, sizeof text, "%.2f%s",
                      static_cast<double>(points_to_unit(unit, record->*size * record->scale)), unit.c_str());
        string.set_contents(text, gui::SetMode::Quiet);
    }
    show_page(view, doc.SelectedObject);
}

// A typed angle is not clamped to the slider's range. For example, 30.7 is stored as 30.7 and the
// slider shows 30. Nothing is redrawn when nothing is selected or the object is a cell.
void typed_angle(const Gadgets& g, Document& doc, PageView* view)
{
    ObjectRecord* record = selected_record(doc);
    if (!record || kinds_of(*record).has(ObjectKind::Cell))
        return;
    if (const std::optional<double> number = typed_number(g.attribute.info.ObjectAngleString->contents())) {
        record->angle = static_cast<float>(*number);
        g.attribute.transformation.AngleSlider->set_value(truncate_to_int(record->angle), gui::SetMode::Quiet);
    }
    show_page(view, doc.SelectedObject);
}

// A line width or corner radius, in whole points within its slider's range.
void typed_whole(Document& doc, PageView* view, const gui::StringGadget& string, gui::Slider* slider,
                 std::int32_t ObjectRecord::*field)
{
    // Points are cut toward zero, so 2.9 stores 2 and the slider then shows the stored value.
    ObjectRecord* record = selected_record(doc);
    const std::optional<float> points = typed_points_within(doc, string, slider_min(slider), slider_max(slider));
    if (record && points) {
        record->*field = truncate_to_int(*points);
        slider->set_value(record->*field, gui::SetMode::Quiet);
    }
    show_page(view, doc.SelectedObject);
}

// --- cycles and buttons that write one field

// A run of buttons that set one field to their place in the run (0 from the first ID on).
struct ButtonRun {
    // The buttons of a run have consecutive command IDs, found with command_in_run: the third dash
    // button, at i = 2, sets dash_style to 2.
    CommandId first_id;
    int count;
    std::int32_t ObjectRecord::*field;
};

const std::array<ButtonRun, 3> LineStyleButtons = {{
    {CommandId::DashStyle0, 7, &ObjectRecord::dash_style},
    {CommandId::StartMarkerNone, 6, &ObjectRecord::start_marker},
    {CommandId::EndMarkerNone, 6, &ObjectRecord::end_marker},
}};

// --- opening the "Attribute" window

constexpr int InfoPage = 0;
// Pages of the attribute register, as set_active_page takes them.
constexpr int LinestylePage = 2;

// The tools window is shown first, and kept as the preferences say; the register page is chosen
// only after the window is open.
void open_attribute_window(Gadgets& g, const Preferences& preferences, int page)
{
    show_tools_window(g, preferences.KeepToolWindows);
    g.attribute.AttributeWindow->open();
    g.attribute.AttributeRegister->set_active_page(page);
    g.attribute.AttributeWindowOpen = 1;
}

}  // namespace

// Every lambda holds references to parts of the program, not copies.
void plug_attribute_commands(Program& program)
{
    Document& doc = program.doc;
    PanelState& panel = program.panel;
    const Gadgets& g = program.gadgets;
    for (const ColourModePage& page : ColourModePages)
        program.commands.plug(page.id, [&g, &doc, &panel, &page, &program] {
            choose_colour_mode(g, doc, program.page_view(), panel, page);
        });
    // The colour and opacity commands of the fill, line and text pages, each storing by the mode
    // its page has chosen.
    program.commands.plug(CommandId::PickFillColour,
                          [&g, &doc, &panel, &program] { fill_colour(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideFillOpacity,
                          [&g, &doc, &panel, &program] { fill_opacity(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::PickFillColour2,
                          [&g, &doc, &panel, &program] { fill_colour2(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideFillOpacity2,
                          [&g, &doc, &panel, &program] { fill_opacity2(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::PickLineColour,
                          [&g, &doc, &panel, &program] { line_colour(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideLineOpacity,
                          [&g, &doc, &panel, &program] { line_opacity(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::PickLineColour2,
                          [&g, &doc, &panel, &program] { line_second_colour(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideLineOpacity2,
                          [&doc, &panel, &program] { line_second_opacity(doc, program.page_view(), panel); });
    program.commands.plug(CommandId::PickTextColour,
                          [&g, &doc, &panel, &program] { text_colour(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideTextOpacity,
                          [&g, &doc, &panel, &program] { text_opacity(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::PickTextColour2,
                          [&g, &doc, &panel, &program] { text_second_colour(g, doc, program.page_view(), panel); });
    program.commands.plug(CommandId::SlideTextOpacity2, [&doc, &program] {
        show_page(program.page_view(), doc.SelectedObject);
    });  // the font's second opacity stores nothing

    program.commands.plug(CommandId::TypeFillPattern, [&g, &doc, &program] {
        fill_pattern(g, doc, program.page_view(), program.request, program.pictures);
    });
    program.commands.plug(CommandId::TypeLinePattern, [&g, &doc, &program] {
        line_pattern(g, doc, program.page_view(), program.request, program.pictures);
    });
    // The repeat field is only 0 or 1 here; show_record in attribute_panel.cpp ticks the checkmark
    // only for these two values.
    program.commands.plug(CommandId::RepeatOn, [&doc, &program] {
        edit_selected(doc, program.page_view(), [](ObjectRecord& r) { r.fill_repeat = 1; });
    });
    program.commands.plug(CommandId::RepeatOff, [&doc, &program] {
        edit_selected(doc, program.page_view(), [](ObjectRecord& r) { r.fill_repeat = 0; });
    });
    program.commands.plug(CommandId::ChoosePictureEffect, [&g, &doc, &program] {
        picture_effect(g, doc, program.page_view(), program.request, program.pictures);
    });
    program.commands.plug(CommandId::SlidePictureEffect, [&g, &doc, &program] {
        picture_effect(g, doc, program.page_view(), program.request, program.pictures);
    });

    // The x position uses extent_x as each cell-group member's offset, and y uses extent_y.
    program.commands.plug(CommandId::SlideObjectX, [&g, &doc, &program] {
        position_slider(doc, program.page_view(), g.attribute.transformation.ObjectXSlider, &ObjectRecord::x,
                        &ObjectRecord::extent_x);
    });
    program.commands.plug(CommandId::SlideObjectY, [&g, &doc, &program] {
        position_slider(doc, program.page_view(), g.attribute.transformation.ObjectYSlider, &ObjectRecord::y,
                        &ObjectRecord::extent_y);
    });
    program.commands.plug(CommandId::SlideScale, [&g, &doc, &program] { scale_slider(g, doc, program.page_view()); });
    program.commands.plug(CommandId::SlideAngle, [&g, &doc, &program] { angle_slider(g, doc, program.page_view()); });
    // Handlers for the commanded rows of the binding table, which write a gadget's value into its
    // bound field.
    plug_bound_fields(program);

    // A vertical magnet line shifts typed x positions and a horizontal one shifts y.
    program.commands.plug(CommandId::EnterObjectX, [&g, &doc, &program] {
        typed_position(doc, program.page_view(), *g.attribute.info.ObjectXString,
                       g.attribute.transformation.ObjectXSlider, &ObjectRecord::x, &ObjectRecord::extent_x,
                       ObjectKind::MagnetV);
    });
    program.commands.plug(CommandId::EnterObjectY, [&g, &doc, &program] {
        typed_position(doc, program.page_view(), *g.attribute.info.ObjectYString,
                       g.attribute.transformation.ObjectYSlider, &ObjectRecord::y, &ObjectRecord::extent_y,
                       ObjectKind::MagnetH);
    });
    // Width and height take their reach from the position slider of the same axis.
    program.commands.plug(CommandId::EnterObjectWidth, [&g, &doc, &program] {
        typed_size(doc, program.page_view(), *g.attribute.info.ObjectWidthString,
                   g.attribute.transformation.ObjectXSlider, &ObjectRecord::extent_x, &ObjectRecord::width);
    });
    program.commands.plug(CommandId::EnterObjectHeight, [&g, &doc, &program] {
        typed_size(doc, program.page_view(), *g.attribute.info.ObjectHeightString,
                   g.attribute.transformation.ObjectYSlider, &ObjectRecord::extent_y, &ObjectRecord::height);
    });
    program.commands.plug(CommandId::EnterObjectAngle,
                          [&g, &doc, &program] { typed_angle(g, doc, program.page_view()); });
    for (const AttributeBinding& row : attribute_bindings()) {
        // Only rows with a length string get a typed-length command, which uses that row's own
        // slider and whole-number field.
        if (row.length_string != nullptr)
            program.commands.plug(row.length_id, [&g, &doc, &row, &program] {
                typed_whole(doc, program.page_view(), *row.length_string(g), row.slider(g), row.whole);
            });
    }

    for (const ButtonRun& run : LineStyleButtons) {
        for (int i = 0; i < run.count; ++i)
            program.commands.plug(command_in_run(run.first_id, i), [&doc, &run, i, &program] {
                edit_selected(doc, program.page_view(), [&run, i](ObjectRecord& r) { r.*run.field = i; });
            });
    }

    // The "Attribute..." command opens on the Info page and redraws, while "Linestyle..." opens
    // its page without a redraw.
    program.commands.plug(CommandId::OpenAttributeWindow, [&program] {
        open_attribute_window(program.gadgets, program.preferences, InfoPage);
        show_page(program.page_view(), program.doc.SelectedObject);
    });
    program.commands.plug(CommandId::OpenLinestylePage,
                          [&program] { open_attribute_window(program.gadgets, program.preferences, LinestylePage); });
}

}  // namespace tivaro
