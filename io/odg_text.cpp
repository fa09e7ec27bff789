#include "io/odg_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <vector>

#include "core/charset.h"
#include "core/text_field.h"
#include "io/odg_pages.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// The element past the shape's (or table cell's) text: the first closing tag of the draw
// namespace or of a table cell.
int text_end(const OdgImport& odg, int first)
{
    for (int k = first; k < odg.XmlElementCount; ++k) {
        if (contains(odg.XmlElements[k], "/draw:") || contains(odg.XmlElements[k], "/table:table-cell>")) {
            return k;
        }
    }
    return odg.XmlElementCount;
}

// The value of attribute key (such as `text:c="`) in the tag, or empty.
std::string_view attribute(std::string_view tag, std::string_view key)
{
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    return end == std::string_view::npos ? std::string_view() : tag.substr(start, end - start);
}

// The character a reference between "&" and ";" stands for, or false.
bool entity_character(std::string_view name, std::string& out)
{
    static constexpr struct {
        std::string_view name;
        char character;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entry : named) {
        if (name == entry.name) {
            out.push_back(entry.character);
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0 ||
        code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    append_utf8(out, code);
    return true;
}

// Bullet characters that may open a line, with the bullet style (0 black circle, 1 white
// circle, 2 black square, 3 white square) that draws the nearest one.
constexpr struct {
    std::string_view sequence;
    int bullet_style;
} BulletCharacters[] = {
    {"\xE2\x80\xA2", 0},  // bullet
    {"\xE2\x97\x8F", 0},  // black circle
    {"\xE2\x80\xA3", 0},  // triangular bullet
    {"\xE2\x81\x83", 0},  // hyphen bullet
    {"\xE2\x97\x8B", 1},  // white circle
    {"\xE2\x97\xA6", 1},  // white bullet
    {"\xE2\x96\xA0", 2},  // black square
    {"\xE2\x96\xAA", 2},  // black small square
    {"\xE2\x96\xA1", 3},  // white square
    {"\xE2\x96\xAB", 3},  // white small square
};

// Typographic characters that Windows-1252 lacks, and the plain forms that stand for them; the
// double quotation marks become the straight mark that the object's quote style draws.
constexpr struct {
    std::string_view sequence;
    std::string_view plain;
} PlainForms[] = {
    {"\xC2\xAB", "\""},                              // guillemets: the quote style draws the marks
    {"\xC2\xBB", "\""},     {"\xE2\x80\x9C", "\""},  // typographic double quotation marks
    {"\xE2\x80\x9D", "\""}, {"\xE2\x80\x9E", "\""},
    {"\xE2\x80\x9F", "\""}, {"\xE2\x80\x9B", "'"},  // reversed single quotation mark
    {"\xE2\x80\xB2", "'"},                          // prime and double prime
    {"\xE2\x80\xB3", "\""}, {"\xE2\x80\x90", "-"},  // hyphen, non-breaking hyphen
    {"\xE2\x80\x91", "-"},  {"\xE2\x80\x92", "-"},  // figure dash, horizontal bar
    {"\xE2\x80\x95", "-"},  {"\xE2\x88\x92", "-"},  // minus sign
    {"\xE2\x81\x84", "/"},                          // fraction slash
    {"\xC2\xA0", " "},                              // no-break space
    {"\xE2\x80\x82", " "},                          // en, em and the narrower spaces
    {"\xE2\x80\x83", " "},  {"\xE2\x80\x84", " "},
    {"\xE2\x80\x85", " "},  {"\xE2\x80\x86", " "},
    {"\xE2\x80\x87", " "},  {"\xE2\x80\x88", " "},
    {"\xE2\x80\x89", " "},  {"\xE2\x80\x8A", " "},
    {"\xE2\x80\xAF", " "},  // narrow no-break space
    {"\xE2\x81\x9F", " "},  // medium mathematical space
    {"\xE3\x80\x80", " "},  // ideographic space
    {"\xE2\x80\x8B", ""},   // zero-width space and joiners, byte order mark, soft hyphen
    {"\xE2\x80\x8C", ""},   {"\xE2\x80\x8D", ""},
    {"\xE2\x81\xA0", ""},   {"\xEF\xBB\xBF", ""},
    {"\xC2\xAD", ""},       {"\xE2\x97\x8F", "\xC2\xB7"},  // a black circle within a line: the middle dot
};

// The bullet style of a bullet character at the start of line, and its length; -1 if none.
int leading_bullet(std::string_view line, std::size_t& length)
{
    for (const auto& bullet : BulletCharacters) {
        if (line.substr(0, bullet.sequence.size()) == bullet.sequence) {
            length = bullet.sequence.size();
            return bullet.bullet_style;
        }
    }
    return -1;
}

// One line of the shape's text as read, UTF-8: its whole text and its runs.
struct TextLineRead {
    std::string text;
    std::vector<OdgTextRun> runs;
    std::string paragraph;
    bool opens_paragraph = false;
    bool ends_paragraph = false;
    int bullet_style = -1;  // a list line: the bullet that opens it
};

// Collects paragraphs into lines: spans and plain text of a paragraph run on in one line; a
// paragraph's end and a line break end a line. White space is collapsed as ODF asks: runs of
// blanks, tabs and line feeds of the file are one space, and none opens a line; text:s and
// text:tab are the document's own spaces and tabs. Each line keeps its runs, the stretches
// written in one span style.
class LineCollector {
public:
    void start_paragraph(int bullet_style, std::string_view style)
    {
        in_paragraph_ = true;
        paragraph_ = style;
        start_line(bullet_style);
        current_.opens_paragraph = true;
    }
    void end_paragraph()
    {
        if (in_paragraph_) {
            current_.ends_paragraph = true;
            end_line();
        }
        in_paragraph_ = false;
    }
    void line_break()
    {
        if (in_paragraph_) {
            end_line();
            start_line(-1);
        }
    }
    void add_spaces(int count)
    {
        if (in_paragraph_) {
            append(std::string(static_cast<std::size_t>(count), ' '));
            collapsible_ = false;
        }
    }
    void add_tab()
    {
        if (in_paragraph_) {
            append("\t");
            collapsible_ = false;
        }
    }
    // A field's value, as the text it shows.
    void add_field(std::string_view value)
    {
        if (!in_paragraph_) {
            start_paragraph(-1, {});
        }
        append(value);
        collapsible_ = false;
        characters_by_style_[current_span()] += value.size();
    }
    void add_text(std::string_view raw)
    {
        if (raw.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            if (!in_paragraph_) {
                return;  // the space between paragraphs
            }
        } else if (!in_paragraph_) {
            start_paragraph(-1, {});  // text outside any paragraph is a paragraph of its own
        }
        std::size_t& count = characters_by_style_[current_span()];
        std::string kept;
        for (char c : decode_xml_entities(raw)) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!collapsible_) {
                    kept += ' ';
                    collapsible_ = true;
                }
                continue;
            }
            kept += c;
            collapsible_ = false;
            ++count;
        }
        append(kept);
    }
    void open_span(std::string_view style) { spans_.emplace_back(style); }
    void close_span()
    {
        if (!spans_.empty()) {
            spans_.pop_back();
        }
    }
    // The span style that most of the text is written in; empty when most is in none.
    std::string main_span_style() const
    {
        std::string style;
        std::size_t most = 0;
        for (const auto& [name, count] : characters_by_style_) {
            if (count > most) {
                most = count;
                style = name;
            }
        }
        return style;
    }
    std::vector<TextLineRead>& lines() { return lines_; }

