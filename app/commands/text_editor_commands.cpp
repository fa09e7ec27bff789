#include "app/commands/text_editor_commands.h"

#include <array>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/windows/gui_objects.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

struct CycleField {
    CommandId id;
    gui::Cycle** cycle;
    std::int32_t ObjectRecord::*field;
};

// The editor's choices that each show and set one field of the object (the font and its size
// aside).
const std::array<CycleField, 7> EditorCycles = {{
    {CommandId::ChooseFontSlant, &FontSlantCycle, &ObjectRecord::font_slant},
    {CommandId::ChooseFontWeight, &FontWeightCycle, &ObjectRecord::font_weight},
    {CommandId::ChooseTextValign, &TextValignCycle, &ObjectRecord::text_valign},
    {CommandId::ChooseUnderline, &UnderlineCycle, &ObjectRecord::underline},
    {CommandId::ChooseQuoteStyle, &QuoteStyleCycle, &ObjectRecord::quote_style},
    {CommandId::ChooseBulletStyle, &BulletStyleCycle, &ObjectRecord::bullet_style},
    {CommandId::ChooseTextAlign, &TextAlignCycle, &ObjectRecord::text_align},
}};

// The font cycle's entries are the font names.
void show_font(const ObjectRecord& record)
{
    const std::string_view name = text_of(record.font_name);
    const std::vector<std::string>& fonts = FontCycle->entries();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (!name.empty() && name.find(fonts[i]) != std::string_view::npos) {
            FontCycle->set_active(static_cast<int>(i), gui::SetMode::Quiet);
            return;
        }
    }
}

// Loading the editor from the object is program-made: nothing is written back.
void open_text_editor()
{
    show_tools_window(KeepToolWindows);
    if (const ObjectRecord* record = selected_record()) {
        show_font(*record);
        for (const CycleField& c : EditorCycles)
            (*c.cycle)->set_active(record->*c.field, gui::SetMode::Quiet);
        TextEditorGadget->set_contents(to_utf8(text_of(record->text_content)), gui::SetMode::Quiet);
        FontSizeSlider->set_value(record->font_size, gui::SetMode::Quiet);
    }
    TextEditorWindow->open();
}

// Typing updates the page as it goes. A text longer than the field is cut at its end.
void take_editor_text()
{
    if (ObjectRecord* record = selected_record())
        set_text(record->text_content, utf8_to_latin1(TextEditorGadget->contents()), TextFit::Cut);
    render_current_page();
}

void take_font()
{
    if (ObjectRecord* record = selected_record())
        set_text(record->font_name, FontCycle->active_text(), TextFit::Cut);
    render_current_page();
}

// A cell's font size is its size unit, which the editor does not change.
void take_font_size()
{
    ObjectRecord* record = selected_record();
    if (!record || has_type(*record, type_words::Cell))
        return;
    record->font_size = FontSizeSlider->value();
    render_current_page();
}

void take_choice(const CycleField& c)
{
    if (ObjectRecord* record = selected_record())
        record->*c.field = (*c.cycle)->active();
    render_current_page();
}

}  // namespace

void plug_text_editor_commands()
{
    plug_handler(CommandId::OpenTextEditor, open_text_editor);
    plug_handler(CommandId::TakeEditorText, take_editor_text);
    plug_handler(CommandId::ChooseFont, take_font);
    plug_handler(CommandId::SlideFontSize, take_font_size);
    for (const CycleField& c : EditorCycles)
        plug_handler(c.id, [&c] { take_choice(c); });
}

}  // namespace tivaro
