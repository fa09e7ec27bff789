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
#include "core/cell_group.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "core/units.h"

namespace tivaro {

namespace {

namespace tw = type_words;

// Entries of ColourModeChoice.
constexpr int FillingPage = 1;
constexpr int LinePage = 2;
constexpr int FontPage = 3;

constexpr int NoColour = 0;
constexpr int SingleColour = 1;
constexpr int LinearGradient = 2;
constexpr int RadialGradient = 3;
[[maybe_unused]] constexpr int Pattern = 4;

bool is_gradient(int mode)
{
    return mode == LinearGradient || mode == RadialGradient;
}

Rgb adjusted_colour()
{
    return {AdjustRed, AdjustGreen, AdjustBlue};
}

bool has_any_type(const ObjectRecord& record, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (has_type(record, word))
            return true;
    }
    return false;
}

// Runs an edit of the selected object (nothing when none is selected), then redraws.
void edit_selected(const std::function<void(ObjectRecord&)>& edit)
{
    if (ObjectRecord* record = selected_record())
        edit(*record);
    render_current_page();
}

// --- colour-assignment pages

struct ColourPage {
    CommandId id;  // the page's mode cycle
    int entry;
    gui::Cycle** cycle;
    gui::Group** colour1;
    gui::Group** colour2;
    gui::Group** pattern;
    std::int32_t ObjectRecord::*kind;  // null: the page writes no kind (the "Font" page)
};

const std::array<ColourPage, 3> ColourPages = {{
    {CommandId::ChooseFillKind, FillingPage, &FillKindCycle, &FillColour1Group, &FillColour2Group, &FillPatternGroup,
     &ObjectRecord::fill_kind},
    {CommandId::ChooseLineColourMode, LinePage, &LineColourModeCycle, &LineColour1Group, &LineColour2Group,
     &LinePatternGroup, &ObjectRecord::stroke_kind},
    {CommandId::ChooseTextColourMode, FontPage, &TextColourModeCycle, &TextColour1Group, &TextColour2Group,
     &TextPatternGroup, nullptr},
}};

void choose_colour_mode(const ColourPage& page)
{
    const int mode = (*page.cycle)->active();
    ColourModeChoice[static_cast<std::size_t>(page.entry)] = mode;
    enable_fill_gadgets(SelectedObject, mode, *page.colour1, *page.colour2, *page.pattern);
    if (!page.kind) {
        render_current_page();
        return;
    }
    edit_selected([&](ObjectRecord& r) {
        r.*page.kind = mode;
        // A gradient draws with other colours than a single fill: the gadgets show the new ones.
        show_object_colours(SelectedObject);
    });
}

int mode_of(int page)
{
    return ColourModeChoice[static_cast<std::size_t>(page)];
}

void fill_colour()
{
    read_colour_gadget(*FillColourAdjust);
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(FillingPage);
        r.fill_kind = mode;
        if (mode == SingleColour)
            r.fill_rgb = adjusted_colour();
        else if (is_gradient(mode))
            r.gradient_rgb1 = adjusted_colour();
    });
}

void fill_opacity()
{
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(FillingPage);
        r.fill_kind = mode;
        if (mode == SingleColour)
            r.fill_alpha = FillOpacitySlider->value();
        else if (is_gradient(mode))
            r.stop1_alpha = FillOpacitySlider->value();
    });
}

void fill_colour2()
{
    read_colour_gadget(*Colour2Adjust);
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(FillingPage);
        if (!is_gradient(mode))
            return;
        r.fill_kind = mode;
        r.gradient_rgb2 = adjusted_colour();
    });
}

void fill_opacity2()
{
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(FillingPage);
        if (!is_gradient(mode))
            return;
        r.fill_kind = mode;
        r.stop2_alpha = Colour2OpacitySlider->value();
    });
}

void line_colour()
{
    read_colour_gadget(*LineColourAdjust);
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(LinePage);
        r.stroke_kind = mode;
        if (mode == SingleColour)
            r.line_rgb = adjusted_colour();
    });
}

