#pragma once
// What a Word file's own header and font table say about it (Word 6, 95 and 97 and later), read
// straight from the compound file. The Word import needs the font names to configure the
// converter for a document, and the header to tell the user why a document cannot be read.

#include <string>
#include <vector>

#include "io/compound_file.h"
#include "io/word_story.h"

namespace tivaro {

enum class WordFileKind {
    Readable,    // a Word document of Word 6 or later, not encrypted
    Unreadable,  // the file cannot be opened
    NotWord,     // no Word document at all (plain text, another compound file ...)
    Encrypted,   // a Word document protected by a password
    TooOld,      // a document of a Word version before Word 6
    Damaged,     // a compound file or Word header whose structure is broken
};

struct WordFileInfo {
    WordFileKind kind = WordFileKind::NotWord;
    // Of a readable document: its font names (see word_font_names), and the one its style sheet
    // gives the standard paragraph style, when it names one.
    std::vector<std::string> fonts;
    std::string standard_font;
    // The pitch and family byte the font table holds for each of fonts (by the same index).
    std::vector<unsigned char> pitch_families;

    // The document's text stream is shorter than a compound file's cutoff, so that the file keeps
    // it in its mini stream (LibreOffice does so for short documents; Word pads the stream).
    bool text_in_mini_stream = false;

    // The document holds lists (Word 97 and later: its header places a list-format table).
    bool has_lists = false;

    // The main text with the look the file gives it (Word 97 and later; empty otherwise).
    WordStory story;

    // That byte for the named font, 0 (unknown) for a name the document does not hold.
    unsigned char pitch_family_of(const std::string& font) const;
};

// Reads the file's header and, for a readable document, its font table. The reader's memory stays
// within a small multiple of the file's size, whatever the file holds.
WordFileInfo read_word_file(const std::string& path);

// The names of a font table (SttbfFfn) by font number, an unnamed entry empty in its place; wide
// for Word 97 and later, whose names are UTF-16.
std::vector<std::string> word_font_table(const Bytes& fonts, bool wide);

// The font names of the document, in table order, each once, in ISO-8859-1; empty when the file
// is no Word document this reader understands.
std::vector<std::string> word_font_names(const std::string& path);

}  // namespace tivaro
