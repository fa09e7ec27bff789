#pragma once
// Document text is held in 8 bits as Windows-1252: ISO-8859-1 with the euro sign, the dashes,
// the curly quotes, the ellipsis, the bullet and the trade mark sign in 0x80-0x9F, where
// ISO-8859-1 has only control characters (so texts written as ISO-8859-1 read the same). The
// toolkit, cairo and many files speak UTF-8; these are the only conversions between the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tivaro {

// Windows-1252 to UTF-8; every byte has a character (the five bytes Windows-1252 leaves unused
// stand for the control characters of the same number), so this cannot fail.
std::string to_utf8(std::string_view text);

// A text converted into the document's character set, and how many of its characters it could
// not hold: each of those became "?".
struct DocumentText {
    std::string text;
    std::size_t replaced = 0;
};

// UTF-8 to Windows-1252; characters outside it become "?". Bytes that are not valid UTF-8 are
// kept as they are, taken as Windows-1252 characters of their own.
DocumentText utf8_to_document_text(std::string_view utf8);

// UTF-8 that was read from ISO-8859-1 bytes (an archive's member names), back to those bytes;
// characters beyond U+00FF, which no such name holds, become "?".
std::string utf8_to_latin1(std::string_view utf8);

// True when the whole text is well-formed UTF-8 (plain ASCII included).
bool is_valid_utf8(std::string_view text);

// The length of the well-formed UTF-8 sequence at text[i], with its code point in code; 0 when
// none starts there (or the text ends inside it).
// Appends the character to out in UTF-8.
void append_utf8(std::string& out, char32_t code);

std::size_t decode_utf8(std::string_view text, std::size_t i, std::uint32_t& code);

// The character of a Windows-1252 byte (the five bytes it leaves unused stand for the control
// characters of their own number).
char32_t document_character(unsigned char byte);

// The Windows-1252 byte of a character, or 0 when it has none.
unsigned char document_byte(char32_t code);

// The line a requester tells the user when typed or imported characters had to be replaced.
inline constexpr std::string_view ReplacedCharactersNotice = "Some characters cannot be kept in a text\n"
                                                             "(it holds those of Windows-1252: Latin letters,\n"
                                                             "the euro sign, dashes, curly quotes and the like)\n"
                                                             "and have been replaced by \"?\".";

}  // namespace tivaro