void line_opacity()
{
    edit_selected([](ObjectRecord& r) {
        const int mode = mode_of(LinePage);
        if (mode == NoColour)
            return;
        r.stroke_kind = mode;
        if (mode == SingleColour)
            r.line_alpha = LineOpacitySlider->value();
    });
}

// A line has no gradient colours of its own (it takes the fill's), so the second colour and its
// opacity only choose the mode.
void line_second_colour()
{
    read_colour_gadget(*LineColour2Adjust);
    edit_selected([](ObjectRecord& r) {
        if (is_gradient(mode_of(LinePage)))
            r.stroke_kind = mode_of(LinePage);
    });
}

void line_second_opacity()
{
    edit_selected([](ObjectRecord& r) {
        if (is_gradient(mode_of(LinePage)))
            r.stroke_kind = mode_of(LinePage);
    });
}

void text_colour()
{
    read_colour_gadget(*TextColourAdjust);
    edit_selected([](ObjectRecord& r) {
        if (mode_of(FontPage) == SingleColour)
            r.text_rgb = adjusted_colour();
    });
}

void text_opacity()
{
    edit_selected([](ObjectRecord& r) {
        if (mode_of(FontPage) == SingleColour)
            r.text_alpha = TextOpacitySlider->value();
    });
}

// Text has no second colour: the gadget is read and nothing stored.
void text_second_colour()
{
    read_colour_gadget(*TextColour2Adjust);
    render_current_page();
}

// --- patterns, gradient angle and picture effect

void fill_pattern()
{
    if (ObjectRecord* record = selected_record()) {
        set_text(record->fill_picture, FillPatternString->contents(), TextFit::Cut);
        if (load_picture(FillPatternString->contents(), SelectedObject) == 0)
            remember_chosen_file(FilePurpose::Pattern, FillPatternString->contents());
    }
    render_current_page();
}

void line_pattern()
{
    if (ObjectRecord* record = selected_record()) {
        set_text(record->line_picture, LinePatternString->contents(), TextFit::Cut);
        if (load_line_picture(LinePatternString->contents(), SelectedObject) == 0)
            remember_chosen_file(FilePurpose::Pattern, LinePatternString->contents());
    }
    render_current_page();
}

// The loader applies the effect and strength chosen, so a new effect is a new load.
void picture_effect()
{
    if (selected_record())
        load_picture(FillPatternString->contents(), SelectedObject);
    render_current_page();
}

// --- transformation sliders

// Places the selected object at a position on one axis. A table cell or text block moves its
// whole group, each member keeping its offset from the group's anchor.
void place_selected(float ObjectRecord::*position, float ObjectRecord::*offset, float value)
{
    ObjectRecord* record = selected_record();
    if (!record)
        return;
    if (has_type(*record, tw::Cell))
        for_each_group_member(cell_group(*record), [&](ObjectRecord& m) { m.*position = m.*offset + value; });
    else
        record->*position = value;
}

void position_slider(gui::Slider* slider, float ObjectRecord::*position, float ObjectRecord::*offset)
{
    place_selected(position, offset, static_cast<float>(slider->value()));
    render_current_page();
}

void scale_slider()
{
    edit_selected([](ObjectRecord& r) {
        if (has_any_type(r, {tw::Picture, tw::Text, tw::Line, tw::Rectangle, tw::Svg, tw::Circle, tw::Ellipse,
                             tw::Polyline, tw::CustomShape}))
            r.scale = static_cast<float>(ScaleSlider->value()) / 100.0f;
    });
}

// Cells and text blocks are never turned.
void angle_slider()
{
    ObjectRecord* record = selected_record();
    if (!record || has_type(*record, tw::Cell))
        return;
    record->angle = static_cast<float>(AngleSlider->value());
    render_current_page();
}

// --- typed values

std::string_view document_unit()
{
    return text_of(ObjectTable[0].unit);
}

