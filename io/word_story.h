#pragma once
// The main text of a Word 97 (or later) document with the look the file itself gives each
// stretch of it: character properties from the bin table of character properties (its FKP pages),
// paragraph styles and lists from the bin table of paragraph properties, the style sheet and the
// list tables, and where the document starts its pages, from its page-break characters and its
// section table. antiword reads the text; this tells how it looks where antiword does not say.
// Every number of the file is checked against the stream it points into before it is used.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/compound_file.h"

namespace tivaro {

// The character properties of a stretch of text.
struct WordLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    bool raised = false;                  // set above or below the baseline (superscript, subscript, raised text)
    int half_points = 20;                 // the size in half points (2 to 3276)
    std::optional<std::uint32_t> colour;  // 0xRRGGBB; nothing: automatic (black)
    int font = -1;                        // the font's number in the font table; -1: none named

    bool operator==(const WordLook&) const = default;
};

// A stretch of text [begin, end) in character positions, all of one look.
struct WordRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    WordLook look;
};

// A paragraph [begin, end), its mark (or cell mark) included, and what its list gives it.
struct WordParagraph {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    int style = 0;  // its paragraph style's number in the style sheet
    // The mark the document shows before it ("1.", "a)", "•", "–", UTF-8); empty when it is no
    // list item.
    std::string label;
    bool bullet = false;  // the mark is a bullet, no number
};

// Where a header or footer shows the page's number, and the number of pages.
inline constexpr char16_t WordPageNumber = 0x01;
inline constexpr char16_t WordPageCount = 0x02;

struct WordStory {
    // The main text, one UTF-16 unit per character position (8-bit pieces as Windows-1252).
    std::u16string text;
    std::vector<WordRun> runs;  // in order, without gaps
    std::vector<WordParagraph> paragraphs;
    // The character positions at which the document starts a new page: after a page-break
    // character, at a section that starts on a new page, at a paragraph that asks for one.
    std::vector<std::uint32_t> page_starts;
    // The text of the first section's header and footer (the odd pages' ones, which every page
    // shows unless the document sets others), lines joined by "\n", field codes left out and page
    // number fields standing as WordPageNumber and WordPageCount; empty when it has none.
    std::u16string header;
    std::u16string footer;
    // The font table's names by font number (an unnamed entry stays empty in its place).
    std::vector<std::string> fonts;

    bool empty() const { return text.empty(); }
    // The look of the character at a position (the default look beyond the text).
    WordLook look_at(std::uint32_t position) const;
    // The paragraph that holds a position, if any.
    const WordParagraph* paragraph_at(std::uint32_t position) const;
    // True when the document starts a page at a position in (after, upto].
    bool page_starts_between(std::uint32_t after, std::uint32_t upto) const;
};

// The story of a Word 97 or later document stream and its compound file (for the table stream);
// empty for Word 6 and 95 documents and for files whose tables cannot be read.
WordStory read_word_story(const CompoundFile& file, const Bytes& document);

// The sprms (property changes) of a grpprl, each its operation code and operand bytes; a sprm
// that would reach past the end of the grpprl ends the list.
struct WordSprm {
    std::uint16_t code = 0;
    const unsigned char* operand = nullptr;
    std::size_t size = 0;
};
std::vector<WordSprm> word_sprms(const unsigned char* grpprl, std::size_t size);

// The number of a list level as its number format shows it (decimal, roman, letters).
std::string word_list_number(int value, int format);

}  // namespace tivaro
