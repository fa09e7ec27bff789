#pragma once
// The characters of a Word document on their way through antiword's PostScript, which carries
// ISO-8859-1 and, in bytes of its own, most typographic characters of Windows-1252 (dashes, curly
// quotes, the ellipsis, the bullet ...), but blanks or simplifies the others: the euro sign
// becomes "E", Š, Ž and Ÿ become "?". Those the document holds are sent through Latin-1 bytes
// the document does not use, by a mapping file of the import's own, and taken back afterwards.
// The document's characters are known from antiword's UTF-8 text output of it.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tivaro {

struct WordCharacters {
    // Pairs of the byte antiword writes and the Windows-1252 byte of the character it stands for.
    std::vector<std::pair<unsigned char, unsigned char>> borrowed;
    // The document's own question marks: antiword writes one for each character it cannot map,
    // so more in its output mean characters were lost.
    std::size_t question_marks = 0;

    // The mapping file antiword is run with (its format: "0xBYTE 0xUNICODE" lines).
    std::string mapping_file() const;

    // Text read back from antiword's output, with the borrowed bytes given back their characters.
    void restore(std::string& text) const;
};

// The name of the mapping file: antiword takes any name it does not know for ISO-8859-1.
inline constexpr std::string_view WordCharactersFileName = "document-characters.txt";

// What the document's text (antiword's UTF-8 text output) needs.
WordCharacters word_characters(std::string_view document_text_utf8);

}  // namespace tivaro