// A typed length in points, kept within low..high: a value beyond the range lands on its end,
// however many digits were typed, and is never wrapped. None when the text does not begin with a
// number (the field then shows its old value again).
std::optional<float> typed_points_within(const gui::StringGadget& string, float low, float high)
{
    const std::optional<double> number = typed_number(string.contents());
    if (!number)
        return std::nullopt;
    // A typed number is already within what a float holds (app/typed_numbers.h).
    const float points = unit_to_points(document_unit(), static_cast<float>(*number));
    return std::clamp(points, low, high);
}

float slider_min(const gui::Slider* slider) { return slider ? static_cast<float>(slider->min()) : 0.0f; }
float slider_max(const gui::Slider* slider) { return slider ? static_cast<float>(slider->max()) : 0.0f; }

// The position shown for a magnet line is its guide line, 5 points past the record's own
// position; a typed position means the same guide line.
float magnet_offset(const ObjectRecord& record, const char* magnet)
{
    return has_type(record, magnet) ? 5.0f : 0.0f;
}

// A typed position, cut toward zero to whole points, lands within the range of the axis's
// slider (the page), as a drag of the slider would.
void typed_position(const gui::StringGadget& string, gui::Slider* slider, float ObjectRecord::*position,
                    float ObjectRecord::*offset, const char* magnet)
{
    ObjectRecord* record = selected_record();
    const float shift = record ? magnet_offset(*record, magnet) : 0.0f;
    const std::optional<float> points =
        typed_points_within(string, slider_min(slider) + shift, slider_max(slider) + shift);
    if (record && points) {
        place_selected(position, offset, std::trunc(*points) - shift);
        slider->set_value(truncate_to_int(record->*position), gui::SetMode::Quiet);
    }
    render_current_page();
}

// Width or height typed in the document unit, for the box of the selected object's own kind,
// within the reach of the axis's position slider (the page's side); a line's width and height
// are the direction it runs in and may be negative. A polyline's size comes from its points:
// the text goes back to the size it has.
void typed_size(gui::StringGadget& string, const gui::Slider* axis, float ObjectRecord::*extent,
                float ObjectRecord::*size)
{
    ObjectRecord* record = selected_record();
    if (!record) {
        render_current_page();
        return;
    }
    const float reach = slider_max(axis);
    const float low = has_type(*record, tw::Line) ? -reach : 0.0f;
    const std::optional<float> shown = typed_points_within(string, low, reach);
    if (shown && record->scale != 0.0f) {
        const float points = *shown / record->scale;
        if (has_any_type(*record, {tw::Picture, tw::Text, tw::Line, tw::Rectangle, tw::Svg, tw::Circle, tw::Ellipse}))
            record->*extent = points;
        if (has_type(*record, tw::CustomShape))
            record->*size = points;
    }
    if (has_type(*record, tw::Polyline)) {
        const std::string unit(document_unit());
        char text[64];
        std::snprintf(text, sizeof text, "%.2f%s",
                      static_cast<double>(points_to_unit(unit, record->*size * record->scale)), unit.c_str());
        string.set_contents(text, gui::SetMode::Quiet);
    }
    render_current_page();
}

void typed_angle()
{
    ObjectRecord* record = selected_record();
    if (!record || has_type(*record, tw::Cell))
        return;
    if (const std::optional<double> number = typed_number(ObjectAngleString->contents())) {
        record->angle = static_cast<float>(*number);
        AngleSlider->set_value(truncate_to_int(record->angle), gui::SetMode::Quiet);
    }
    render_current_page();
}

// A line width or corner radius, in whole points within its slider's range.
void typed_whole(const gui::StringGadget& string, gui::Slider* slider, std::int32_t ObjectRecord::*field)
{
    ObjectRecord* record = selected_record();
    const std::optional<float> points = typed_points_within(string, slider_min(slider), slider_max(slider));
    if (record && points) {
        record->*field = truncate_to_int(*points);
        slider->set_value(record->*field, gui::SetMode::Quiet);
    }
    render_current_page();
}

// --- cycles and buttons that write one field

