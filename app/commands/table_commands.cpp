/*
 * Creates a table as a grid of cell records from the four numbers typed in the Table window.
 * create_table checks the font size and the room left in the document, then takes a new group
 * number from DocPageCount. It then appends rows × columns records, each filled by fill_cell with
 * the panel's attributes overlaid by fixed cell values and a position in points. Only the cell at
 * row 0, column 0 gets true as the last argument of set_cell_type_word.
 */
#include "app/commands/table_commands.h"

#include <cmath>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/tool_windows.h"
#include "app/commands/typed_numbers.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/panel_attributes.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/units.h"
#include "io/error_text.h"

namespace tivaro {

namespace {

// A cell is 1.3 font sizes high.
constexpr double RowHeightPerPoint = 1.3;

struct TableRequest {
    double rows = 0.0;
    double columns = 0.0;
    double width = 0.0;  // in the document unit
    double font_size = 0.0;
};

TableRequest typed_table(const Gadgets& g)
{
    // Text that is not a number reads as 0.
    auto number = [](const gui::StringGadget* string) { return typed_number(string->contents()).value_or(0.0); };
    return {number(g.text.TableRowsString), number(g.text.TableColumnsString), number(g.text.TableWidthString),
            number(g.text.TableFontSizeString)};
}

// Rows and columns are counted like a loop from 0 while below the typed number: 2.5 gives 3.
int count_of(double typed)
{
    // A typed 0 or a negative number gives 0, so no records are added for that dimension.
    return typed > 0.0 ? static_cast<int>(std::ceil(typed)) : 0;
}

void fill_cell(const Gadgets& g, Document& doc, ObjectRecord& cell, const TableRequest& t, int group, int row,
               int column)
{
    // The unit comes from the document record 0.
    const std::string_view unit = text_of(doc.ObjectTable[0].unit);
    // The panel's text and line attributes first; the cell's own values below win over them.
    take_panel_attributes(g, doc);
    set_cell_type_word(cell, group, row == 0 && column == 0);
    // The width is converted to points and divided by the typed column count: 300 points and 3
    // columns give 100, so column 2 starts at x 200.
    const double column_width = unit_to_points(unit, static_cast<float>(t.width)) / t.columns;
    cell.x = cell.extent_x = static_cast<float>(column * column_width);
    // Rows step by font size × 1.3: at 10 points, row 2 starts at y 26.
    cell.y = cell.extent_y = static_cast<float>(row * t.font_size * RowHeightPerPoint);
    cell.scale = static_cast<float>(t.font_size);
    cell.font_size = static_cast<std::int32_t>(t.font_size);
    // Width and height are in units of scale, which is the font size: a 100-point column at 10
    // points stores width 10, and height 1.3 gives 13 points.
    cell.width = static_cast<float>(unit_to_points(unit, static_cast<float>(t.width / t.columns)) / t.font_size);
    cell.height = static_cast<float>(RowHeightPerPoint);
    cell.page = doc.CurrentPage;
    cell.marked = -1;
    set_text(cell.text_content, "");
    set_text(cell.fill_picture, "-");
    set_text(cell.line_picture, "-");
    cell.fill_rgb = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    cell.fill_kind = 0;
    cell.stroke_kind = 1;
    cell.gradient_angle = 0;
    cell.text_alpha = cell.fill_alpha = cell.line_alpha = cell.stop1_alpha = cell.stop2_alpha = 255;
    cell.fill_repeat = 1;
    set_text(cell.unit, unit, TextFit::Cut);
}

void open_table_window(const Program& program)
{
    const Gadgets& g = program.gadgets;
    // The window is not opened while a placement is pending.
    if (program.ed.PendingPlacement)
        return;
    show_object_window(g, program.preferences.KeepToolWindows);
    g.text.TableWindow->open();
}

void create_table(Program& program)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    if (program.ed.PendingPlacement)
        return;
    const TableRequest t = typed_table(g);
    const int rows = count_of(t.rows);
    const int columns = count_of(t.columns);
    // A font size below 1 point would give cells of no height and a size unit of 0.
    if (t.font_size < 1.0) {
        show_error(g.main, error_requester_text({"The font size of a table must be at least 1."}));
        return;
    }
    // The product is taken in long long so it cannot overflow int; a 10 × 10 table needs 100 free
    // records below MaxObjects.
    if (static_cast<long long>(rows) * columns > MaxObjects - doc.ObjectCount) {
        show_error(g.main, error_requester_text({"The document has no room for a table of this size."}));
        return;
    }
    g.text.TableWindow->close();
    doc.SelectedObject = 0;
    // The table's group number is one above the previous DocPageCount, which is incremented here.
    const int group = ++doc.DocPageCount;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            fill_cell(g, doc, doc.ObjectTable[static_cast<std::size_t>(append_object(doc))], t, group, row, column);
    }
    // The panel and the page are shown with nothing selected, matching SelectedObject 0 set above.
    show_object_properties(g, doc, program.panel, 0);
    show_page(program.page_view(), 0);
}

}  // namespace

void plug_table_commands(Program& program)
{
    program.commands.plug(CommandId::OpenTableWindow, [&program] { open_table_window(program); });
    program.commands.plug(CommandId::CreateTable, [&program] { create_table(program); });
    program.commands.plug(CommandId::CloseTableWindow, [&program] { program.gadgets.text.TableWindow->close(); });
}

}  // namespace tivaro