private:
    std::string current_span() const { return spans_.empty() ? std::string() : spans_.back(); }
    void append(std::string_view text)
    {
        if (text.empty()) {
            return;
        }
        current_.text += text;
        const std::string span = current_span();
        if (current_.runs.empty() || current_.runs.back().span != span) {
            current_.runs.push_back({std::string(), span});
        }
        current_.runs.back().text += text;
    }
    void start_line(int bullet_style)
    {
        current_ = TextLineRead{};
        current_.bullet_style = bullet_style;
        current_.paragraph = paragraph_;
        collapsible_ = true;  // no space opens a line
    }
    void end_line() { lines_.push_back(std::move(current_)); }

    std::vector<TextLineRead> lines_;
    TextLineRead current_;
    std::vector<std::string> spans_;
    std::string paragraph_;
    std::map<std::string, std::size_t> characters_by_style_;
    bool in_paragraph_ = false;
    bool collapsible_ = true;
};

// Takes length bytes off the start of the line's runs (a bullet character and the blanks after it).
void drop_leading(TextLineRead& line, std::size_t length)
{
    line.text.erase(0, length);
    while (length > 0 && !line.runs.empty()) {
        std::string& first = line.runs.front().text;
        const std::size_t cut = std::min(length, first.size());
        first.erase(0, cut);
        length -= cut;
        if (first.empty()) {
            line.runs.erase(line.runs.begin());
        }
    }
}

