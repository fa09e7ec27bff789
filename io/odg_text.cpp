#include "io/odg_text.h"

#include <charconv>
#include <cstdint>

#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// The German opening quotation mark; a span holding it runs on into the next span.
constexpr std::string_view LowDoubleQuote = "\xE2\x80\x9E";

// The element past the shape's text: the first closing tag of the draw namespace.
int text_end(int first)
{
    for (int k = first; k < XmlElementCount; ++k) {
        if (contains(XmlElements[k], "/draw:")) {
            return k;
        }
    }
    return XmlElementCount;
}

// Cuts the element at ">" in place and gives its text, when the cut leaves exactly a tag and a
// text; false otherwise.
bool take_element_text(std::string& element, std::string& text)
{
    std::vector<std::string> pieces = cut_text(element, '>');
    if (pieces.empty()) {
        return false;
    }
    element = pieces.front();
    if (pieces.size() != 2) {
        return false;
    }
    text = std::move(pieces[1]);
    return true;
}

// Line breaks and indentation between the tags of an XML file written for people are not text.
bool is_layout_space(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos &&
        text.find('\n') != std::string_view::npos;
}

void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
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
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    append_utf8(out, code);
    return true;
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

std::string odg_text_to_latin1(std::string_view utf8)
{
    static constexpr struct {
        std::string_view sequence;
        char replacement;
    } quotes[] = {
        {"\xC2\xAB", '"'},          // guillemets
        {"\xC2\xBB", '"'},
        {"\xE2\x80\x9C", '"'},      // typographic double quotation marks
        {"\xE2\x80\x9D", '"'},
        {"\xE2\x80\x9E", '"'},
        {"\xE2\x80\x98", '\''},     // typographic single quotation marks
        {"\xE2\x80\x99", '\''},
    };
    std::string straight;
    straight.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        bool replaced = false;
        for (const auto& quote : quotes) {
            if (utf8.substr(i, quote.sequence.size()) == quote.sequence) {
                straight.push_back(quote.replacement);
                i += quote.sequence.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            straight.push_back(utf8[i]);
            ++i;
        }
    }
    return utf8_to_latin1(straight);
}

void import_odg_text(int element_index)
{
    if (element_index < 0 || element_index >= XmlElementCount) {
        return;
    }
    const int end = text_end(element_index);
    std::string text;
    std::string piece;

    // Spans and space elements: one line each.
    bool found = false;
    for (int k = element_index; k < end; ++k) {
        std::string& element = XmlElements[k];
        if (contains(element, "text:span text")) {
            found = true;
            if (take_element_text(element, piece) && !is_layout_space(piece)) {
                text += decode_xml_entities(piece);
                if (!contains(piece, LowDoubleQuote)) {
                    text += '\n';
                }
            } else {
                text += '\n';
            }
        }
        if (contains(element, "text:s/")) {
            found = true;
            if (take_element_text(element, piece) && !is_layout_space(piece)) {
                text += decode_xml_entities(piece);
            }
            text += '\n';
        }
    }

    // Paragraphs without spans: their text as it stands, each closing tag ending a line.
    if (!found) {
        for (int k = element_index; k < end; ++k) {
            std::string& element = XmlElements[k];
            if (contains(element, "/t")) {
                text += '\n';
            } else if (contains(element, "draw:enhanced-geometry") ||
                       contains(element, "draw:equation")) {
                continue;
            } else if (take_element_text(element, piece) && !is_layout_space(piece)) {
                text += decode_xml_entities(piece);
            }
        }
    }

    // The last line's break ends the text; it is no empty line of its own.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    ObjectRecord& record = ObjectTable[ImportObjectIndex];
    std::string whole(text_of(record.text_content));
    whole += odg_text_to_latin1(text);
    if (!set_text(record.text_content, whole, TextFit::Cut)) {
        ImportNotes.text_cut = true;
    }
}

}  // namespace tivaro
