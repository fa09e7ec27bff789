// The "Tabel..." window (rows, columns, width and font size of a new table) and the
// "Texteditor" window (the text of the selected object with its font and layout choices).

#include <array>

#include "app/start_up/label_arrays.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"
#include "core/charset.h"
#include "platform/gui/text.h"

namespace tivaro {

namespace {

struct TableField {
    TextId label;
    gui::StringGadget* TextWindowGadgets::*member;
    const char* contents;
    int persist_id;
};

// Two rows of two label-string pairs.
const std::array<TableField, 4> TableFields = {{
    {TextId::TableRows, &TextWindowGadgets::TableRowsString, "1", 30},
    {TextId::TableColumns, &TextWindowGadgets::TableColumnsString, "1", 31},
    {TextId::TableWidth, &TextWindowGadgets::TableWidthString, "10cm", 32},
    {TextId::FontSize, &TextWindowGadgets::TableFontSizeString, "18", 33},
}};

const std::vector<std::string> FontNames = {"Andale Mono", "Arial",    "Courier New",   "Georgia", "Times New Roman",
                                            "Verdana",     "Webdings", "Comic Sans MS", "Impact",  "Trebuchet MS"};

template <std::size_t N>
std::vector<std::string> entries_of(const std::array<const char*, N>& labels)
{
    return {labels.begin(), labels.end()};
}

// One gadget of the editor's choices: a cycle, or (without one) the font-size slider.
struct TextChoice {
    TextId label;
    gui::Cycle* TextWindowGadgets::*cycle;
    std::vector<std::string> entries;
    int persist_id;
};

// Two label-gadget pairs a row, so that each label stands beside its gadget.
std::array<TextChoice, 8> text_choices()
{
    return {{
        {TextId::Font, &TextWindowGadgets::FontCycle, FontNames, 34},
        {TextId::TextAlign, &TextWindowGadgets::TextAlignCycle, entries_of(AlignLabels), 38},
        {TextId::FontSlant, &TextWindowGadgets::FontSlantCycle, {"Normal", "Italic", "Oblique"}, 35},
        {TextId::Underline, &TextWindowGadgets::UnderlineCycle, entries_of(UnderlineLabels), 39},
        {TextId::FontWeight, &TextWindowGadgets::FontWeightCycle, {"Normal", "Bold"}, 36},
        {TextId::FontSize, nullptr, {}, 0},  // the font-size slider
        {TextId::QuoteStyle, &TextWindowGadgets::QuoteStyleCycle, entries_of(QuoteLabels), 37},
        {TextId::BulletStyle, &TextWindowGadgets::BulletStyleCycle, entries_of(BulletLabels), 41},
    }};
}

constexpr SliderSetup FontSizeSliderSetup{.min = 7, .max = 420, .value = 18, .persist_id = 40};

std::unique_ptr<gui::Group> choice_grid(TextWindowGadgets& g)
{
    auto grid = vertical_group();
    grid->set_columns(4);
    for (const TextChoice& c : text_choices()) {
        grid->add(label(c.label));
        if (c.cycle) {
            auto* cycle = name_gadget(g.*c.cycle, grid->add(std::make_unique<gui::Cycle>(c.entries)));
            cycle->set_persist_id(c.persist_id);
        } else {
            name_gadget(g.FontSizeSlider, grid->add(make_slider(FontSizeSliderSetup)));
        }
    }
    return grid;
}

}  // namespace

std::unique_ptr<gui::Window> build_table_window(TextWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("Here you can create a simple table.");
    gui::Group* row = nullptr;
    for (std::size_t i = 0; i < TableFields.size(); ++i) {
        if (i % 2 == 0)
            row = root->add(horizontal_group());
        const TableField& f = TableFields[i];
        row->add(label(f.label));
        auto* string = name_gadget(g.*f.member, row->add(centred_string(f.contents, 8, "00000000")));
        string->set_persist_id(f.persist_id);
    }
    name_gadget(g.CreateTableButton, root->add(std::make_unique<gui::Button>(LabelText(TextId::CreateTable).text())));

    // The menu item's text "Tabel..." is the window's title.
    auto window =
        make_window({.title = TextId::AddTable, .depth_gadget = false, .size_gadget = false}, std::move(root));
    name_gadget(g.TableWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_text_editor_window(TextWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("The texteditor");
    auto* editor_row = root->add(horizontal_group());
    name_gadget(g.TextEditorGadget, editor_row->add(std::make_unique<gui::TextEditor>(true)));

    root->add(choice_grid(g));

    auto* valign_row = root->add(horizontal_group());
    valign_row->add(label(TextId::TextValign));
    auto* valign =
        name_gadget(g.TextValignCycle, valign_row->add(std::make_unique<gui::Cycle>(entries_of(ValignLabels))));
    valign->set_persist_id(42);

    // Where the user types, the user is told that a typed character had to be replaced: a
    // requester popping up meanwhile would take the keys typed next.
    auto* notice =
        name_gadget(g.TextEditorNotice, root->add(std::make_unique<gui::Text>(std::string(ReplacedCharactersNotice))));
    notice->set_visible(false);

    auto window = make_window({TextId::TextEditorTitle}, std::move(root));
    name_gadget(g.TextEditorWindow, window.get());
    return window;
}

}  // namespace tivaro