// A run of buttons that set one field to their place in the run (0 from the first ID on).
struct ButtonRun {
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
constexpr int LinestylePage = 2;

void open_attribute_window(const Preferences& preferences, int page)
{
    show_tools_window(preferences.KeepToolWindows);
    AttributeWindow->open();
    AttributeRegister->set_active_page(page);
    AttributeWindowOpen = 1;
}

}  // namespace

void plug_attribute_commands(Program& program)
{
    for (const ColourPage& page : ColourPages)
        plug_handler(page.id, [&page] { choose_colour_mode(page); });
    plug_handler(CommandId::PickFillColour, fill_colour);
    plug_handler(CommandId::SlideFillOpacity, fill_opacity);
    plug_handler(CommandId::PickFillColour2, fill_colour2);
    plug_handler(CommandId::SlideFillOpacity2, fill_opacity2);
    plug_handler(CommandId::PickLineColour, line_colour);
    plug_handler(CommandId::SlideLineOpacity, line_opacity);
    plug_handler(CommandId::PickLineColour2, line_second_colour);
    plug_handler(CommandId::SlideLineOpacity2, line_second_opacity);
    plug_handler(CommandId::PickTextColour, text_colour);
    plug_handler(CommandId::SlideTextOpacity, text_opacity);
    plug_handler(CommandId::PickTextColour2, text_second_colour);
    plug_handler(CommandId::SlideTextOpacity2, render_current_page);  // the font's second opacity stores nothing

    plug_handler(CommandId::TypeFillPattern, fill_pattern);
    plug_handler(CommandId::TypeLinePattern, line_pattern);
    plug_handler(CommandId::RepeatOn, [] { edit_selected([](ObjectRecord& r) { r.fill_repeat = 1; }); });
    plug_handler(CommandId::RepeatOff, [] { edit_selected([](ObjectRecord& r) { r.fill_repeat = 0; }); });
    plug_handler(CommandId::ChoosePictureEffect, picture_effect);
    plug_handler(CommandId::SlidePictureEffect, picture_effect);

    plug_handler(CommandId::SlideObjectX, [] { position_slider(ObjectXSlider, &ObjectRecord::x, &ObjectRecord::extent_x); });
    plug_handler(CommandId::SlideObjectY, [] { position_slider(ObjectYSlider, &ObjectRecord::y, &ObjectRecord::extent_y); });
    plug_handler(CommandId::SlideScale, scale_slider);
    plug_handler(CommandId::SlideAngle, angle_slider);
    plug_bound_fields();

    plug_handler(CommandId::EnterObjectX, [] {
        typed_position(*ObjectXString, ObjectXSlider, &ObjectRecord::x, &ObjectRecord::extent_x, tw::MagnetV);
    });
    plug_handler(CommandId::EnterObjectY, [] {
        typed_position(*ObjectYString, ObjectYSlider, &ObjectRecord::y, &ObjectRecord::extent_y, tw::MagnetH);
    });
    plug_handler(CommandId::EnterObjectWidth, [] { typed_size(*ObjectWidthString, ObjectXSlider, &ObjectRecord::extent_x, &ObjectRecord::width); });
    plug_handler(CommandId::EnterObjectHeight,
                 [] { typed_size(*ObjectHeightString, ObjectYSlider, &ObjectRecord::extent_y, &ObjectRecord::height); });
    plug_handler(CommandId::EnterObjectAngle, typed_angle);
    for (const AttributeBinding& row : attribute_bindings()) {
        if (row.length_string != nullptr)
            plug_handler(row.length_id, [&row] { typed_whole(**row.length_string, *row.slider, row.whole); });
    }

    for (const ButtonRun& run : LineStyleButtons) {
        for (int i = 0; i < run.count; ++i)
            plug_handler(command_in_run(run.first_id, i),
                         [&run, i] { edit_selected([&run, i](ObjectRecord& r) { r.*run.field = i; }); });
    }

    plug_handler(CommandId::OpenAttributeWindow, [&program] {
        open_attribute_window(program.preferences, InfoPage);
        render_current_page();
    });
    plug_handler(CommandId::OpenLinestylePage, [&program] { open_attribute_window(program.preferences, LinestylePage); });
}

}  // namespace tivaro
