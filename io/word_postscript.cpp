#include "io/word_postscript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"
#include "io/line_wrap.h"
#include "io/text_search.h"
#include "io/word_font_map.h"

namespace tivaro {

namespace {

// The words of a line, split at single blanks (two blanks in a row give an empty word).
std::vector<std::string_view> split_words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        words.push_back(line.substr(start, end - start));
        if (blank == std::string_view::npos) {
            break;
        }
        start = blank + 1;
    }
    return words;
}

// The whole number at the start of a word ("10.5" gives 10); false when it holds none or one
// beyond the range of a whole number.
bool leading_whole_number(std::string_view word, int& value)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    if (error != std::errc() || end == word.data()) {
        return false;
    }
    value = parsed;
    return true;
}

// A decimal number at the start of a word, "." as separator whatever the locale.
template <typename Number>
bool leading_decimal(std::string_view word, Number& value)
{
    Number parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    if (error != std::errc() || end == word.data() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// A coordinate of the stream bound to the page it lies on (0 to the page's extent), so that no
// number the stream holds can carry a block off the page or overflow a whole number.
double on_page(double coordinate, double extent)
{
    return std::clamp(coordinate, 0.0, std::max(extent, 0.0));
}

// The two numbers at the start of a "moveto" or "rmoveto" line; false when they are missing.
bool move_numbers(std::string_view line, double& x, double& y)
{
    const std::vector<std::string_view> words = split_words(line);
    return words.size() >= 2 && leading_decimal(words[0], x) && leading_decimal(words[1], y);
}

// Sets the current point, whole points on the page (a fraction is dropped).
void move_to(PsReader& p, double x, double y)
{
    p.PsMoveX = static_cast<int>(on_page(x, p.PageWidth));
    p.PsMoveY = static_cast<int>(on_page(y, p.PageHeight));
}

// The position of the string's closing parenthesis in a line that begins with "(": the first
// ")" that no backslash escapes (npos when the string runs to the end of the line).
std::size_t string_end(std::string_view line)
{
    for (std::size_t at = 1; at < line.size(); ++at) {
        if (line[at] == '\\') {
            ++at;  // the escaped character, a backslash included, cannot end the string
        } else if (line[at] == ')') {
            return at;
        }
    }
    return std::string_view::npos;
}

struct PsEscape {
    std::string_view code;  // what follows the backslash
    std::string_view text;  // what it stands for (never longer than the escape)
};

// The escapes that are not plain ISO-8859-1 codes: the string's own delimiters, and antiword's
// codes 140..159 for the typographic characters, which the document's Windows-1252 text holds in
// 0x80..0x9F; the three it lacks take their nearest plain form.
constexpr PsEscape PsEscapes[] = {
    {"(", "("},      {")", ")"},      {"\\", "\\"},    {"214", "\x85"},  // ellipsis
    {"215", "\x99"},                                                     // trademark
    {"216", "\x89"},                                                     // per mille
    {"217", "\x95"},                                                     // bullet
    {"220", "\x91"}, {"221", "\x92"},                                    // single quotes
    {"222", "\x8B"}, {"223", "\x9B"},                                    // single guillemets
    {"224", "\x93"}, {"225", "\x94"}, {"226", "\x84"},                   // double quotes, low one included
    {"227", "\x96"}, {"230", "\x97"}, {"231", "-"},                      // en dash, em dash, minus
    {"232", "\x8C"}, {"233", "\x9C"},                                    // OE, oe
    {"234", "\x86"}, {"235", "\x87"},                                    // dagger, double dagger
    {"236", "fi"},   {"237", "fl"},
};

bool is_octal_digit(char c)
{
    return c >= '0' && c <= '7';
}

struct FamilyName {
    std::string_view postscript;  // how the PostScript font's name begins
    std::string_view family;
};

// The families of the PostScript fonts antiword sets text in; a font of any other name leaves the
// family as it was.
constexpr FamilyName Families[] = {
    {"Helvetica", "Arial"},
    {"Times-", "Times New Roman"},
    {"Courier", "Courier New"},
};

// The family of a PostScript font, or otherwise when this import does not know it.
std::string_view family_of(std::string_view postscript, std::string_view otherwise)
{
    for (const FamilyName& name : Families) {
        if (postscript.starts_with(name.postscript)) {
            return name.family;
        }
    }
    return otherwise;
}

// The size in points that a table cell's text had before antiword set it in its fixed-width
// table font, five sixths as large in half points; whole points, as the blocks hold them.
int cell_text_size(double table_points)
{
    const double half_points = std::round(table_points * 2.0);
    return std::max(1, static_cast<int>(std::lround(std::round(half_points * 6.0 / 5.0) / 2.0)));
}

// The widest paper a "%%BoundingBox:" is taken for, in points (far beyond any paper antiword
// knows), so that no number of the output makes a page width without bound.
constexpr double MaxPaperWidth = 14400.0;

}  // namespace

int match_octal_escape(std::string_view text, std::size_t at, std::string_view digits)
{
    return at < text.size() && text[at] == '\\' && text.substr(at + 1, 3) == digits && digits.size() == 3 ? 1 : 0;
}

int match_char_escape(std::string_view text, std::size_t at, char character)
{
    return at + 1 < text.size() && text[at] == '\\' && text[at + 1] == character ? 1 : 0;
}

std::string decode_ps_string(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '\\') {
            decoded += text[at++];
            continue;
        }
        bool matched = false;
        for (const PsEscape& escape : PsEscapes) {
            const int hit = escape.code.size() == 1 ? match_char_escape(text, at, escape.code[0])
                                                    : match_octal_escape(text, at, escape.code);
            if (hit == 1) {
                decoded += escape.text;
                at += 1 + escape.code.size();
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        // An ISO-8859-1 letter or sign (160..255) written as its octal code.
        if (at + 3 < text.size() && is_octal_digit(text[at + 1]) && is_octal_digit(text[at + 2]) &&
            is_octal_digit(text[at + 3])) {
            const int code = (text[at + 1] - '0') * 64 + (text[at + 2] - '0') * 8 + (text[at + 3] - '0');
            if (code >= 0240 && code <= 0377) {
                decoded += static_cast<char>(code);
                at += 4;
                continue;
            }
        }
        // Any other escape is kept as it stands.
        decoded += text[at++];
    }
    return decoded;
}

void unescape_ps_string(PsReader& p, std::string_view text)
{
    if (p.ImportObjectIndex < 1 || p.ImportObjectIndex > MaxObjects) {
        return;
    }
    ObjectRecord& record = p.ObjectTable[p.ImportObjectIndex];
    const std::string decoded = decode_ps_string(text);
    if (p.ImportPage == 1 || p.PsLineHead == 0) {
        // A new line of text (or a string before any line began): the block carries it.
        set_text(record.text_content, decoded, TextFit::Cut);
        p.PsLineHead = p.ImportObjectIndex;
        p.PsTextLines.push_back({p.ImportObjectIndex,
                                 {},
                                 p.DocCurrentPage,
                                 p.PsLineX,
                                 p.PsLineY,
                                 p.PsFontPoints,
                                 p.PsFontName,
                                 p.PsForeignWidths});
    } else {
        // The string continues the line in a run of its own: it stands where the line's text
        // before it ends as the page draws it, in that text's own faces.
        set_text(record.text_content, decoded, TextFit::Cut);
        PsTextLine& line = p.PsTextLines.back();
        const int before = line.parts.empty() ? line.head : line.parts.back();
        const ObjectRecord& previous = p.ObjectTable[before];
        LineMeasure measure(previous, LineMeasure::Metrics::Unhinted);
        const double advance = measure.width(text_of(previous.text_content));
        if (std::isfinite(advance)) {
            const float x = std::clamp(previous.x + static_cast<float>(advance), 0.0f,
                                       static_cast<float>(std::max(p.PageWidth, 0.0)));
            record.extent_x += x - record.x;
            record.x = x;
        }
        line.parts.push_back(p.ImportObjectIndex);
        line.foreign_widths = line.foreign_widths || p.PsForeignWidths;
    }
    p.ImportPage = 0;
}

std::string_view ps_string_of(std::string_view line)
{
    if (line.empty()) {
        return line;
    }
    const std::size_t end = string_end(line);
    return end == std::string_view::npos ? line.substr(1) : line.substr(1, end - 1);
}

namespace {

// Starts block ImportObjectIndex at a point of the stream (PostScript points, y upwards), cleared
// and given the stream's current font, colour and the defaults of a block; the anchor of its page
// when it is the page's first.
ObjectRecord& start_block(PsReader& p, double x, double y)
{
    ObjectRecord& record = p.ObjectTable[p.ImportObjectIndex];
    clear_record(record);

    // The stream's y axis points up, the page's down.
    const double page_x = on_page(x, p.PageWidth);
    const double page_y = p.PageHeight - on_page(y, p.PageHeight);
    char type_word[TypeWordSize] = {};
    if (p.ImportMode == 1) {
        std::snprintf(type_word, sizeof type_word, "%d+kasten", p.DocPageCount);
        p.PsBlockX = static_cast<int>(page_x);
        p.PsBlockY = static_cast<int>(page_y);
        p.ImportMode = 0;
    } else {
        std::snprintf(type_word, sizeof type_word, "%dkasten", p.DocPageCount);
        record.extent_x = static_cast<float>(page_x - p.PsBlockX);
        record.extent_y = static_cast<float>(page_y - p.PsBlockY);
    }
    set_text(record.type_word, type_word, TextFit::Cut);

    record.x = static_cast<float>(page_x);
    record.y = static_cast<float>(page_y);
    record.scale = static_cast<float>(p.PsFontSize);
    record.font_size = p.PsFontSize;
    record.height = 1.3f;
    record.page = p.DocCurrentPage;
    record.angle = 0.0f;
    record.marked = -1;
    record.deleted = 0;
    record.all_pages = 0;
    set_text(record.path, "-");
    set_text(record.fill_picture, "-");
    record.landscape = p.landscape;
    set_text(record.unit, p.unit, TextFit::Cut);
    record.bullet_style = 4;
    // The document's own quotation marks, as it holds them: a quote style would turn its straight
    // marks into another language's.
    record.quote_style = 0;
    record.text_align = 0;
    record.text_valign = 0;
    record.text_rgb = {p.PsColourR, p.PsColourG, p.PsColourB};
    record.text_alpha = 255;
    record.fill_alpha = 255;
    record.line_alpha = 255;
    record.stop1_alpha = 255;
    record.stop2_alpha = 255;
    record.fill_rgb = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    record.line_rgb = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // No fill: a block's box (1.3 font sizes from its baseline down) reaches into the next
    // line, and a continuation's box lies over the start of its line; a painted box would hide
    // the descenders and first letters of the text it covers.
    record.fill_kind = 0;
    record.gradient_angle = 0;
    record.font_slant = p.PsItalic;
    record.font_weight = p.PsBold;
    set_text(record.font_name, text_of(p.PsFontFamily), TextFit::Cut);
    return record;
}

// The face most of the reading's text (table cells aside) is set in; empty when it has none.
std::string most_used_family(const PsReader& p)
{
    std::map<std::string, std::size_t> characters;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        if (std::find(p.PsTableCells.begin(), p.PsTableCells.end(), i) == p.PsTableCells.end()) {
            const ObjectRecord& block = p.ObjectTable[i];
            characters[std::string(text_of(block.font_name))] += text_of(block.text_content).size();
        }
    }
    const auto most = std::max_element(characters.begin(), characters.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == characters.end() ? std::string() : most->first;
}

// Table cells take the document's body face: antiword sets every row in its table font. The face
// the document names for its standard style wins over the face of most of its text, unless the
// reading tells the document's own faces apart: the named one is read from the style sheet's
// header, which LibreOffice fills with Times New Roman whatever face its styles use.
void finish_table_cells(PsReader& p)
{
    if (p.PsTableCells.empty()) {
        return;
    }
    std::string family = p.faces.empty() && !p.courier.body_face.empty() ? std::string() : most_used_family(p);
    if (family.empty()) {
        const auto own = p.faces.find(p.courier.body_face);
        family = own != p.faces.end()          ? own->second.family
                 : p.courier.body_face.empty() ? std::string(PsDefaultFontFamily)
                                               : std::string(family_of(p.courier.body_face, PsDefaultFontFamily));
    }
    for (const int cell : p.PsTableCells) {
        set_text(p.ObjectTable[cell].font_name, family, TextFit::Cut);
    }
}

}  // namespace

void ps_text_to_object(PsReader& p, std::string_view line)
{
    if (p.ImportObjectIndex < 1 || p.ImportObjectIndex > MaxObjects) {
        return;
    }
    ObjectRecord& record = start_block(p, p.PsMoveX, p.PsMoveY);

    const std::string_view string = ps_string_of(line);
    // What follows the string's closing parenthesis.
    const std::string_view after = line.substr(std::min(line.size(), string.size() + 2));
    record.underline = contains(after, "L") ? 1 : 0;

    unescape_ps_string(p, string);
    record.width = static_cast<float>(text_of(record.text_content).size()) / 1.8f;
}

bool is_table_row(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return text.size() >= 2 && text.front() == '|' && last != 0 && last != std::string_view::npos && text[last] == '|';
}

int ps_table_row_to_objects(PsReader& p, std::string_view text)
{
    const double advance = PsCourierAdvance * p.PsFontPoints;
    const int size = cell_text_size(p.PsFontPoints);
    int made = 0;
    for (std::size_t column = 1; column < text.size();) {
        const std::size_t bar = text.find('|', column);
        const std::string_view cell = text.substr(column, bar == std::string_view::npos ? bar : bar - column);
        const std::size_t first = cell.find_first_not_of(' ');
        if (first != std::string_view::npos) {
            if (p.ImportObjectIndex < 1 || p.ImportObjectIndex > MaxObjects) {
                ++p.PsDroppedStrings;
            } else {
                const std::string_view content = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
                ObjectRecord& record =
                    start_block(p, p.PsMoveX + static_cast<double>(column + first) * advance, p.PsMoveY);
                record.font_size = size;
                record.scale = static_cast<float>(size);
                record.font_weight = 0;
                record.font_slant = 0;
                set_text(record.text_content, content, TextFit::Cut);
                record.width = static_cast<float>(text_of(record.text_content).size()) / 1.8f;
                p.PsTableCells.push_back(p.ImportObjectIndex);
                ++p.ImportObjectIndex;
                ++made;
            }
        }
        if (bar == std::string_view::npos) {
            break;
        }
        column = bar + 1;
    }
    // The row's line is whole: a string that follows it without a move begins a line of its own.
    p.ImportPage = 0;
    p.PsLineHead = 0;
    return made;
}

std::string_view ps_font_name(std::string_view line)
{
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find_first_of(" \t", slash + 1);
    return line.substr(slash + 1, end == std::string_view::npos ? end : end - slash - 1);
}

void ps_change_font(PsReader& p, std::string_view line)
{
    int size = 0;
    const bool has_size = leading_whole_number(line, size) && size > 0;
    double points = 0.0;
    p.PsBold = 0;
    p.PsItalic = 0;

    const std::string_view named = ps_font_name(line);
    p.PsFontName = named;
    // The face the text is drawn in: the font named, or the one its Courier stands for.
    std::string_view family = named;
    std::string_view style = named;
    p.PsForeignWidths = false;
    if (is_courier_face(named)) {
        if (p.courier.courier_is_body) {
            family = p.courier.body_face.empty() ? std::string_view("Times-Roman") : p.courier.body_face;
            p.PsForeignWidths = !is_courier_face(family);
        } else if (named == PsTableFont && !p.courier.mapped_face.empty()) {
            family = p.courier.mapped_face;
            style = p.courier.mapped_face;
            p.PsForeignWidths = !is_courier_face(family);
        }
    }
    const auto face_of = [&](std::string_view postscript) -> const PsFace* {
        const auto found = p.faces.find(postscript);
        return found == p.faces.end() ? nullptr : &found->second;
    };
    const PsFace* drawn = face_of(family);
    set_text(p.PsFontFamily,
             drawn != nullptr ? std::string_view(drawn->family) : family_of(family, text_of(p.PsFontFamily)),
             TextFit::Cut);
    if (drawn != nullptr && family == named) {
        p.PsForeignWidths = !drawn->measured_alike;
    }
    if (const PsFace* styled = face_of(style)) {
        p.PsBold = styled->bold;
        p.PsItalic = styled->italic;
    } else {
        p.PsBold = contains(style, "Bold") ? 1 : 0;
        // Helvetica and Courier slant as "Oblique", the Times faces as "Italic".
        p.PsItalic = contains(style, "Oblique") || contains(style, "Italic") ? 1 : 0;
    }
    if (has_size) {
        // A larger size comes only from a broken stream: no record carries it.
        p.PsFontSize = std::min(size, MaxFontSize);
        p.PsFontPoints = leading_decimal(line, points) && points > 0.0
                             ? std::min(points, static_cast<double>(MaxFontSize))
                             : p.PsFontSize;
    }
}

void ps_moveto(PsReader& p, std::string_view line)
{
    p.ImportPage = 1;
    double x = 0.0;
    double y = 0.0;
    if (move_numbers(line, x, y)) {
        move_to(p, x, y);
        p.PsLineX = on_page(x, p.PageWidth);
        p.PsLineY = on_page(y, p.PageHeight);
    }
}

void ps_rmoveto(PsReader& p, std::string_view line)
{
    double dx = 0.0;
    double dy = 0.0;
    if (move_numbers(line, dx, dy)) {
        move_to(p, p.PsMoveX + dx, p.PsMoveY + dy);
    }
}

void ps_setrgbcolor(PsReader& p, std::string_view line)
{
    const std::vector<std::string_view> words = split_words(line);
    std::uint32_t* const components[] = {&p.PsColourR, &p.PsColourG, &p.PsColourB};
    for (std::size_t i = 0; i < 3 && i < words.size(); ++i) {
        float value = 0.0f;
        if (!leading_decimal(words[i], value)) {
            continue;  // no number: that component stays as it was
        }
        value = std::fmin(std::fmax(value, 0.0f), 1.0f);
        *components[i] = static_cast<std::uint32_t>(value * 255.0f * 16777216.0f);
    }
}

void parse_ps_line(PsReader& p, std::string_view line)
{
    // Operators are looked for outside the string, so that a text that holds "moveto" or
    // "showpage" stays text.
    std::string_view operators = line;
    if (!line.empty() && line[0] == '(') {
        const std::string text = p.PsFontName == PsTableFont ? decode_ps_string(ps_string_of(line)) : std::string();
        if (is_table_row(text)) {
            ps_table_row_to_objects(p, text);
        } else if (p.ImportObjectIndex >= 1 && p.ImportObjectIndex <= MaxObjects) {
            ps_text_to_object(p, line);
            ++p.ImportObjectIndex;
        } else {
            ++p.PsDroppedStrings;
            p.ImportPage = 0;
        }
        const std::size_t end = string_end(line);
        operators = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    }
    if (contains(operators, "showpage")) {
        ++p.DocPageCount;
        ++p.DocCurrentPage;
        p.ImportMode = 1;
        p.PsLineHead = 0;
    }
    if (contains(operators, "setrgbcolor")) {
        ps_setrgbcolor(p, operators);
    }
    // A relative move (antiword's raised and lowered text) moves the current point without
    // starting a line: the text that follows continues the line it stands in.
    if (contains(operators, "rmoveto")) {
        ps_rmoveto(p, operators);
    } else if (contains(operators, "moveto")) {
        ps_moveto(p, operators);
    }
    if (contains(operators, "ChgFnt")) {
        ps_change_font(p, operators);
    }
}

void start_ps_import(PsReader& p)
{
    p.ObjectTable = ImportRecords();
    p.ObjectCount = 0;
    p.DocCurrentPage = 1;
    p.ImportPage = 0;
    p.ImportMode = 1;
    p.ImportObjectIndex = 1;
    p.DocPageCount = 1;
    set_text(p.PsFontFamily, PsDefaultFontFamily, TextFit::Cut);
    p.PsFontSize = PsDefaultFontSize;
    p.PsFontName.clear();
    p.PsFontPoints = PsDefaultFontSize;
    p.PsTableCells.clear();
    p.PsBold = 0;
    p.PsItalic = 0;
    p.PsColourR = 0;
    p.PsColourG = 0;
    p.PsColourB = 0;
    p.PsMoveX = 0;
    p.PsMoveY = static_cast<int>(p.PageHeight);
    p.PsLineX = 0.0;
    p.PsLineY = p.PageHeight;
    p.PsForeignWidths = false;
    p.PsTextLines.clear();
    p.PsBlockX = 0;
    p.PsBlockY = 0;
    p.PsLineHead = 0;
    p.PsDroppedStrings = 0;
}

namespace {

// The room a block keeps free before the next one, and before the paper's edge.
constexpr double CellGap = 2.0;
constexpr double EdgeMargin = 12.0;
constexpr int SmallestSize = 4;

// Sets a block's text smaller, a whole point at a time, until its width fits the room.
void shrink_to(ObjectRecord& block, double room)
{
    while (block.font_size > SmallestSize) {
        LineMeasure measure(block, LineMeasure::Metrics::Unhinted);
        const double width = measure.width(text_of(block.text_content));
        if (!std::isfinite(width) || width <= room) {
            break;
        }
        // Widths grow with the size: the size that fits, to a whole point below.
        const int fitting = static_cast<int>(std::floor(block.font_size * std::max(room, 0.0) / width));
        block.font_size = std::clamp(std::min(fitting, block.font_size - 1), SmallestSize, block.font_size);
        block.scale = static_cast<float>(block.font_size);
    }
}

}  // namespace

void fit_table_cells(PsReader& p)
{
    for (const int cell : p.PsTableCells) {
        ObjectRecord& block = p.ObjectTable[cell];
        double right = p.PageWidth - EdgeMargin;
        for (const int other : p.PsTableCells) {
            const ObjectRecord& next = p.ObjectTable[other];
            if (next.page == block.page && std::abs(next.y - block.y) < 0.5f && next.x > block.x) {
                right = std::min(right, static_cast<double>(next.x) - CellGap);
            }
        }
        shrink_to(block, right - block.x);
    }
}

void fit_lines_to_paper(PsReader& p)
{
    const double right = p.PageWidth - EdgeMargin;
    for (const PsTextLine& line : p.PsTextLines) {
        std::vector<int> blocks = {line.head};
        blocks.insert(blocks.end(), line.parts.begin(), line.parts.end());
        const ObjectRecord& last = p.ObjectTable[blocks.back()];
        LineMeasure measure(last, LineMeasure::Metrics::Unhinted);
        const double end = last.x + measure.width(text_of(last.text_content));
        if (!(end > right) || !std::isfinite(end)) {
            continue;
        }
        // Every run smaller by the same share, then set side by side again from the line's start.
        const double left = p.ObjectTable[line.head].x;
        const double share = (right - left) / (end - left);
        double x = left;
        for (const int i : blocks) {
            ObjectRecord& block = p.ObjectTable[i];
            block.font_size = std::max(SmallestSize, static_cast<int>(std::floor(block.font_size * share)));
            block.scale = static_cast<float>(block.font_size);
            const float moved = static_cast<float>(x) - block.x;
            block.x += moved;
            block.extent_x += moved;
            LineMeasure own(block, LineMeasure::Metrics::Unhinted);
            const double width = own.width(text_of(block.text_content));
            x += std::isfinite(width) ? width : 0.0;
        }
    }
}

std::string ps_line_text(const PsReader& p, const PsTextLine& line)
{
    std::string text(text_of(p.ObjectTable[line.head].text_content));
    for (const int part : line.parts) {
        text += text_of(p.ObjectTable[part].text_content);
    }
    return text;
}

bool PsStream::holds_document() const
{
    return line_count > PsFailedLineCount && has_pages;
}

PsReader::PsReader(const ReadRequest& request)
    : PageWidth(request.page_width), PageHeight(request.page_height), landscape(request.document_record.landscape),
      unit(text_of(request.document_record.unit))
{
}

PsStream read_ps_stream(std::istream& in)
{
    PsStream stream;
    std::string line;
    bool in_font_list = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ++stream.line_count;
        if (stream.has_pages) {
            stream.page_lines.push_back(line);
        } else if (contains(line, "%%Page:")) {
            stream.has_pages = true;
        } else {
            const std::string_view text = line;
            if (text.starts_with("%%BoundingBox:")) {
                const std::vector<std::string_view> box = split_words(text.substr(text.find(':') + 1));
                std::vector<double> corners;
                for (const std::string_view word : box) {
                    double value = 0.0;
                    if (!word.empty() && leading_decimal(word, value)) {
                        corners.push_back(value);
                    }
                }
                if (corners.size() == 4 && corners[2] > corners[0]) {
                    stream.paper_width = std::min(corners[2] - corners[0], MaxPaperWidth);
                }
            }
            const bool listed = text.starts_with("%%DocumentFonts:") || (in_font_list && text.starts_with("%%+"));
            in_font_list = listed;
            if (listed) {
                for (const std::string_view word : split_words(text.substr(text.find_first_of(":+") + 1))) {
                    if (!word.empty()) {
                        stream.document_fonts.emplace_back(word);
                    }
                }
            }
        }
        if (contains(line, "%%EOF")) {
            break;
        }
    }
    return stream;
}

int parse_ps_stream(PsReader& p, std::vector<std::string> lines)
{
    p.PsLines = std::move(lines);
    start_ps_import(p);
    for (const std::string& line : p.PsLines) {
        parse_ps_line(p, line);
    }
    p.ObjectCount = p.ImportObjectIndex - 1;
    finish_table_cells(p);
    return p.PsDroppedStrings;
}

}  // namespace tivaro
