#pragma once
// Document text is held in the system's 8-bit character set, ISO-8859-1; the toolkit, cairo and
// many files speak UTF-8. These are the only conversions between the two.

#include <string>
#include <string_view>

namespace tivaro {

// ISO-8859-1 to UTF-8; every byte has a character, so this cannot fail.
std::string to_utf8(std::string_view latin1);

// UTF-8 to ISO-8859-1; characters outside ISO-8859-1 become "?". Bytes that are not valid
// UTF-8 are taken as ISO-8859-1 characters of their own.
std::string utf8_to_latin1(std::string_view utf8);

// True when the whole text is well-formed UTF-8 (plain ASCII included).
bool is_valid_utf8(std::string_view text);

// The text of an imported text file in the document's character set: a file that is valid UTF-8
// as a whole is converted (characters outside ISO-8859-1 become "?"); any other file is taken as
// ISO-8859-1 already, byte for byte.
std::string text_file_to_latin1(std::string_view bytes);

}  // namespace tivaro
