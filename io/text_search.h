#pragma once
// Searching the text of a document being read.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tivaro {

inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Whether two names are the same letters, whatever their case.
inline bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A letter or digit of ASCII: what the words are made of by which two outputs of one document
// are matched, as each writes the other characters in its own way.
inline bool is_word_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace tivaro
