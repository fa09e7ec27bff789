/*
 * Lays out a table held in a drawing frame as one record per cell. read_odg_table runs while the
 * frame's record is ImportObjectIndex: read_layout gathers the columns, rows and cells that follow
 * "table:table", fill_sizes shares the frame's box among widths and heights no style gives, and
 * edges_of turns them into positions from the frame's corner. Each cell that is not covered
 * becomes a record through make_cell. The first cell replaces the frame's own record and each
 * later one takes the next index.
 */
#include "io/odg_tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_elements.h"
#include "io/odg_frames.h"
#include "io/odg_styles.h"
#include "io/odg_text.h"
#include "io/odg_text_layout.h"

namespace tivaro {
namespace {

// No table of a drawing comes near these; a file that claims more is cut to them.
constexpr int MaxColumns = 256;
constexpr int MaxRows = 1024;

// One declared column. A column repeated n times is pushed as n copies.
struct TableColumn {
    float width = 0.0f;  // 0: not given
    std::string cell_style;
};

// A cell's place in the grid and its spans. A covered cell keeps columns 0 so it can be told apart
// and skipped.
struct TableCell {
    int element = 0;  // its "table:table-cell" element
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;
    std::string style;
};

struct TableLayout {
    std::vector<TableColumn> columns;
    std::vector<float> rows;  // heights, 0: not given
    std::vector<TableCell> cells;
};

// A missing attribute gives 1, and any value is clamped to 1..most: "0" gives 1, and "5000" with
// most 256 gives 256.
int span_of(std::string_view element, std::string_view key, int most)
{
    const std::string value = xml_attribute(element, key);
    return value.empty() ? 1 : clamped_int(parse_number(value), 1, most);
}

// The columns, rows and cells of the table whose element follows the frame's.
TableLayout read_layout(const OdgImport& odg, int table_element)
{
    TableLayout table;
    std::string row_style;
    int next_column = 0;  // in the row being read
    // The read stops at the table's end, or at the frame's end if the table is left open.
    for (int k = table_element + 1; k < odg.XmlElementCount; ++k) {
        const std::string_view element = odg.XmlElements[k];
        const std::string_view name = xml_tag_name(element);
        if (name == "/table:table" || name == "/draw:frame") {
            break;
        }
        if (name == "table:table-column") {
            TableColumn column;
            column.width = odg_length(odg_style_property(
                odg, "table-column", xml_attribute(element, "table:style-name"), "style:column-width"));
            column.cell_style = xml_attribute(element, "table:default-cell-style-name");
            const int repeated = span_of(element, "table:number-columns-repeated", MaxColumns);
            for (int r = 0; r < repeated && static_cast<int>(table.columns.size()) < MaxColumns; ++r) {
                table.columns.push_back(column);
            }
        } else if (name == "table:table-row") {
            // Rows past MaxRows end the read, so cells after them are never read.
            if (static_cast<int>(table.rows.size()) >= MaxRows) {
                break;
            }
            table.rows.push_back(odg_length(
                odg_style_property(odg, "table-row", xml_attribute(element, "table:style-name"), "style:row-height")));
            row_style = xml_attribute(element, "table:default-cell-style-name");
            next_column = 0;
        } else if ((name == "table:table-cell" || name == "table:covered-table-cell") && !table.rows.empty()) {
            const int row = static_cast<int>(table.rows.size()) - 1;
            const int column = next_column;
            // Past MaxColumns a cell is skipped without advancing, so every later cell of the row
            // is skipped too.
            if (column >= MaxColumns) {
                continue;
            }
            // Covered cells advance the column as well, so the cell after a spanned run lands in
            // its own column.
            ++next_column;
            TableCell cell;
            cell.element = k;
            cell.row = row;
            cell.column = column;
            // The span is cut to end by MaxColumns: at column 250 a span of 10 becomes 6.
            cell.columns = std::min(span_of(element, "table:number-columns-spanned", MaxColumns), MaxColumns - column);
            cell.rows = span_of(element, "table:number-rows-spanned", MaxRows);
            cell.style = xml_attribute(element, "table:style-name");
            // The cell's own style comes first, then the row's default cell style, then its
            // column's.
            if (cell.style.empty()) {
                cell.style = row_style;
            }
            if (cell.style.empty() && column < static_cast<int>(table.columns.size())) {
                cell.style = table.columns[static_cast<std::size_t>(column)].cell_style;
            }
            // A covered cell only holds its place.
            if (name == "table:covered-table-cell") {
                cell.columns = 0;
            }
            table.cells.push_back(std::move(cell));
        }
    }
    return table;
}

// Sizes not given share what the frame's size leaves of them.
std::vector<double> fill_sizes(std::vector<double> sizes, double whole)
{
    // Example: sizes {2, 0, 0} in a whole of 10 give given 2 and open 2, so each open size gets 4
    // and the result is {2, 4, 4}.
    double given = 0.0;
    int open = 0;
    for (const double size : sizes) {
        given += size;
        open += size > 0.0 ? 0 : 1;
    }
    // When the given sizes already exceed the whole, the open ones get 0.
    const double share = open > 0 ? std::max(0.0, whole - given) / open : 0.0;
    for (double& size : sizes) {
        if (!(size > 0.0)) {
            size = share;
        }
    }
    return sizes;
}

// Start of each size, and the end of the last.
std::vector<double> edges_of(const std::vector<double>& sizes, double start)
{
    // Example: sizes {2, 4, 4} from start 1 give edges {1, 3, 7, 11}, one more than there are
    // sizes.
    std::vector<double> edges{start};
    for (const double size : sizes) {
        edges.push_back(edges.back() + size);
    }
    return edges;
}

// A border such as "1.7pt solid #000000" as the cell's line: its width in whole points (a
// hairline at least one) and its colour; none when the cell has no border.
void apply_border(const OdgImport& odg, ObjectRecord& record, const std::string& style)
{
    std::string border = odg_style_property(odg, "table-cell", style, "fo:border");
    // Without "fo:border", the first side that names one is taken, in the order top, left, bottom,
    // right.
    for (const char* side : {"fo:border-top", "fo:border-left", "fo:border-bottom", "fo:border-right"}) {
        if (border.empty()) {
            border = odg_style_property(odg, "table-cell", style, side);
        }
    }
    // The width is zeroed first, so a cell with no border, or with "none", draws no line.
    record.line_width = 0;
    const std::vector<std::string> parts = cut_text(border, ' ');
    if (parts.size() < 2 || border.find("none") != std::string::npos) {
        return;
    }
    // Example: "1.7pt" rounds to 2, and "0.2pt" rounds to 0 and is raised to 1.
    record.line_width = std::max(1, clamped_int(std::round(odg_length(parts[0], "pt")), 0, 1000));
    // The line starts black before the colour word is parsed into it.
    record.line_rgb = {0, 0, 0};
    parse_odg_colour(parts.back(), record.line_rgb);
    record.line_alpha = 255;
    record.dash_style = 0;
    record.stroke_kind = 1;
}

// One cell made the record ImportObjectIndex: its box, fill, border and text.
void make_cell(OdgImport& odg, const TableCell& cell, float x, float y, float w, float h)
{
    // Every field is reset, since the first cell reuses the frame's record.
    ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
    clear_record(record);
    set_odg_attribute_defaults(record);
    set_text_box(odg, record);
    set_text(record.text_content, "");
    record.x = x;
    record.y = y;
    record.extent_x = w;
    record.extent_y = h;
    record.fill_kind = 0;
    if (!cell.style.empty()) {
        apply_odg_graphic_style(odg, cell.style, "table-cell");
        const std::string fill = odg_style_property(odg, "table-cell", cell.style, "draw:fill");
        // The fill is taken out again when the cell's own "draw:fill" is empty or "none", whatever
        // the graphic style set.
        if (fill.empty() || fill == "none") {
            record.fill_kind = 0;
        }
    }
    // The border is applied after the graphic style, so its line replaces the style's.
    apply_border(odg, record, cell.style);
    OdgTextStyles text;
    // The cell's text elements follow its "table:table-cell" element. Their paragraph and span
    // styles are the only ones applied, since a cell has no graphic or text style of its own.
    import_odg_text(odg, cell.element, &text);
    apply_odg_text_styles(odg, {}, {}, text.paragraph, text.span);
    OdgTextFrame frame;
    frame.element = "draw:frame";
    frame.text_box = true;
    frame.text = &text;
    set_odg_text(odg, frame);
}

}  // namespace

bool read_odg_table(OdgImport& odg, int element_index)
{
    // The "table:table" element must come right after the frame's, and a frame record must already
    // exist.
    const int table_element = element_index + 1;
    if (element_index < 0 || table_element >= odg.XmlElementCount ||
        xml_tag_name(odg.XmlElements[table_element]) != "table:table" || odg.ImportObjectIndex < 1) {
        return false;
    }
    const TableLayout table = read_layout(odg, table_element);
    // The frame's box is read before the loop, because the first make_cell clears this same
    // record.
    const ObjectRecord& frame = odg.ObjectTable[odg.ImportObjectIndex];
    const float left = frame.x;
    const float top = frame.y;
    std::vector<double> widths;
    for (const TableColumn& column : table.columns) {
        widths.push_back(column.width);
    }
    // Cells reaching past the declared columns widen the grid, and the added columns get open
    // widths.
    int columns_used = 0;
    for (const TableCell& cell : table.cells) {
        columns_used = std::max(columns_used, std::min(cell.column + cell.columns, MaxColumns));
    }
    widths.resize(static_cast<std::size_t>(std::max(columns_used, static_cast<int>(widths.size()))), 0.0);
    const std::vector<double> xs = edges_of(fill_sizes(widths, frame.extent_x), left);
    const std::vector<double> ys =
        edges_of(fill_sizes(std::vector<double>(table.rows.begin(), table.rows.end()), frame.extent_y), top);
    bool first = true;
    for (const TableCell& cell : table.cells) {
        if (cell.columns == 0) {
            continue;
        }
        // Only the second and later cells take a new record. Past MaxObjects the rest of the table
        // is dropped and noted.
        if (!first) {
            if (odg.ImportObjectIndex >= MaxObjects) {
                odg.ImportNotes.too_many_objects = true;
                break;
            }
            ++odg.ImportObjectIndex;
        }
        first = false;
        // A row span past the last row, or a column span past the grid, ends at the last edge.
        const auto last_column =
            static_cast<std::size_t>(std::min(cell.column + cell.columns, static_cast<int>(xs.size()) - 1));
        const auto last_row = static_cast<std::size_t>(std::min(cell.row + cell.rows, static_cast<int>(ys.size()) - 1));
        const auto x0 = xs[static_cast<std::size_t>(cell.column)];
        const auto y0 = ys[static_cast<std::size_t>(cell.row)];
        make_cell(odg, cell, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(xs[last_column] - x0),
                  static_cast<float>(ys[last_row] - y0));
    }
    // A table without a cell: the frame draws nothing.
    return !first;
}

}  // namespace tivaro