// The lines in the object's character set. Lines of a list, or that open with a bullet
// character, get the bullet that the object's bullet style draws (a leading "1." gives way to it)
// unless another line opens with a digit and would take a bullet as well; they then open with
// the middle dot. lines_read (when given) receives the lines run by run.
std::string lines_to_text(std::vector<TextLineRead>& lines, int& bullet_style, std::vector<OdgTextLine>* lines_read,
                          bool& replaced)
{
    bool any_bullet = false;
    bool digit_line = false;
    for (TextLineRead& line : lines) {
        std::size_t length = 0;
        const int leading = leading_bullet(line.text, length);
        if (leading >= 0) {
            std::size_t end = length;
            while (end < line.text.size() && (line.text[end] == ' ' || line.text[end] == '\t')) {
                ++end;
            }
            drop_leading(line, end);
            if (line.bullet_style < 0) {
                line.bullet_style = leading;
            }
        }
        if (line.bullet_style >= 0) {
            if (!any_bullet) {
                bullet_style = line.bullet_style;
            }
            any_bullet = true;
        } else if (!line.text.empty() && line.text[0] >= '0' && line.text[0] <= '9') {
            digit_line = true;
        }
    }
    const bool drawn_bullets = any_bullet && !digit_line;
    if (!drawn_bullets) {
        bullet_style = -1;
    }
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) {
            text += '\n';
        }
        const std::string mark = lines[k].bullet_style < 0 ? "" : drawn_bullets ? "1." : "\xC2\xB7 ";
        text += mark + lines[k].text;
        if (lines_read != nullptr) {
            OdgTextLine read{{},
                             lines[k].paragraph,
                             lines[k].opens_paragraph,
                             lines[k].ends_paragraph,
                             drawn_bullets && lines[k].bullet_style >= 0};
            for (std::size_t r = 0; r < lines[k].runs.size(); ++r) {
                const OdgTextRun& run = lines[k].runs[r];
                const DocumentText converted = odg_text_to_document_text((r == 0 ? mark : "") + run.text);
                replaced = replaced || converted.replaced > 0;
                read.runs.push_back({converted.text, run.span});
            }
            if (read.runs.empty() && !mark.empty()) {
                read.runs.push_back({odg_text_to_document_text(mark).text, {}});
            }
            lines_read->push_back(std::move(read));
        }
    }
    return text;
}

// The fields whose value depends on the page they are shown on.
bool is_field(std::string_view name)
{
    return name == "text:page-number" || name == "text:page-count" || name == "presentation:footer" ||
           name == "presentation:date-time";
}

// What a field shows on the page being read; empty for other elements and for fields that
// show nothing there.
std::string odg_field_value(const OdgImport& odg, std::string_view name)
{
    if (name == "text:page-number") {
        return std::to_string(odg.ImportPage);
    }
    if (name == "text:page-count") {
        return std::to_string(std::max<std::size_t>(1, odg.pages.pages.size()));
    }
    if (name == "presentation:footer") {
        return odg_page_footer(odg, odg.ImportPage);
    }
    if (name == "presentation:date-time") {
        return odg_page_date_time(odg, odg.ImportPage);
    }
    return {};
}

}  // namespace

