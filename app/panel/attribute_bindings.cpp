/*
 * Binds each of 17 attribute commands to one panel gadget and one field of an object record, in a
 * table read in both directions. The show functions push a record's values into the gadgets
 * quietly. take_gadget pulls a gadget's value into the selected record and hands the selection to
 * show_page. take_bound_fields copies the gadgets of rows marked as taken into a given record.
 * show_font and show_text fill the font cycle and the text editor, which the table does not cover.
 */
#include "app/panel/attribute_bindings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/charset.h"
#include "core/object_kind.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

bool is_rectangle(const ObjectRecord& record)
{
    return kinds_of(record).has(ObjectKind::Rectangle);
}

bool has_a_line(const ObjectRecord& record)
{
    // Every kind that carries a line width; the line-width slider leaves records of any other kind
    // unchanged.
    return kinds_of(record).has_any({ObjectKind::Cell, ObjectKind::Picture, ObjectKind::Line, ObjectKind::Rectangle,
                                     ObjectKind::Text, ObjectKind::Circle, ObjectKind::Ellipse, ObjectKind::Polyline,
                                     ObjectKind::CustomShape});
}

// A cell's font size is its size unit, which the editor does not change.
bool is_not_a_cell(const ObjectRecord& record)
{
    return !kinds_of(record).has(ObjectKind::Cell);
}

using R = ObjectRecord;

// A cycle row with no slider, fraction or applies test, and a scale of 1; commanded is false only
// for the two colour-mode cycles.
constexpr AttributeBinding cycle_row(CommandId id, gui::Cycle* (*cycle)(const Gadgets&), std::int32_t R::*field,
                                     bool taken, bool in_text_editor, bool commanded = true)
{
    return {id, cycle, nullptr, field, nullptr, 1.0f, nullptr, commanded, taken, in_text_editor};
}

// Whole-number slider rows; applies, when given, limits which selected records a slide may change.
constexpr AttributeBinding slider_row(CommandId id, gui::Slider* (*slider)(const Gadgets&), std::int32_t R::*field,
                                      bool (*applies)(const R&), bool taken, bool in_text_editor = false)
{
    return {id, nullptr, slider, field, nullptr, 1.0f, applies, true, taken, in_text_editor};
}

// A float field shown on an integer slider and scaled by per_unit; such a row is never taken into
// records nor shown in the text editor.
constexpr AttributeBinding fraction_row(CommandId id, gui::Slider* (*slider)(const Gadgets&), float R::*field,
                                        float per_unit)
{
    return {id, nullptr, slider, nullptr, field, per_unit, nullptr, true, false, false};
}

// Adds the info page's string gadget and its enter command to a row; only the corner-radius and
// line-width rows have one.
constexpr AttributeBinding with_length(AttributeBinding row, gui::StringGadget* (*string)(const Gadgets&), CommandId id)
{
    row.length_string = string;
    row.length_id = id;
    return row;
}

constexpr bool Taken = true;
constexpr bool NotTaken = false;
constexpr bool InEditor = true;
constexpr bool NotInEditor = false;

const std::array<AttributeBinding, 17> Bindings = {{
    cycle_row(CommandId::ChooseFontSlant, gadget_at<&TextWindowGadgets::FontSlantCycle>, &R::font_slant, Taken,
              InEditor),
    cycle_row(CommandId::ChooseFontWeight, gadget_at<&TextWindowGadgets::FontWeightCycle>, &R::font_weight, Taken,
              InEditor),
    cycle_row(CommandId::ChooseTextAlign, gadget_at<&TextWindowGadgets::TextAlignCycle>, &R::text_align, Taken,
              InEditor),
    cycle_row(CommandId::ChooseUnderline, gadget_at<&TextWindowGadgets::UnderlineCycle>, &R::underline, Taken,
              InEditor),
    with_length(slider_row(CommandId::SlideCornerRadius, gadget_at<&LinestylePageGadgets::CornerRadiusSlider>,
                           &R::corner_radius, is_rectangle, Taken),
                gadget_at<&InfoPageGadgets::CornerRadiusString>, CommandId::EnterCornerRadius),
    // Shear in tenths.
    fraction_row(CommandId::SlideShearX, gadget_at<&MatrixPageGadgets::ShearXSlider>, &R::shear_x, 10.0f),
    fraction_row(CommandId::SlideShearY, gadget_at<&MatrixPageGadgets::ShearYSlider>, &R::shear_y, 10.0f),
    slider_row(CommandId::SlideMirrorX, gadget_at<&MatrixPageGadgets::MirrorXSlider>, &R::mirror_h, nullptr, NotTaken),
    slider_row(CommandId::SlideMirrorY, gadget_at<&MatrixPageGadgets::MirrorYSlider>, &R::mirror_v, nullptr, NotTaken),
    // A mode cycle's change is the colour page's command (attribute_commands.cpp).
    cycle_row(CommandId::ChooseFillKind, gadget_at<&ColourPageGadgets::FillKindCycle>, &R::fill_kind, NotTaken,
              NotInEditor, false),
    cycle_row(CommandId::ChooseLineColourMode, gadget_at<&ColourPageGadgets::LineColourModeCycle>, &R::stroke_kind,
              NotTaken, NotInEditor, false),
    slider_row(CommandId::SlideGradientAngle, gadget_at<&ColourPageGadgets::GradientAngleSlider>, &R::gradient_angle,
               nullptr, NotTaken),
    with_length(slider_row(CommandId::SlideLineWidth, gadget_at<&LinestylePageGadgets::LineWidthSlider>, &R::line_width,
                           has_a_line, Taken),
                gadget_at<&InfoPageGadgets::LineWidthString>, CommandId::EnterLineWidth),
    slider_row(CommandId::SlideFontSize, gadget_at<&TextWindowGadgets::FontSizeSlider>, &R::font_size, is_not_a_cell,
               Taken, InEditor),
    cycle_row(CommandId::ChooseQuoteStyle, gadget_at<&TextWindowGadgets::QuoteStyleCycle>, &R::quote_style, Taken,
              InEditor),
    cycle_row(CommandId::ChooseBulletStyle, gadget_at<&TextWindowGadgets::BulletStyleCycle>, &R::bullet_style, Taken,
              InEditor),
    cycle_row(CommandId::ChooseTextValign, gadget_at<&TextWindowGadgets::TextValignCycle>, &R::text_valign, Taken,
              InEditor),
}};