std::string decode_xml_entities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t semicolon = text.find(';', i + 1);
            if (semicolon != std::string_view::npos && semicolon - i <= 10 &&
                entity_character(text.substr(i + 1, semicolon - i - 1), out)) {
                i = semicolon + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

DocumentText odg_text_to_document_text(std::string_view utf8)
{
    std::string plain;
    plain.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        bool replaced = false;
        // Every sequence of the table starts with a byte of C2 or more.
        if (static_cast<unsigned char>(utf8[i]) >= 0xC2) {
            for (const auto& form : PlainForms) {
                if (utf8.substr(i, form.sequence.size()) == form.sequence) {
                    plain += form.plain;
                    i += form.sequence.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            plain.push_back(utf8[i]);
            ++i;
        }
    }
    return utf8_to_document_text(plain);
}

void import_odg_text(OdgImport& odg, int element_index, OdgTextStyles* styles)
{
    if (element_index < 0 || element_index >= odg.XmlElementCount) {
        return;
    }
    const int end = text_end(odg, element_index);
    LineCollector collector;
    int list_depth = 0;
    int list_item_paragraphs = 0;
    bool page_field = false;
    for (int k = element_index; k < end; ++k) {
        std::string& element = odg.XmlElements[k];
        const std::size_t close = xml_tag_end(element);
        const std::string_view tag = std::string_view(element).substr(0, close);
        const std::string_view name = xml_tag_name(tag);
        const bool empty = !tag.empty() && tag.back() == '/';
        if (name == "text:p" || name == "text:h") {
            // A list item's first paragraph opens with the item's bullet.
            const bool bulleted = list_depth > 0 && list_item_paragraphs++ == 0;
            collector.start_paragraph(bulleted ? 0 : -1, attribute(tag, "text:style-name=\""));
            if (styles != nullptr && styles->paragraph.empty()) {
                styles->paragraph = attribute(tag, "text:style-name=\"");
            }
            if (empty) {
                collector.end_paragraph();
            }
        } else if (name == "/text:p" || name == "/text:h") {
            collector.end_paragraph();
        } else if (name == "text:s") {
            const std::string_view count = attribute(tag, "text:c=\"");
            collector.add_spaces(
                count.empty() ? 1 : clamped_int(parse_number(count), 1, static_cast<int>(TextContentSize)));
        } else if (name == "text:tab") {
            collector.add_tab();
        } else if (name == "text:line-break") {
            collector.line_break();
        } else if (name == "text:list") {
            list_depth += empty ? 0 : 1;
        } else if (name == "/text:list") {
            list_depth -= list_depth > 0 ? 1 : 0;
        } else if (name == "text:list-item") {
            list_item_paragraphs = 0;
        } else if (name == "text:span") {
            if (!empty) {
                collector.open_span(attribute(tag, "text:style-name=\""));
            }
        } else if (name == "/text:span") {
            collector.close_span();
        } else if (const std::string value = odg_field_value(odg, name); !value.empty() || is_field(name)) {
            // A field shows its value on the page it stands on, not what the file last wrote.
            collector.add_field(value);
            page_field = true;
            if (!empty && close != std::string::npos) {
                element.resize(close + 1);  // what the file last wrote in its place
                continue;
            }
        }
        if (close != std::string::npos) {
            // Character data after a tag belongs to the paragraph it stands in; reading consumes
            // it, so the shape's text is read once.
            collector.add_text(std::string_view(element).substr(close + 1));
            element.resize(close + 1);
        }
    }
    collector.end_paragraph();
    if (styles != nullptr) {
        styles->span = collector.main_span_style();
        styles->page_field = styles->page_field || page_field;
    }

    ObjectRecord& record = odg.ObjectTable[odg.ImportObjectIndex];
    int bullet_style = -1;
    bool replaced = false;
    const DocumentText text = odg_text_to_document_text(
        lines_to_text(collector.lines(), bullet_style, styles != nullptr ? &styles->lines : nullptr, replaced));
    if (text.replaced > 0 || replaced) {
        odg.ImportNotes.characters_replaced = true;
    }
    if (bullet_style >= 0) {
        record.bullet_style = bullet_style;
    }
    std::string whole(text_of(record.text_content));
    whole += text.text;
    if (!set_text(record.text_content, whole, TextFit::Cut)) {
        odg.ImportNotes.text_cut = true;
    }
}

}  // namespace tivaro