// A row has either a cycle accessor or a slider accessor, and whichever is set decides which
// gadget must exist.
bool built(const Gadgets& g, const AttributeBinding& row)
{
    return row.cycle != nullptr ? row.cycle(g) != nullptr : row.slider(g) != nullptr;
}

int gadget_value(const Gadgets& g, const AttributeBinding& row)
{
    return row.cycle != nullptr ? row.cycle(g)->active() : row.slider(g)->value();
}

int shown_value(const AttributeBinding& row, const ObjectRecord& record)
{
    if (row.whole != nullptr)
        return record.*row.whole;
    return static_cast<int>(record.*row.fraction * row.per_unit);
}

void show_field(const Gadgets& g, const AttributeBinding& row, const ObjectRecord& record)
{
    if (!built(g, row))
        return;
    if (row.cycle != nullptr)
        row.cycle(g)->set_active(shown_value(row, record), gui::SetMode::Quiet);
    else
        row.slider(g)->set_value(shown_value(row, record), gui::SetMode::Quiet);
}

// The reverse of shown_value: a slider at 3 stores 3 / 10 = 0.3, so a shear shown from 0.35 comes
// back as 0.3.
void store_gadget(const Gadgets& g, const AttributeBinding& row, ObjectRecord& record)
{
    if (row.whole != nullptr)
        record.*row.whole = gadget_value(g, row);
    else
        record.*row.fraction = static_cast<float>(gadget_value(g, row)) / row.per_unit;
}

void take_gadget(const Gadgets& g, Document& doc, PageView* view, const AttributeBinding& row)
{
    ObjectRecord* record = selected_record(doc);
    // With an applies test, nothing happens unless a selected record passes it; without one, a
    // missing selection skips the store but still calls show_page.
    if (row.applies != nullptr && (record == nullptr || !row.applies(*record)))
        return;
    if (record != nullptr)
        store_gadget(g, row, *record);
    show_page(view, doc.SelectedObject);
}

}  // namespace

void show_font(const Gadgets& g, const ObjectRecord& record, FontMatch match)
{
    if (g.text.FontCycle == nullptr)
        return;
    const std::string_view name = text_of(record.font_name);
    const std::vector<std::string>& fonts = g.text.FontCycle->entries();
    std::optional<int> found;
    // Matches when the record's font name contains an entry, and an empty name matches nothing.
    // FirstFound stops at the first such entry; any other mode keeps the last one.
    for (std::size_t i = 0; i < fonts.size() && !name.empty(); ++i) {
        if (name.find(fonts[i]) != std::string_view::npos) {
            found = static_cast<int>(i);
            if (match == FontMatch::FirstFound)
                break;
        }
    }
    // With no match, the cycle keeps its current choice.
    if (found)
        g.text.FontCycle->set_active(*found, gui::SetMode::Quiet);
}

void show_text(const Gadgets& g, const ObjectRecord& record)
{
    if (g.text.TextEditorGadget != nullptr)
        g.text.TextEditorGadget->set_contents(to_utf8(text_of(record.text_content)), gui::SetMode::Quiet);
}

std::span<const AttributeBinding> attribute_bindings()
{
    return Bindings;
}

const AttributeBinding* binding_of(CommandId id)
{
    // A linear search of the table; returns null when no row has the command.
    for (const AttributeBinding& b : Bindings) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

void show_bound_fields(const Gadgets& g, const ObjectRecord& record)
{
    for (const AttributeBinding& row : Bindings)
        show_field(g, row, record);
}

void show_text_editor_fields(const Gadgets& g, const ObjectRecord& record)
{
    // Only rows marked in_text_editor: the text window's cycles and the font-size slider.
    for (const AttributeBinding& row : Bindings) {
        if (row.in_text_editor)
            show_field(g, row, record);
    }
}

void take_bound_fields(const Gadgets& g, ObjectRecord& record)
{
    for (const AttributeBinding& row : Bindings) {
        // Rows whose gadget was never built are skipped, so the record's field stays as it was.
        if (row.taken_by_new_objects && built(g, row))
            store_gadget(g, row, record);
    }
}

void plug_bound_fields(Program& program)
{
    const Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    // Rows with commanded false get no command here. Each lambda holds references to the gadgets,
    // the document, the program and its row in the static table, and asks program for its page
    // view on every call.
    for (const AttributeBinding& row : Bindings) {
        if (row.commanded)
            program.commands.plug(row.id,
                                  [&g, &doc, &row, &program] { take_gadget(g, doc, program.page_view(), row); });
    }
}

}  // namespace tivaro
